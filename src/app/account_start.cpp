/*
 * Joins the account, backup and network code to the layers that may not call it directly, by
 * filling their static links with functions. Installing mostly stores these functions; the work
 * happens later, when a screen or the store calls its link. The cloud calls pass through small
 * adapters that reduce a server response to a code and a message, or a dialog's ending to yes or
 * no. InstallAccountLinks sets up the game client first if needed, fills the account and store
 * links, and ends with the cloud save links.
 */
#include "app/account_start.h"

#include <memory>
#include <string>
#include <utility>

#include "accounts/backups/backup_systems.h"
#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/persistence/load_operations.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/screens/account_center_operations.h"
#include "boot/boot_loader.h"
#include "meta/links/account_start_links.h"
#include "meta/links/store_links.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/settings/account_service.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/server_configuration.h"
#include "online/ui/net_resp_ui.h"
#include "platform/exception.h"

namespace Game::App {
namespace {

// The boot's question whether this device holds the player's account record.
class GameAccountRecord final : public Boot::IAccountRecord {
public:
    bool HasData() override { return RetentionLayer::Accounts::API::HasData(); }
};

using MetaUI::Home::HomeSettings::CloudAnswer;

// Takes the task by value, so the coroutine's frame owns it after the calling wrapper has
// returned. The response's number is dropped and only the code and the error message go on; an
// exception from the call passes through to whoever awaits the answer.
platform::Task<CloudAnswer> AnswerOf(platform::Task<Quendar::Core::Resp<int32_t>> call) {
    const auto resp = co_await std::move(call);
    co_return CloudAnswer{resp.RespCode, resp.Error.Message};
}

platform::Task<CloudAnswer> CheckConflict(platform::CancellationToken token) {
    return AnswerOf(Game::Accounts::SaveOperations::CheckConflictAsync(std::move(token)));
}
platform::Task<CloudAnswer> SaveAll(platform::CancellationToken token) {
    return AnswerOf(Game::Accounts::SaveOperations::SaveAllAsync(std::move(token)));
}
platform::Task<CloudAnswer> LoadAll(platform::CancellationToken token) {
    return AnswerOf(Game::Accounts::LoadOperations::LoadAllAsync(std::move(token)));
}

// A fresh reachability check, then its answer.
platform::Task<bool> CheckInternetConnection(platform::CancellationToken token) {
    co_await Quendar::Online::NetworkStatus::CheckInternetConnectionAsync(std::move(token));
    co_return Quendar::Online::NetworkStatus::IsConnectedToInternet();
}

// The override question completes on confirm and ends cancelled on cancel: the player's answer.
platform::Task<bool> ConfirmOverrideSaveConflict(std::string message, platform::CancellationToken token) {
    bool rejected = false;
    try {
        // The token is copied, not moved, because the handler below still has to ask it.
        co_await Quendar::Online::NetRespUI::ConfirmOverrideSaveConflictAsync(std::move(message), token);
    } catch (...) {
        // Only a cancellation that the caller did not request counts as the player's no. With the
        // token untouched, cancelling the dialog gives false and confirming gives true; if the
        // token was cancelled meanwhile, or the dialog failed with another error, the exception
        // goes on, so that an abandoned question is not taken for an answer.
        if (token.IsCancellationRequested() || !platform::IsCancellation(std::current_exception())) throw;
        rejected = true;
    }
    co_return !rejected;
}

}  // namespace

void InstallCloudSaveLinks() {
    auto& links = MetaUI::Home::HomeSettings::AccountService::links;
    links.checkInternetConnection = &CheckInternetConnection;
    links.isSignedIn = [] { return Quendar::Online::AuthenticationApi::IsSignedIn(); };
    links.checkConflict = &CheckConflict;
    links.saveAll = &SaveAll;
    links.loadAll = &LoadAll;
    links.noInternet = &Quendar::Online::NetRespUI::NoInternetAsync;
    links.confirmOverrideSaveConflict = &ConfirmOverrideSaveConflict;
    // Built anew at each call, so the popup gets the account as it stands when it opens.
    links.buildAccountCenterState = [] {
        return Game::Accounts::Screens::AccountCenterOperations::BuildPopupState();
    };
}

void InstallAccountLinks() {
    using Accounts = RetentionLayer::Accounts::API;
    using Backups = GameSystem::BackupSystems::API;
    using Quendar::Online::GClient;
    using RetentionLayer::StoreLinks;
    // A client that is already initialized keeps its configuration; the disposal hook below is set
    // in either case.
    if (!GClient::IsInitialized())
        GClient::Initialize(Quendar::Online::ServerConfiguration::Instance().GetConfig());
    GClient::SetAccountsDisposal(&Accounts::Dispose);

    RetentionLayer::AccountStartLinks::initializeAccounts = &Accounts::Initialize;
    RetentionLayer::AccountStartLinks::initializeBackups = &Backups::Initialize;
    // Written in full because the local alias `Accounts` hides the namespace of the same name.
    Game::Accounts::AccountLinks::isLoggedIn = &Accounts::IsLoggedIn;
    Game::Accounts::AccountLinks::removeSession = &Accounts::RemoveSession;
    Boot::AccountRecord::Install(std::make_shared<GameAccountRecord>());
    MetaUI::Home::AccountLinks::hasData = &Accounts::HasData;
    MetaUI::Home::AccountLinks::getData = [] {
        MetaUI::Home::AccountInfo info;
        // Without a record the info keeps its default values. With one, a missing field becomes an
        // empty string: an account with an id but no email gives that id and "".
        if (const auto data = Accounts::GetData()) {
            info.displayName = data->displayName.value_or(std::string());
            info.id = data->id.value_or(std::string());
            info.email = data->email.value_or(std::string());
            info.isLinked = data->isLinked;
        }
        return info;
    };

    // Assigned without a check, unlike the three links below: these replace whatever was there,
    // while those are filled only when empty, so a link set before this call, or by an earlier
    // call, stays.
    StoreLinks::getIAPCount = &Accounts::GetIAPCount;
    StoreLinks::increaseIAP = &Accounts::IncreaseIAP;
    StoreLinks::clearIAP = &Accounts::ClearIAP;
    if (!StoreLinks::queueBackupDataAsync)
        StoreLinks::queueBackupDataAsync = [](std::string transactionId) {
            return GameSystem::BackupSystems::BackupOperations::QueueBackupDataAsync(
                std::move(transactionId));
        };
    if (!StoreLinks::showMessageAsync)
        StoreLinks::showMessageAsync = &Quendar::Online::NetRespUI::ShowMessageAsync;
    if (!StoreLinks::isConnectedToInternet)
        StoreLinks::isConnectedToInternet = &Quendar::Online::NetworkStatus::IsConnectedToInternet;
    InstallCloudSaveLinks();
}

}  // namespace Game::App
