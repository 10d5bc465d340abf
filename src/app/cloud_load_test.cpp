// The settings' cloud load over the account start's links through the real server load: the whole
// player on a real save file with the meta start-up, signed in on the loopback servers, loaded back
// from the game server's copy. Which popups open and close, in order, the toast, the loading screen,
// the records the load writes, the meta start-up after it, and the menu's tab at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "app/account_start.h"
#include "app/ordered_popup_log_testing.h"
#include "config/types/meta_resource_kinds.h"
#include "meta/economy/inventories_api.h"
#include "meta_ui/home/settings/account_service.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using GameSystem::PopupIndex;
using MetaUI::Home::HomeSettings::AccountService;
using RetentionLayer::Accounts::API;

class CloudLoadTest : public Game::Accounts::Testing::PersistenceFixture {
protected:
    static constexpr const char* kEmail = "player@example.com";
    static constexpr const char* kPassword = "s3cret-Pa55word";

    void SetUp() override {
        PersistenceFixture::SetUp();
        API::ResetForTesting();
        // The game's own links in place of the fixture's stand-ins.
        Game::Accounts::AccountLinks::isLoggedIn = &API::IsLoggedIn;
        Game::Accounts::AccountLinks::removeSession = &API::RemoveSession;
        Start();
        cas_.AddAccount(kEmail, kPassword);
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
        ToastNotification::ResetForTesting();
        API::ResetForTesting();
        PersistenceFixture::TearDown();
    }

    // Signed in to the account server and holding the account's game session.
    void SignedIn() {
        const auto signedIn = Await(API::SigninPasswordAsync(kEmail, kPassword, {}));
        ASSERT_EQ(signedIn.RespCode, 200) << signedIn.ToString();
        ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
        ASSERT_TRUE(API::IsLoggedIn());
        playerId = *RetentionLayer::Accounts::Slot::Get()->id;
    }
    // This device's player made rich and saved on the server; the device's clock is ahead of the
    // server's stamp, so the server's copy is this device's last save.
    void SaveRichPlayer() {
        device.Set(Quendar::Core::DateTime::UtcNow() + std::chrono::minutes(1));
        PersistenceFixture::SaveRichPlayer();
    }
    // What the change above alters in the records the save carries and the start-up keeps as
    // loaded: the campaign's maps and the wallet (the others differ only in the times the clocks
    // stamp, and the chapter packs' timers expire on the device's clock, set ahead).
    std::vector<std::string> Carried() {
        auto gold = [] {
            return RetentionLayer::Economy::Inventories::API::GetResource(
                ResourceType::Currency, Id(static_cast<int>(RetentionLayer::CurrencyType::Gold)));
        };
        return {Stored("CampaignData").value_or("-"), std::to_string(gold())};
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : toasts->shown) texts.push_back(toast.Description);
        return texts;
    }
    // Runs the operation until it ends or waits on a common popup, then a few frames more for what
    // it started without waiting.
    void Press(platform::Task<> operation) {
        pending.push_back(std::move(operation));
        auto waitsOnAPopup = [&] { return !log->stack.empty() && log->stack.back() == PopupIndex::Common; };
        Quendar::Online::Testing::StepUntil(Loop(),
                                            [&] { return pending.back().IsCompleted() || waitsOnAPopup(); });
        Loop().RunFrames(2, 1.0 / 60.0);
    }

    std::string playerId;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<OrderedPopupLog> log;
    std::deque<platform::Task<>> pending;  // kept in place: the operations hold on to their tasks
};

TEST_F(CloudLoadTest, ALoadWithoutAConflictRestoresTheSaveAndEndsOnTheCampaignTab) {
    SignedIn();
    SaveRichPlayer();
    const auto saved = Carried();
    const size_t startUps = StartUps();
    ChangeEverything();
    ASSERT_NE(Carried(), saved);

    Press(AccountService::LoadDataAsync({}));
    ASSERT_TRUE(pending.back().IsCompletedSuccessfully());
    EXPECT_FALSE(AccountService::IsLoading());
    // No question: the load's own loading popup, then every popup closed on the way to the menu.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"+Loading", "-all"}));
    EXPECT_TRUE(log->stack.empty());
    EXPECT_EQ(Carried(), saved);
    EXPECT_EQ(saved.back(), "120");
    EXPECT_GT(StartUps(), startUps);
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::GoToMainMenu);
    EXPECT_TRUE(loading->calls[0].request.forceInit);
    EXPECT_EQ(Toasts(), std::vector<std::string>{AccountService::kLoadData});
    ASSERT_FALSE(menu->calls.empty());
    EXPECT_EQ(menu->calls.back(), "SwitchViewAsync Campaign");
    EXPECT_TRUE(API::IsLoggedIn());
    EXPECT_EQ(RetentionLayer::Accounts::Slot::Get()->id, playerId);
}

TEST_F(CloudLoadTest, ALaterSaveElsewhereIsAskedAboutAndOnlyAnAcceptedLoadReplacesThePlayer) {
    SignedIn();
    SaveRichPlayer();
    // The rich player saved later from elsewhere; this device then plays on with other progress.
    game_.StoreSave(playerId, Game::Accounts::SaveOperations::GetSerializedSaveData(),
                    Quendar::Core::DateTime::UtcNow() + std::chrono::hours(1));
    const auto saved = Carried();
    ChangeEverything();
    const auto local = Carried();
    ASSERT_NE(local, saved);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "rejected");
        log->seen.clear();
        log->stack.clear();
        log->lastCommon = nullptr;
        Press(AccountService::LoadDataAsync({}));
        auto question = log->lastCommon;
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->Title, "#override_save_conflict");
        EXPECT_EQ(log->seen, std::vector<std::string>{"+Common #override_save_conflict"});
        if (accept)
            question->AcceptState->OnClick();
        else
            question->RejectState->OnClick();
        Quendar::Online::Testing::StepUntil(Loop(), [&] { return pending.back().IsCompleted(); });
        Loop().RunFrames(2, 1.0 / 60.0);
        EXPECT_TRUE(pending.back().IsCompletedSuccessfully());
        EXPECT_FALSE(AccountService::IsLoading());
        // An accepted question is followed by the load's own loading popup and the way to the menu.
        const std::vector<std::string> asked{"+Common #override_save_conflict"};
        const std::vector<std::string> loaded{"+Common #override_save_conflict", "+Loading", "-all"};
        EXPECT_EQ(log->seen, accept ? loaded : asked);
        EXPECT_EQ(Carried(), accept ? saved : local);
        EXPECT_EQ(loading->calls.size(), accept ? 1u : 0u);
        EXPECT_EQ(Toasts(),
                  accept ? std::vector<std::string>{AccountService::kLoadData} : std::vector<std::string>{});
        EXPECT_EQ(!menu->calls.empty() && menu->calls.back() == "SwitchViewAsync Campaign", accept);
    }
}

}  // namespace
}  // namespace Game::App
