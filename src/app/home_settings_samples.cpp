// What `clawrun --popup HomeSetting | Setting | Language` open.
#include <memory>

#include "app/preview_samples.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "meta_ui/home/settings/language_services.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/setting_popup_state.h"

namespace Game::App {
namespace {

using SettingsRegistry = MetaUI::Home::HomeSettings::HomeSettingOperations;

platform::Task<> OpenSetting(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
    return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(index, std::move(state), {});
}

}  // namespace

void RegisterHomeSettingsSamples() {
    // As the drawer's settings option opens it.
    RegisterPopupSample(GameSystem::PopupIndex::HomeSetting, [] {
        return OpenSetting(GameSystem::PopupIndex::HomeSetting, Navigation::Popup::BasePopup::Empty());
    });
    // As the battle HUD's settings button opens it; its two actions log their taps.
    RegisterPopupSample(GameSystem::PopupIndex::Setting, [] {
        auto state = std::make_shared<GameSystem::SettingPopupState>();
        state->onClickAbandon = [] { platform::Console::Log("Abandon confirmed"); };
        state->onClickQuit = [] { platform::Console::Log("Quit tapped"); };
        return OpenSetting(GameSystem::PopupIndex::Setting, state);
    });
    // As the game block's Change button opens it.
    RegisterPopupSample(GameSystem::PopupIndex::Language, [] {
        if (auto languages = SettingsRegistry::GetLanguageServices())
            languages->OpenChangeLanguagePopup(
                [](const std::string& name) { platform::Console::Log("Language saved: " + name); });
        return platform::CompletedTask();
    });
}

}  // namespace Game::App
