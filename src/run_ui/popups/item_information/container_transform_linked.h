#pragma once

#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace Game::RunUI {

class ItemTransformElement;

// The linked items, perks or curses as a fixed row of icons; a tap only logs the icon.
class ContainerTransformLinked : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ContainerTransformLinkedState;

    std::vector<ItemTransformElement*> itemIcon;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickItem(ItemTransformElement* element);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
