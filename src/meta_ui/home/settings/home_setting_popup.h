#pragma once

#include <memory>
#include <vector>

#include "meta_ui/home/settings/home_setting_tabs.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
}

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Home::HomeSettings {

// The main menu's settings (HomeSetting): Account, Game and Others tabs chosen by three tab
// toggles. Every opening sets up all three tabs from the registry and then shows Account.
class HomeSettingPopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Common::PopupTweening* popupTweening = nullptr;
    // Element i is the toggle of HomeSettingType i.
    std::vector<HomeSettingToggle*> toggles;
    HomeSettingTabAccount* homeSettingTabAccount = nullptr;
    HomeSettingTabGame* homeSettingTabGame = nullptr;
    HomeSettingTabOthers* homeSettingTabOthers = nullptr;
    platform::Button* buttonClose = nullptr;
    platform::Button* buttonHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::HomeSetting;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The state is not read: the tabs' states come from the registry.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // Sets up the shown tab only.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnChangeType(HomeSettingType type, bool isOn);
    void CloseAllTabs();
    HomeSettingType currentType() const noexcept { return _currentType; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupTabAsync(HomeSettingType type, platform::CancellationToken token);

    HomeSettingType _currentType = HomeSettingType::Game;
};

}  // namespace Game::MetaUI::Home::HomeSettings
