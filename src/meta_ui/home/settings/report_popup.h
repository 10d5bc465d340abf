#pragma once

#include <memory>
#include <vector>

#include "accounts/support/report_type.h"
#include "navigation/popup/base_popup.h"
#include "run/services/ports/report_popup_state.h"
#include "widgets/base/generic_toggle.h"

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

// A kind toggle of the report form.
class ReportToggle final : public ::Game::Widgets::GenericToggle<RetentionLayer::Support::ReportType> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
};

// The report form (Report): a bug or a suggestion, an e-mail and a description, handed unchanged to
// the report service it is opened with. Nothing is checked and nothing is cleared: the form stays
// open after a send, with what was typed.
class ReportPopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Common::PopupTweening* popupTweening = nullptr;
    std::vector<ReportToggle*> toggles;  // in ReportType order
    platform::RectTransform* rectContent = nullptr;
    platform::Text* textEmail = nullptr;
    platform::Text* textDescription = nullptr;
    platform::InputField* inputFieldEmail = nullptr;
    platform::InputField* inputFieldDescription = nullptr;
    platform::Button* buttonCancel = nullptr;
    platform::Button* buttonHide = nullptr;
    platform::Button* buttonSend = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Report;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnChangeType(RetentionLayer::Support::ReportType type, bool isOn);
    void OnClickSend();
    // Places the fields under their labels and gives the description the rest of the form.
    void LayoutFields();

    RetentionLayer::Support::ReportType currentType() const noexcept { return _currentType; }
    const std::shared_ptr<GameSystem::ReportPopupState>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<GameSystem::ReportPopupState> _state;
    RetentionLayer::Support::ReportType _currentType = RetentionLayer::Support::ReportType::Bug;
};

}  // namespace Game::MetaUI::Home::HomeSettings
