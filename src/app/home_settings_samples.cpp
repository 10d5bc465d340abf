// What `clawrun --popup HomeSetting | Setting | Language | Report | RedeemCode` open.
#include <memory>

#include "accounts/support/support_services.h"
#include "app/preview_samples.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "meta_ui/home/settings/language_services.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/report_popup_state.h"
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
    // As the game block's Report bugs button opens it, with the registry's report service.
    RegisterPopupSample(GameSystem::PopupIndex::Report, [] {
        return OpenSetting(GameSystem::PopupIndex::Report, std::make_shared<GameSystem::ReportPopupState>(
                                                               SettingsRegistry::GetReportService()));
    });
    // As the Others tab's Redeem button opens it.
    RegisterPopupSample(GameSystem::PopupIndex::RedeemCode, [] {
        std::make_shared<RetentionLayer::Support::RedeemCodeService>()->OpenRedeemGiftCodePopup();
        return platform::CompletedTask();
    });
}

}  // namespace Game::App
