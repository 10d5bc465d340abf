// The account requests on the loopback game server: the routes as the server decoded them, and
// what each answer leaves of the sessions on the device.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "accounts/game_account/accounts_api.h"
#include "accounts/game_account/testing/game_account_fixture.h"
#include "online/cas/authentication_api.h"
#include "platform/prefs/credentials_store.h"
#include "platform/tasks/cancellation.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Online::AuthenticationApi;
using Form = std::map<std::string, std::string>;

// The class adds nothing to the fixture; it gives these tests a suite name of their own.
class AccountRequestsTest : public Testing::GameAccountFixture {};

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
    // Asserted before sent[0] is read, since indexing an empty vector would be undefined.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    const std::string& body = sent[0].Body;
    // The position moves forward from one name to the next, so a body with "&mode=" ahead of
    // "&logs=" fails at "&mode=". The leading "&" ties a name to the start of a field, so the same
    // word inside a value does not match.
    size_t at = 0;
    for (const char* name : {"email=", "&description=", "&logs=", "&mode=", "&game_data="}) {
        const size_t found = body.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in " << body;
        at = found;
    }
    // In a form body a bare "+" reads as a space, so Base64 has to arrive with "+" as %2B, "/" as
    // %2F and "=" as %3D.
    EXPECT_NE(body.find("game_data=H4sIAAAA%2B%2F%3D"), std::string::npos) << "a snapshot's Base64 survives";
    // Comparing the whole body also proves that no further field is sent; spaces go as "+" and the
    // comma as %2C.
    EXPECT_EQ(game_.Server().RequestsTo("/api/suggestion")[0].Body,
              "email=me%40example.com&description=More+claws%2C+please%3F");
}

TEST_F(AccountRequestsTest, TheSuggestionIgnoresTheCallersCancellation) {
    HoldGuestSession();
    platform::CancellationTokenSource cancelled;
    // Cancelled before the call, so a request that followed this token would end without its 200
    // and without a stored suggestion.
    cancelled.Cancel();
    const auto answer = Await(API::SendSuggestionAsync("me@example.com", "idea", cancelled.Token()));
    EXPECT_EQ(answer.RespCode, 200);
    EXPECT_EQ(game_.Suggestions().size(), 1u);
}

// A session the server does not know ends both sessions on the device.
TEST_F(AccountRequestsTest, AnAnswer401EndsBothSessions) {
    // Both sessions have to exist before the request, or the checks that they are gone would pass
    // without proving anything.
    SignInAccountServer();
    Quendar::Online::LoginResp stale;
    stale.Token = "no-such-session";
    stale.PlayerInfo.ID = "player-9";
    // SaveSession ignores an answer while a session is held, so this needs a device that holds
    // none; it both holds the session and writes it to the store.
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
    // This status is made on the client, with no server involved; unlike the 401 above it says
    // nothing about the session, which therefore stays held.
    EXPECT_EQ(report.RespCode, 10405);
    EXPECT_EQ(report.Error.Message, "No internet connection");
    EXPECT_EQ(suggestion.RespCode, 10405);
    EXPECT_TRUE(API::Session());
    EXPECT_TRUE(game_.Server().RequestsTo("/api/report-bug").empty());
    EXPECT_TRUE(game_.Server().RequestsTo("/api/suggestion").empty());
}

}  // namespace
}  // namespace Game::RetentionLayer::Accounts
