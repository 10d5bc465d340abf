#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace Game::RunUI {

class UITooltipElement;

// The material and tag chips of an item, two to a row; hidden for a perk or a curse.
class ContainerItemType : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ContainerItemState;
    static constexpr const char* PATTERN = "<sprite name=icon_{0}> {1}";

    // The chip elements; chips beyond them are dropped.
    std::vector<UITooltipElement*> tooltipElements;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void SetupPosition() override;

    // The chip texts of a token, material first.
    static std::vector<std::string> ChipTexts(const SelectionToken& token);
    int32_t elementIndex() const noexcept { return _elementIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int32_t _elementIndex = -1;
};

}  // namespace Game::RunUI
