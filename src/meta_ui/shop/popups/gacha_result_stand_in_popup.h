#pragma once

#include <memory>

#include "core/result.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Game::MetaUI::Shop {

// Stand-in for the gacha result popup (GachaResult) until its own screen lands: a panel saying
// how many chests were opened and of which chest, and a close button.
class GachaResultStandInPopup final : public Navigation::Popup::BasePopup {
public:
    using State = GachaResultPopupState;

    platform::Text* textTitle = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::GachaResult;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<State> _popupState;
};

}  // namespace Game::MetaUI::Shop
