/*
 * Sends reports and suggestions in the background, opens the redeem-code popup and the community
 * page, and answers the rest with a toast. A send passes through LogRefusal, which turns a refusal
 * into a console warning, so the player sees the toast and not the outcome. OthersService hands
 * redeem requests to the RedeemCodeService it was given, and that service puts itself into the
 * popup's state. The community address lives in one slot shared by the whole process.
 */
#include "accounts/support/support_services.h"

#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/save_operations.h"
#include "core/task_helper.h"
#include "core/utilities/gzip_helper.h"
#include "meta/progression/game_modes_api.h"
#include "platform/browser/system_browser.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

#ifndef CLAWRUN_COMMUNITY_URL
#define CLAWRUN_COMMUNITY_URL "https://discord.gg/clawrun"
#endif

namespace Game::RetentionLayer::Support {
namespace {

void Toast(const std::string& message) {
    ToastNotification::Show(IToastNotification::State(message, 0.5f, ToastStyle::Box));
}

// A function-local static is built on first use, so the address is ready even for a call made
// during static initialization.
std::string& CommunityUrlSlot() {
    static std::string address = CLAWRUN_COMMUNITY_URL;
    return address;
}

// The player is not told the server's answer: a refusal is only logged.
platform::Task<> LogRefusal(platform::Task<Accounts::API::Resp<>> send, std::string what) {
    // The task and the text are taken by value, so they live in the coroutine after SendReport has
    // returned.
    const auto answer = co_await std::move(send);
    if (answer.RespCode != 200)
        platform::Console::Warning(what + " was not taken (" + std::to_string(answer.RespCode) +
                                   "): " + answer.ToString());
}

}  // namespace

// ---- ReportService ----

void ReportService::SendReport(ReportType reportType, const std::string& email,
                               const std::string& description) {
    // The send is tied to the application's exit and not to the popup, so closing the popup does
    // not cancel it.
    const platform::CancellationToken exit = platform::ApplicationExitToken();
    switch (reportType) {
        case ReportType::Suggestion:
            Quendar::Core::TaskHelper::ForgetLogException(
                LogRefusal(Accounts::API::SendSuggestionAsync(email, description, exit), "A suggestion"));
            break;
        case ReportType::Bug: {
            // The snapshot and the mode are read now, so play that goes on during the send does
            // not change the report.
            std::string gameData = Quendar::Core::GzipHelper::CompressToString(
                ::Game::Accounts::SaveOperations::GetSerializedSaveData());
            std::string mode = platform::EnumName(GameModes::API::GetGameMode());
            Quendar::Core::TaskHelper::ForgetLogException(
                LogRefusal(Accounts::API::SendReportAsync(email, description, "", std::move(mode),
                                                          std::move(gameData), exit),
                           "A bug report"));
            break;
        }
        // An enum class can hold a value without a name: static_cast<ReportType>(7) lands here and
        // puts "(7)" in the message.
        default:
            platform::Throw(
                platform::ExceptionKind::Argument,
                "reportType: not a report type (" + std::to_string(static_cast<int>(reportType)) + ")");
    }
    // Empty fields keep their separators, so a blank bug report reads "Bug: : ".
    Toast(platform::EnumName(reportType) + ": " + email + ": " + description);
}

// ---- RedeemCodeService ----

void RedeemCodeService::RedeemCode(const std::string&) {
    Toast("Invalid code");
}

void RedeemCodeService::OpenRedeemGiftCodePopup() {
    // shared_from_this needs a service already owned by a shared_ptr; on any other it throws
    // std::bad_weak_ptr.
    std::shared_ptr<GameSystem::IPopupState> state =
        std::make_shared<RedeemCodePopup::State>(shared_from_this());
    platform::StartLoggingFailures([state] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::RedeemCode, state, {});
    });
}

// ---- OthersService ----

void OthersService::OpenDiscordServer() {
    const auto opened = platform::SystemBrowser::OpenUrl(CommunitySettings::CommunityUrl());
    if (opened.IsErr()) platform::Console::Warning(*opened.Message);
}

void OthersService::OpenRedeemGiftCodePopup() {
    _redeemCodeService->OpenRedeemGiftCodePopup();
}

void OthersService::OpenCreditsPopup() {
    Toast("Coming soon");
}

// ---- CommunitySettings ----

const std::string& CommunitySettings::CommunityUrl() {
    // The reference is to the slot itself, so it shows a later SetCommunityUrl too.
    return CommunityUrlSlot();
}

void CommunitySettings::SetCommunityUrl(std::string address) {
    CommunityUrlSlot() = std::move(address);
}

#ifndef CLAWRUN_RELEASE
void CommunitySettings::ResetForTesting() {
    CommunityUrlSlot() = CLAWRUN_COMMUNITY_URL;
}
#endif

}  // namespace Game::RetentionLayer::Support
