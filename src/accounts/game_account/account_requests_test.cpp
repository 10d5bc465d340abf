// The account requests on the loopback game server: the routes as the server decoded them, and
// what each answer leaves of the sessions on the device.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/game_account/remind_link_account_operations.h"
#include "accounts/game_account/testing/game_account_fixture.h"
#include "online/cas/authentication_api.h"
#include "platform/prefs/credentials_store.h"
#include "platform/tasks/cancellation.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/manage_account_popup_state.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Online::AuthenticationApi;
using Form = std::map<std::string, std::string>;

class AccountRequestsTest : public Testing::GameAccountFixture {
protected:
    void SetUp() override {
        forgetSession = &API::ResetForTesting;
        saveSession = &API::SaveSession;
        GameAccountFixture::SetUp();
    }
};

TEST_F(AccountRequestsTest, ReportAndSuggestionGoAsFormsInTheirFieldOrder) {
    HoldGuestSession();
    const auto report = Await(API::SendReportAsync("me@example.com", "It broke & stuck", "log line",
                                                   "Campaign", "H4sIAAAA+/=", {}));
    const auto suggestion = Await(API::SendSuggestionAsync("me@example.com", "More claws, please?", {}));
    EXPECT_EQ(report.RespCode, 200);
    EXPECT_EQ(suggestion.RespCode, 200);

    ASSERT_EQ(game_.Reports().size(), 1u);
    EXPECT_EQ(game_.Reports()[0], (Form{{"email", "me@example.com"},
                                        {"description", "It broke & stuck"},
                                        {"logs", "log line"},
                                        {"mode", "Campaign"},
                                        {"game_data", "H4sIAAAA+/="}}));
    ASSERT_EQ(game_.Suggestions().size(), 1u);
    EXPECT_EQ(game_.Suggestions()[0],
              (Form{{"email", "me@example.com"}, {"description", "More claws, please?"}}));

    // The fields' order on the wire, each URL-encoded.
    const auto sent = game_.Server().RequestsTo("/api/report-bug");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    const std::string& body = sent[0].Body;
    size_t at = 0;
    for (const char* name : {"email=", "&description=", "&logs=", "&mode=", "&game_data="}) {
        const size_t found = body.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in " << body;
        at = found;
    }
    EXPECT_NE(body.find("game_data=H4sIAAAA%2B%2F%3D"), std::string::npos) << "a snapshot's Base64 survives";
    EXPECT_EQ(game_.Server().RequestsTo("/api/suggestion")[0].Body,
              "email=me%40example.com&description=More+claws%2C+please%3F");
}

TEST_F(AccountRequestsTest, TheSuggestionIgnoresTheCallersCancellation) {
    HoldGuestSession();
    platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    const auto answer = Await(API::SendSuggestionAsync("me@example.com", "idea", cancelled.Token()));
    EXPECT_EQ(answer.RespCode, 200);
    EXPECT_EQ(game_.Suggestions().size(), 1u);
}

// A session the server does not know ends both sessions on the device.
TEST_F(AccountRequestsTest, AnAnswer401EndsBothSessions) {
    SignInAccountServer();
    Quendar::Online::LoginResp stale;
    stale.Token = "no-such-session";
    stale.PlayerInfo.ID = "player-9";
    API::SaveSession(stale);
    ASSERT_TRUE(API::IsStoringSession());

    const auto answer = Await(API::SendReportAsync("me@example.com", "x", "", "Campaign", "", {}));
    EXPECT_EQ(answer.RespCode, 401);
    EXPECT_FALSE(API::Session());
    EXPECT_FALSE(API::IsStoringSession());
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_TRUE(game_.Reports().empty());
}

TEST_F(AccountRequestsTest, OfflineNothingIsSentAndTheSessionStays) {
    HoldGuestSession();
    GoOffline();
    const auto report = Await(API::SendReportAsync("me@example.com", "x", "", "Campaign", "", {}));
    const auto suggestion = Await(API::SendSuggestionAsync("me@example.com", "y", {}));
    EXPECT_EQ(report.RespCode, 10405);
    EXPECT_EQ(report.Error.Message, "No internet connection");
    EXPECT_EQ(suggestion.RespCode, 10405);
    EXPECT_TRUE(API::Session());
    EXPECT_TRUE(game_.Server().RequestsTo("/api/report-bug").empty());
    EXPECT_TRUE(game_.Server().RequestsTo("/api/suggestion").empty());
}

