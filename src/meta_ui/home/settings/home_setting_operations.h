#pragma once

#include <memory>

#include "meta_ui/home/settings/home_setting_tabs.h"
#include "meta_ui/home/settings/supported_languages.h"
#include "run/services/ports/home_setting_operations.h"

namespace Game::GameSystem {
class IReportService;
}
namespace Game::RetentionLayer::Support {
class OthersService;
class RedeemCodeService;
class ReportService;
}  // namespace Game::RetentionLayer::Support

namespace Game::MetaUI::Home::HomeSettings {

class AccountService;
class GameService;
class LanguageServices;

// The services behind every settings screen, made once per start by the settings start-up, and
// the tab states the home settings popup is set up from (built fresh on every call).
class HomeSettingOperations {
public:
    // Replaces every service: report, language ("en"), redeem code, account, game, others.
    static void Initialize();
    static bool IsInitialized() noexcept { return _gameService != nullptr; }

    static HomeSettingTabAccount::State GetTabAccountState();
    static HomeSettingTabGame::State GetTabGameState();
    static HomeSettingTabOthers::State GetTabOthersState();
    static std::shared_ptr<GameService> GetGameService() { return _gameService; }
    static std::shared_ptr<LanguageServices> GetLanguageServices() { return _languageServices; }
    static std::shared_ptr<RetentionLayer::Support::ReportService> GetReportService() {
        return _reportService;
    }

    // Installs the settings start-up's port over Initialize.
    static void InstallAsPort();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    inline static std::shared_ptr<AccountService> _accountService;
    inline static std::shared_ptr<GameService> _gameService;
    inline static std::shared_ptr<RetentionLayer::Support::OthersService> _othersService;
    inline static std::shared_ptr<RetentionLayer::Support::ReportService> _reportService;
    inline static std::shared_ptr<RetentionLayer::Support::RedeemCodeService> _redeemCodeService;
    inline static std::shared_ptr<LanguageServices> _languageServices;
};

// The settings start-up's port.
class HomeSettingOperationsPort final : public GameSystem::IHomeSettingOperations {
public:
    void Initialize() override { HomeSettingOperations::Initialize(); }
};

}  // namespace Game::MetaUI::Home::HomeSettings
