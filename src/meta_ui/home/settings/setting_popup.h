#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"
#include "run/services/ports/setting_popup_state.h"

namespace platform {
class Button;
}

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Home::HomeSettings {

class HomeSettingTabGame;

// The settings during a run (Setting): the game block, Abandon (asked first) and Quit. It only
// calls the actions it is opened with.
class SettingPopup final : public Navigation::Popup::BasePopup {
public:
    static constexpr const char* kAbandonQuestion = "Are you sure you want to abandon the game?";
    // What the language label reads until Change saves a name.
    static constexpr const char* kLanguageLabel = "en";

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    HomeSettingTabGame* tabGame = nullptr;
    platform::Button* btnHide = nullptr;
    platform::Button* btnAbandon = nullptr;
    platform::Button* btnQuit = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Setting;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickAbandon();
    void OnClickQuit();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<GameSystem::SettingPopupState> _state;
};

}  // namespace Game::MetaUI::Home::HomeSettings