// The other three requests as the server decoded them.
TEST_F(AccountRequestsTest, LogoutDeletionAndDisplayNameGoToTheirRoutes) {
    struct Case {
        const char* path;
        const char* method;
        std::function<platform::Task<API::Resp<>>()> send;
        bool endsSession;
    };
    const std::vector<Case> cases = {
        {"/api/account/set-display-name", "PATCH", [] { return API::SetDisplayNameAsync("Claw Hero", {}); },
         false},
        {"/api/account/logout", "DELETE", [] { return API::LogoutAsync({}); }, true},
        {"/api/account/delete", "DELETE", [] { return API::DeleteAccountAsync({}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SignInAccountServer();
        if (!API::Session()) HoldGuestSession();
        const std::string player = *Slot::Get()->id;
        Slot::Get()->displayName = "Local name";
        EXPECT_EQ(Await(c.send()).RespCode, 200);
        const auto sent = game_.Server().RequestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Method, c.method);
        EXPECT_EQ(API::Session().has_value(), !c.endsSession);
        EXPECT_EQ(API::IsStoringSession(), !c.endsSession);
        EXPECT_EQ(AuthenticationApi::IsSignedIn(), !c.endsSession);
        EXPECT_EQ(Slot::Get()->displayName, "Local name") << "the server's name comes with the next fetch";
        if (!c.endsSession) {
            EXPECT_EQ(sent[0].Body, "name=Claw+Hero");
            EXPECT_EQ(game_.FindPlayer(player)->displayName, "Claw Hero");
        }
    }
}

TEST_F(AccountRequestsTest, ALogoutRefusedKeepsBothSessionsAndADeletionRefused401EndsThem) {
    HoldGuestSession();
    SignInAccountServer();
    for (int status : {500, 401}) {
        game_.Server().Script(
            "DELETE", "/api/account/logout",
            {status, {{"Content-Type", "application/json"}}, R"({"code":1,"message":"no"})"}, 1);
        EXPECT_EQ(Await(API::LogoutAsync({})).RespCode, status);
        EXPECT_TRUE(API::Session());
        EXPECT_TRUE(API::IsStoringSession());
        EXPECT_TRUE(AuthenticationApi::IsSignedIn());
    }
    game_.Server().Script("DELETE", "/api/account/delete", {401, {}, ""}, 1);
    EXPECT_EQ(Await(API::DeleteAccountAsync({})).RespCode, 401);
    EXPECT_FALSE(API::Session());
    EXPECT_FALSE(API::IsStoringSession());
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
}

TEST_F(AccountRequestsTest, TheLinkReminderAsksOnlyAGuestAndOpensTheSignInOnYes) {
    using GameSystem::PopupIndex;
    using Operations::RemindLinkAccountOperations;
    // Nobody signed in, then a logged-in player: nothing shows.
    Run(RemindLinkAccountOperations::RemindLinkAccountAsync({}));
    Quendar::Online::LoginResp linked;
    linked.Token = "t";
    linked.PlayerInfo.IsLinked = true;
    API::SaveSession(linked);
    Run(RemindLinkAccountOperations::RemindLinkAccountAsync({}));
    EXPECT_TRUE(popups->shown.empty());
    API::ResetForTesting();

    Slot::Get()->isLinked = false;
    API::FetchLocalSession();
    ASSERT_TRUE(API::IsGuessAccount());
    for (CommonPopup::Click click : {CommonPopup::Click::Close, CommonPopup::Click::Accept}) {
        popups->shown.clear();
        auto reminder = RemindLinkAccountOperations::RemindLinkAccountAsync({});
        ASSERT_TRUE(Quendar::Online::Testing::StepUntil(Loop(), [&] { return !popups->shown.empty(); }));
        const auto dialog = CommonPopup::LastShown(*popups);
        ASSERT_TRUE(dialog && dialog->AcceptState);
        EXPECT_EQ(dialog->Title, "#confirm");
        EXPECT_EQ(dialog->Description, "#remind_to_link_account");
        EXPECT_EQ(dialog->AcceptState->ButtonTitle, "#yes");
        EXPECT_FALSE(dialog->RejectState);
        ASSERT_TRUE(CommonPopup::ClickLast(*popups, click));
        Run(reminder);
        EXPECT_NO_THROW(reminder.Result());
        if (click == CommonPopup::Click::Close) {
            EXPECT_EQ(popups->shown.size(), 1u) << "closed: no sign-in popup";
            continue;
        }
        ASSERT_EQ(popups->shown.size(), 2u);
        EXPECT_EQ(popups->shown[1].index, PopupIndex::ManageAccount);
        const auto state =
            std::dynamic_pointer_cast<GameSystem::ManageAccountPopupState>(popups->shown[1].state);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->Type, GameSystem::ManageAccountPopupState::ContentType::Login);
        EXPECT_EQ(state->Features, GameSystem::ManageAccountPopupState::ContentType::All);
    }
}

}  // namespace
}  // namespace Game::RetentionLayer::Accounts
