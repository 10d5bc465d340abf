/*
 * Declares the section that holds the description card: a single element pointer, an
 * initialisation and set-up pair, and a height that is fixed from construction on.
 */
#pragma once

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace Game::Widgets {
class ItemDescriptionElement;
}

namespace Game::RunUI::ItemInformation {

// The description card of the shown item, perk or curse; always 320 high.
class ContainerItem : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ContainerItemState;
    static constexpr float kHeight = 320;

    Widgets::ItemDescriptionElement* item = nullptr;

    // Height belongs to the base class. Setting it here means that code laying out the sections
    // reads 320 even before the first set-up.
    ContainerItem() { Height = kHeight; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI::ItemInformation
