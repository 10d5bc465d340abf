#pragma once

#include <memory>
#include <optional>

#include "meta_ui/rewards/mail/mail_states.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ButtonGeneral;
}

namespace Game::Frontend::UI::Popup {

class ContainerMailElement;

// The player's mailbox (Mail, 35): one row per mail with delete-all and claim-all. Every decision
// is in the state the mail services build; greyed buttons still run their actions, which answer
// with their own toasts.
class MailPopup final : public Navigation::Popup::BasePopup {
public:
    using State = MailPopupState;

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::GameObject* goEmpty = nullptr;
    ContainerMailElement* containerMailElement = nullptr;
    Game::Widgets::ButtonGeneral* buttonDeleteAll = nullptr;
    Game::Widgets::ButtonGeneral* buttonClaimAll = nullptr;
    platform::Button* buttonBack = nullptr;
    platform::Button* buttonHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override { return Navigation::Popup::PopupIndex::Mail; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // A fresh showing: the motion at its start, the list at the top with its entrance.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // While open (or loaded): the list back where the player left it, no entrance.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void SetupButton();
    void OnClickDeleteAll();
    void OnClickClaimAll();

    const std::optional<State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Fill(std::shared_ptr<Navigation::Popup::IPopupState> state);

    std::optional<State> _state;
};

}  // namespace Game::Frontend::UI::Popup
