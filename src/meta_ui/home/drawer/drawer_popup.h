#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Home {
class PlayerInfoElement;
}

namespace Game::MetaUI::Home::Drawers {

class ContainerNotis;
class DrawerOptionElement;

// The home screen's side drawer (Drawer): the account's name, level and UID, six options (mail,
// missions, storage, daily reward, tutorial, settings), a name button and the mail and storage red
// dots. Mail, storage and settings open their popups on top of it; the rest say "Coming soon".
// No option closes it.
class DrawerPopup final : public Navigation::Popup::BasePopup {
public:
    static constexpr const char* kComingSoon = "Coming soon";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    PlayerInfoElement* playerInfoElement = nullptr;
    platform::Button* btnChangePlayerName = nullptr;
    DrawerOptionElement* btnMail = nullptr;
    DrawerOptionElement* btnMission = nullptr;
    DrawerOptionElement* btnStorage = nullptr;
    DrawerOptionElement* btnDailyReward = nullptr;
    DrawerOptionElement* btnTutorial = nullptr;
    DrawerOptionElement* btnSetting = nullptr;
    platform::Button* btnHide = nullptr;
    ContainerNotis* containerNotis = nullptr;
    platform::Text* txtUID = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override { return _popupIndex; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Resets the motion to its hidden start, then fills; the state is not read.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // The option looks, the UID line, the player block and the red dots, from the account record.
    platform::Task<> SetupUIAsync(platform::CancellationToken token);
    // Fills again and plays the show from the pose the drawer is in.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    static void OnClickChangePlayerName();
    static void OnClickMail();
    static void OnClickMission();
    static void OnClickStorage();
    static void OnClickDailyReward();
    static void OnClickTutorial();
    void OnClickSetting();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    const Navigation::Popup::PopupIndex _popupIndex = Navigation::Popup::PopupIndex::Drawer;
};

}  // namespace Game::MetaUI::Home::Drawers
