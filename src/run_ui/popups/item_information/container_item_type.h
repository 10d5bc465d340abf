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

    // One chip: the inline icon's name after "icon_" and the label's key in "KeywordLocalize".
    struct Chip {
        std::string icon;
        std::string labelKey;
        friend bool operator==(const Chip&, const Chip&) = default;
    };
    // The chips of a token, material first, then its tags in order.
    static std::vector<Chip> Chips(const SelectionToken& token);
    // Their texts, the labels localised.
    static std::vector<std::string> ChipTexts(const SelectionToken& token);
    int32_t elementIndex() const noexcept { return _elementIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int32_t _elementIndex = -1;
};

}  // namespace Game::RunUI
