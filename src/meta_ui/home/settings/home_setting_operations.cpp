/*
 * Holds the settings services as static shared pointers and builds the popup's tab states from
 * them. Initialize must run first: before it, the states carry null services. The port lets the
 * settings start-up reach Initialize through an interface.
 */
#include "meta_ui/home/settings/home_setting_operations.h"

#include "accounts/support/support_services.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/settings/account_service.h"
#include "meta_ui/home/settings/game_service.h"
#include "meta_ui/home/settings/language_services.h"
#include "run/services/ports/report_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home::HomeSettings {

// Order matters: the game and others services take shared pointers by value, so the report,
// language and redeem code services must exist first or null would be passed on. A second call
// replaces the whole set, while anyone holding an old service keeps that one alive.
void HomeSettingOperations::Initialize() {
    _reportService = std::make_shared<RetentionLayer::Support::ReportService>();
    _languageServices = std::make_shared<LanguageServices>();
    _redeemCodeService = std::make_shared<RetentionLayer::Support::RedeemCodeService>();
    _accountService = std::make_shared<AccountService>();
    _gameService = std::make_shared<GameService>(_reportService, _languageServices);
    _othersService = std::make_shared<RetentionLayer::Support::OthersService>(_redeemCodeService);
    // The title's report button sends with a sender of its own.
    GameSystem::ReportPopupState::newReportService = [] {
        // A new service on every call, separate from the _reportService that the game service
        // shares.
        return std::make_shared<RetentionLayer::Support::ReportService>();
    };
}

HomeSettingTabAccount::State HomeSettingOperations::GetTabAccountState() {
    const AccountInfo account = AccountLinks::GetData();
    // The tab counts as linked only when account data is present and marked linked; name and email
    // are passed on either way.
    return {AccountLinks::HasData() && account.isLinked, account.displayName, account.email, _accountService};
}

HomeSettingTabGame::State HomeSettingOperations::GetTabGameState() {
    // The language is read on each call, so a later setup picks up a change; before Initialize it
    // is an empty string.
    return {_gameService, _languageServices ? _languageServices->GetCurrentLanguage() : std::string()};
}

HomeSettingTabOthers::State HomeSettingOperations::GetTabOthersState() {
    return {_othersService};
}

void HomeSettingOperations::InstallAsPort() {
    GameSystem::Port<GameSystem::IHomeSettingOperations>::Install(
        std::make_shared<HomeSettingOperationsPort>());
}

#ifndef CLAWRUN_RELEASE
void HomeSettingOperations::ResetForTesting() {
    _accountService.reset();
    _gameService.reset();
    _othersService.reset();
    _reportService.reset();
    _redeemCodeService.reset();
    // The factory is cleared too, or it would outlive the services and carry over into the next
    // test.
    GameSystem::ReportPopupState::newReportService = nullptr;
    _languageServices.reset();
}
#endif

}  // namespace Game::MetaUI::Home::HomeSettings
