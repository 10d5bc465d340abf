#pragma once

#include <memory>

#include "accounts/support/support_services.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Home::HomeSettings {

// The gift-code form (RedeemCode): the typed code goes unchanged to the redeem-code service the
// popup is opened with, which answers with a toast. The field is never cleared.
class RedeemCodePopup final : public Navigation::Popup::BasePopup {
public:
    // The panel's height over the title's.
    static constexpr float kPanelOverTitle = 447.2f;

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::RectTransform* rectContent = nullptr;
    platform::Text* textTitle = nullptr;
    platform::InputField* inputField = nullptr;
    platform::Button* buttonCancel = nullptr;
    platform::Button* buttonHide = nullptr;
    platform::Button* buttonSend = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::RedeemCode;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickSend();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<RetentionLayer::Support::RedeemCodePopup::State> _state;
};

}  // namespace Game::MetaUI::Home::HomeSettings
