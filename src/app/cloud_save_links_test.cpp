// The settings' cloud save and load over the account start's links, against the loopback account
// and game servers with the reachability set by hand: which popups open and close, in order, and
// which toasts show.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/game_account/testing/game_account_fixture.h"
#include "accounts/persistence/account_links.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/record_store/account_records.h"
#include "app/account_start.h"
#include "app/ordered_popup_log_testing.h"
#include "meta_ui/home/settings/account_service.h"
#include "online/game/g_client.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using GameSystem::PopupIndex;
using MetaUI::Home::HomeSettings::AccountService;
using RetentionLayer::Accounts::API;

class CloudSaveLinksTest : public RetentionLayer::Accounts::Testing::GameAccountFixture {
protected:
    void SetUp() override {
        forgetSession = &API::ResetForTesting;
        saveSession = &API::SaveSession;
        GameAccountFixture::SetUp();
        Game::Accounts::AccountLinks::isLoggedIn = &API::IsLoggedIn;
        Game::Accounts::AccountLinks::removeSession = &API::RemoveSession;
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        log = std::make_shared<OrderedPopupLog>();
        GameSystem::Port<GameSystem::IPopupController>::Install(log);
        InstallCloudSaveLinks();
    }
    void TearDown() override {
        AccountService::ResetForTesting();
        MainMenu::ResetForTesting();
        ToastNotification::ResetForTesting();
        GameAccountFixture::TearDown();
    }

    // Signed in to the account server and holding a game session: the player's id.
    std::string SignedIn() {
        SignInAccountServer();
        const std::string id = HoldGuestSession();
        // Logged in to the game: a linked account.
        if (auto data = RetentionLayer::Accounts::Slot::Get()) data->isLinked = true;
        return id;
    }
    std::vector<std::string> Popups() const { return log->seen; }
    std::shared_ptr<CommonPopup::State> LastCommon() const { return log->lastCommon; }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->shown) texts.push_back(toast.Description);
        return texts;
    }
    // Runs an operation until it ends or waits on a common popup (the servers answer on
    // their own threads, so the frames are stepped until then, for at most 10 s of real time).
    void Press(platform::Task<> operation) {
        pending.push_back(std::move(operation));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The operations start at once, so the popup may be up already.
        auto waitsOnAPopup = [&] { return !log->stack.empty() && log->stack.back() == PopupIndex::Common; };
        while (!pending.back().IsCompleted() && !waitsOnAPopup() &&
               std::chrono::steady_clock::now() < deadline)
            Frames(1);
        Frames(2);
    }
    // Steps until `done` holds, for at most 10 s of real time.
    void StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) Frames(1);
    }
    size_t Saves() { return game_.Server().RequestsTo("/api/save").size(); }

    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<OrderedPopupLog> log;
    std::deque<platform::Task<>> pending;  // kept in place: the operations hold on to their tasks
};

TEST_F(CloudSaveLinksTest, OfflineBothOperationsAskForTheInternetAndSendNothing) {
    SignedIn();
    GoOffline();
    const size_t before = game_.Server().RequestCount();
    Press(AccountService::SaveDataAsync({}));
    EXPECT_EQ(Popups(), (std::vector<std::string>{"+Loading", "-Loading", "+Common #no_internet"}));
    // A second press while the first waits on its popup does nothing.
    Press(AccountService::SaveDataAsync({}));
    EXPECT_TRUE(pending.back().IsCompletedSuccessfully());
    EXPECT_EQ(Popups().size(), 3u);
    // "Retry" ends the operation.
    log->lastCommon->AcceptState->OnClick();
    StepUntil([&] { return pending.front().IsCompleted(); });
    EXPECT_TRUE(pending.front().IsCompletedSuccessfully());
    EXPECT_FALSE(AccountService::IsSaving());

    log->seen.clear();
    Press(AccountService::LoadDataAsync({}));
    EXPECT_EQ(Popups(), std::vector<std::string>{"+Common #no_internet"});
    log->lastCommon->AcceptState->OnClick();
    StepUntil([&] { return pending.back().IsCompleted(); });
    EXPECT_TRUE(pending.back().IsCompletedSuccessfully());
    EXPECT_EQ(game_.Server().RequestCount(), before);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(CloudSaveLinksTest, NotSignedInWarnsAndSignInOpensTheAccountCenterOrTheNoInternetPopup) {
    HoldGuestSession();  // a game session, but no account-server sign-in
    for (const bool offlineByThen : {false, true}) {
        SCOPED_TRACE(offlineByThen ? "offline by then" : "online");
        log->seen.clear();
        log->stack.clear();
        Press(AccountService::SaveDataAsync({}));
        auto warning = LastCommon();
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->Title, AccountService::kWarning);
        EXPECT_EQ(warning->Description, AccountService::kNotSignedIn);
        ASSERT_TRUE(warning->AcceptState.has_value());
        EXPECT_EQ(warning->AcceptState->ButtonTitle, AccountService::kSignIn);
        EXPECT_FALSE(warning->RejectState.has_value());
        EXPECT_EQ(Popups(), (std::vector<std::string>{"+Loading", "-Loading", "+Common Warning"}));
        if (offlineByThen) GoOffline();
        const size_t before = log->seen.size();
        warning->AcceptState->OnClick();
        StepUntil([&] { return log->seen.size() > before; });
        // The warning stays open under what its button opens.
        EXPECT_EQ(Popups().back(), offlineByThen ? "+Common #no_internet" : "+AccountCenter");
        EXPECT_EQ(log->stack.front(), PopupIndex::Common);
    }
    EXPECT_EQ(Saves(), 0u);
}

TEST_F(CloudSaveLinksTest, AConflictIsAskedAboutAndOnlyAnAcceptedOneIsOverwritten) {
    const std::string id = SignedIn();
    // A save from this device first (the server stamps it with its own clock), then a later one
    // from elsewhere.
    device.Set(Quendar::Core::DateTime::UtcNow() + std::chrono::minutes(1));
    Press(AccountService::SaveDataAsync({}));
    ASSERT_EQ(Saves(), 1u);
    toasts->shown.clear();
    const std::string later = "{\"elsewhere\":true}";
    game_.StoreSave(id, later, Quendar::Core::DateTime::UtcNow() + std::chrono::hours(1));
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "rejected");
        log->seen.clear();
        Press(AccountService::SaveDataAsync({}));
        auto question = LastCommon();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->Title, "#override_save_conflict");
        EXPECT_EQ(question->Description, "The server holds a later save.");
        EXPECT_EQ(Popups(),
                  (std::vector<std::string>{"+Loading", "-Loading", "+Common #override_save_conflict"}));
        if (accept)
            question->AcceptState->OnClick();
        else
            question->RejectState->OnClick();
        StepUntil([&] { return pending.back().IsCompleted(); });
        EXPECT_FALSE(AccountService::IsSaving());
        EXPECT_EQ(Saves(), accept ? 2u : 1u);
        EXPECT_EQ(game_.FindPlayer(id)->snapshot == later, !accept);
        EXPECT_EQ(Toasts(),
                  accept ? std::vector<std::string>{AccountService::kSaveData} : std::vector<std::string>{});
    }
}

TEST_F(CloudSaveLinksTest, ARefusedSessionEndsSilentlyWithTheLoadingPopupGone) {
    SignedIn();
    Quendar::Online::GClient::Game().WithHeaders("X-Session-Token", "unknown");
    Press(AccountService::SaveDataAsync({}));
    EXPECT_TRUE(pending.back().IsCompletedSuccessfully());
    EXPECT_EQ(Popups(), (std::vector<std::string>{"+Loading", "-Loading"}));
    EXPECT_TRUE(log->stack.empty());
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Saves(), 0u);
}

TEST_F(CloudSaveLinksTest, ASaveTheServerTakesIsToastedAfterTheLoadingPopupIsGone) {
    const std::string id = SignedIn();
    Press(AccountService::SaveDataAsync({}));
    EXPECT_TRUE(pending.back().IsCompletedSuccessfully());
    EXPECT_EQ(Saves(), 1u);
    EXPECT_EQ(game_.FindPlayer(id)->snapshot, Game::Accounts::SaveOperations::GetSerializedSaveData());
    // Hidden after the check and again after the save.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"+Loading", "-Loading", "-Loading"}));
    EXPECT_TRUE(log->stack.empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{AccountService::kSaveData});
    EXPECT_TRUE(menu->calls.empty());
}

}  // namespace
}  // namespace Game::App
