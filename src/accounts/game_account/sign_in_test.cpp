// The game session and its sign-ins on the loopback account and game servers, the session in the
// credentials file and the account record on a real save file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "accounts/game_account/testing/game_account_fixture.h"
#include "accounts/persistence/save_operations.h"
#include "online/cas/authentication_api.h"
#include "online/testing/loopback_game_server.h"
#include "platform/prefs/credentials_store.h"
#include "run/mode/ports/common_popup.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Online::AuthenticationApi;
using Quendar::Online::Testing::LoopbackGameServer;

class SignInTest : public Testing::GameAccountFixture {
protected:
    void SetUp() override {
        // Both hooks are set before the base set-up runs, so that it already finds them in place.
        forgetSession = &API::ResetForTesting;
        saveSession = &API::SaveSession;
        GameAccountFixture::SetUp();
    }
    // Counts what reached the loopback server; a count of 0 shows that the client stopped the
    // request itself.
    size_t Sent(const std::string& path) { return game_.Server().RequestsTo(path).size(); }
    std::optional<std::string> StoredSession() {
        return platform::CredentialsStore::Shared().Get(API::GAME_SESSION_KEY);
    }
    void NewRecord() {
        Slot::CreateNew();
        Slot::Save();
    }
};

TEST_F(SignInTest, TheStartUpCheckTrustsAStoredSessionAndOtherwiseSignsIn) {
    NewRecord();
    SignInAccountServer();
    // Nothing is stored yet, so the check falls through to one login with the account-server
    // session.
    EXPECT_EQ(Await(API::CheckLoginSessionAsync({})), 200);
    EXPECT_EQ(Sent("/api/login"), 1u);
    ASSERT_TRUE(API::Session());
    const auto stored = StoredSession();
    ASSERT_TRUE(stored);
    // The raw text is searched because a later start reads it back by these member names; a
    // renamed member would lose the sessions already on devices.
    EXPECT_NE(stored->find("\"token\":\"" + API::Session()->Token + "\""), std::string::npos);
    EXPECT_NE(stored->find("\"refreshToken\""), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(platform::CredentialsStore::Shared().File().c_str(), &info), 0);
    // The mask keeps the permission bits: the owner may read and write, nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_TRUE(API::IsLoggedIn());
    const auto player = game_.PlayerOfSession(API::Session()->Token);
    ASSERT_TRUE(player);
    EXPECT_EQ(Slot::Get()->id, player->id);

    // The next start takes the stored session without asking the server.
    Restart();
    // Initialize already restores the session and the check reads it once more; the login count
    // staying at 1 shows that neither asked the server.
    API::Initialize();
    EXPECT_EQ(Await(API::CheckLoginSessionAsync({})), 200);
    EXPECT_EQ(Sent("/api/login"), 1u);
    EXPECT_TRUE(API::IsLoggedIn());
}

TEST_F(SignInTest, OfflineTheCheckAsksAfterEveryRetryUntilTheSignInGoesThrough) {
    NewRecord();
    SignInAccountServer();
    GoOffline();
    // Started and not awaited, because it cannot finish until the test answers its popups.
    auto check = API::CheckLoginSessionAsync({});
    for (int retry = 0; retry < 2; ++retry) {
        // Waits for the popup of this round: one shown in total for retry 0, two for retry 1.
        ASSERT_TRUE(Quendar::Online::Testing::StepUntil(
            Loop(), [&] { return popups->shown.size() == static_cast<size_t>(retry + 1); }));
        const auto dialog = CommonPopup::LastShown(*popups);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Title, "#no_internet");
        // The network has to return before the click, since the click starts the next attempt; the
        // other way round the third attempt could fail as well and bring a third popup.
        if (retry == 1) GoOnline();
        ASSERT_TRUE(CommonPopup::ClickLast(*popups, CommonPopup::Click::Accept));
    }
    Run(check);
    EXPECT_EQ(check.Result(), 200);
    EXPECT_EQ(popups->shown.size(), 2u) << "three attempts, two popups";
    EXPECT_EQ(Sent("/api/login"), 1u) << "the offline attempts send nothing";
    EXPECT_TRUE(API::IsLoggedIn());
}

TEST_F(SignInTest, ARefusedSignInLogsTheAccountServerOutAndAnswers401) {
    NewRecord();
    SignInAccountServer();
    // The device still holds its account session after this; it is the failed check that must log
    // it out.
    cas_.RevokeAll();
    EXPECT_EQ(Await(API::CheckLoginSessionAsync({})), 401);
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_FALSE(API::Session());
    EXPECT_FALSE(StoredSession());
}

TEST_F(SignInTest, AnUnreadableStoredSessionCountsAsNone) {
    NewRecord();
    // The key exists, so IsStoringSession is true and the reading itself has to fail for this case
    // to be reached.
    platform::CredentialsStore::Shared().Set(API::GAME_SESSION_KEY, "{not json");
    EXPECT_NO_THROW(API::Initialize());
    EXPECT_FALSE(API::Session());
    EXPECT_FALSE(API::IsStoringSession()) << "the key is gone";
    EXPECT_FALSE(API::FetchLocalSession());
}

TEST_F(SignInTest, AGuestSignsInWithItsSnapshotAndLinksWithTheAccount) {
    NewRecord();
    // Taken before the sign-in, whose answer writes the player into the record; the request
    // carries the state from before that.
    const std::string snapshot = Game::Accounts::SaveOperations::GetSerializedSaveData();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    EXPECT_TRUE(API::IsGuessAccount());
    const auto guest = game_.PlayerOfSession(API::Session()->Token);
    ASSERT_TRUE(guest && guest->snapshot);
    EXPECT_EQ(*guest->snapshot, snapshot) << "inflated on the server";
    const auto sent = game_.Server().RequestsTo("/api/login-as-guest");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].Body.front(), '"') << "a JSON string";

    // The guest is sent to the link, which stops at the missing account-server session before it
    // builds a request.
    EXPECT_EQ(Await(API::SignInAsync({})).RespCode, 401) << "no account-server session: nothing sent";
    EXPECT_EQ(Sent("/api/account/link"), 0u);

    SignInAccountServer();
    // The same call as above now finds an account-server session and goes to the link route; the
    // login route stays at 0 requests.
    EXPECT_EQ(Await(API::SignInAsync({})).RespCode, 200) << "a guest's sign-in links";
    EXPECT_TRUE(API::IsLoggedIn());
    EXPECT_EQ(Sent("/api/account/link"), 1u);
    EXPECT_EQ(Sent("/api/login"), 0u);
}

TEST_F(SignInTest, ALinkAnswered409TakesTheAccountsOwnPlayer) {
    // The account already has a player of its own, made on another device.
    SignInAccountServer();
    NewRecord();
    ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
    const std::string accountPlayer = *Slot::Get()->id;
    // Ends the account-server session too, which is why the account signs in there again on the
    // next line.
    API::RemoveSession();
    SignInAccountServer();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    // Without two different players the comparisons after the link would hold even if nothing had
    // been replaced.
    ASSERT_NE(*Slot::Get()->id, accountPlayer);

    const auto linked = Await(API::LinkGuestAccountAsync({}));
    EXPECT_EQ(linked.RespCode, 409);
    EXPECT_TRUE(API::IsLoggedIn());
    EXPECT_EQ(Slot::Get()->id, accountPlayer);
    const auto held = game_.PlayerOfSession(API::Session()->Token);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->id, accountPlayer);
    // The store has to follow the replacement, or the next start would bring the guest back.
    EXPECT_NE(StoredSession()->find(API::Session()->Token), std::string::npos);
}

TEST_F(SignInTest, AnotherLinkFailureLogsTheAccountServerOutAndKeepsTheGuest) {
    NewRecord();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    // Session() returns a reference, but plain auto makes a copy here, so the later comparison is
    // with the old value and not with itself.
    const auto guest = API::Session();
    SignInAccountServer();
    cas_.RevokeAll();
    EXPECT_EQ(Await(API::LinkGuestAccountAsync({})).RespCode, 401);
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_EQ(API::Session(), guest);
    EXPECT_TRUE(API::IsGuessAccount());
}

TEST_F(SignInTest, PasswordSignInFillsTheRecordAndReusesOnlyTheSameAccount) {
    struct Case {
        std::optional<std::string> userName;
        std::string displayName;
    };
    for (const Case& c : std::vector<Case>{{"clawfan", "clawfan"}, {std::nullopt, "p0@example.com"}}) {
        const std::string email = c.userName ? "p1@example.com" : "p0@example.com";
        cas_.AddAccount(email, std::string(kPassword), c.userName);
        NewRecord();
        AuthenticationApi::Logout();
        const auto answer = Await(API::SigninPasswordAsync(email, kPassword, {}));
        EXPECT_EQ(answer.RespCode, 200);
        EXPECT_FALSE(answer.Value.IsErr());
        EXPECT_EQ(Slot::Get()->email, email);
        EXPECT_EQ(Slot::Get()->displayName, c.displayName);
    }
    // The same e-mail, in other letters: no request, the record unchanged.
    Slot::Get()->displayName = "kept";
    // The request count and the edited name together prove the reuse: a real sign-in would raise
    // the one and overwrite the other.
    const size_t before = cas_.Server().Requests().size();
    EXPECT_EQ(Await(API::SigninPasswordAsync("P0@Example.COM", kPassword, {})).RespCode, 200);
    EXPECT_EQ(cas_.Server().Requests().size(), before);
    EXPECT_EQ(Slot::Get()->displayName, "kept");
    // Another e-mail signs the held account out and signs in as the typed one.
    const auto other = Await(API::SigninPasswordAsync("p1@example.com", kPassword, {}));
    EXPECT_FALSE(other.Value.IsErr());
    EXPECT_EQ(Slot::Get()->email, "p1@example.com");
    ASSERT_TRUE(AuthenticationApi::User());
    EXPECT_EQ(AuthenticationApi::User()->Email, "p1@example.com");

    AuthenticationApi::Logout();
    const auto wrong = Await(API::SigninPasswordAsync("p1@example.com", "wrong", {}));
    // The account server did answer, so the status is 200 and the refusal sits in the value.
    EXPECT_EQ(wrong.RespCode, 200);
    EXPECT_TRUE(wrong.Value.IsErr());
    GoOffline();
    const size_t sentBefore = cas_.Server().Requests().size();
    // Nobody is signed in after the wrong password, so this gets past the reuse check and stops at
    // the connection check, before any request.
    const auto offline = Await(API::SigninPasswordAsync("p1@example.com", kPassword, {}));
    EXPECT_EQ(offline.RespCode, 10405);
    EXPECT_EQ(cas_.Server().Requests().size(), sentBefore);
}

TEST_F(SignInTest, PlayerInfoRefreshesALinkedRecordOnly) {
    NewRecord();
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    // This 401 comes from the client, since a guest's record is not linked.
    EXPECT_EQ(Await(API::FetchPlayerInfoAsync({})).RespCode, 401);
    EXPECT_TRUE(API::Session()) << "a guest is kept";
    EXPECT_EQ(Sent("/api/account/info"), 0u);

    API::RemoveSession();
    SignInAccountServer();
    ASSERT_EQ(Await(API::SignInAsync({})).RespCode, 200);
    // A local value that differs from the server's, so that "Player" below can have come from the
    // fetch alone.
    Slot::Get()->displayName = "local";
    const auto info = Await(API::FetchPlayerInfoAsync({}));
    EXPECT_EQ(info.RespCode, 200);
    ASSERT_TRUE(info.Value);
    EXPECT_EQ(info.Value->displayName, "Player");

    // The server no longer knows the session: it is removed with the account server's.
    Quendar::Online::LoginResp stale;
    stale.Token = "unknown";
    // Without the flag the fetch would answer 401 by itself, and the removal of the sessions would
    // never be tested.
    stale.PlayerInfo.IsLinked = true;
    // The held session has to go first, or SaveSession would ignore the stale one.
    API::ResetForTesting();
    API::SaveSession(stale);
    EXPECT_EQ(Await(API::FetchPlayerInfoAsync({})).RespCode, 401);
    EXPECT_FALSE(StoredSession());
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
}

TEST_F(SignInTest, SaveSessionKeepsAHeldSessionAndARecordOfAnotherVersionKeepsItsCounters) {
    NewRecord();
    Quendar::Online::LoginResp first;
    first.Token = "first";
    first.PlayerInfo.ID = "p-1";
    API::SaveSession(first);
    Quendar::Online::LoginResp second = first;
    second.Token = "second";
    second.PlayerInfo.ID = "p-2";
    API::SaveSession(second);
    EXPECT_EQ(API::Session()->Token, "first");
    // The second answer is dropped before its player is saved, so a session never ends up beside
    // another player's id.
    EXPECT_EQ(Slot::Get()->id, "p-1");

    // Any value other than Data::VERSION makes Initialize replace the record.
    Slot::Get()->Version = 0;
    Slot::Get()->iapCounter = {{"Account_priviledge_card_ad_free", 1}};
    Slot::Save();
    Restart();
    API::Initialize();
    EXPECT_EQ(Slot::Get()->Version, 1);
    // Everything but the counters starts afresh, the player id included, even though the session
    // for that player is restored.
    EXPECT_FALSE(Slot::Get()->id) << "a new record";
    EXPECT_EQ(Slot::Get()->iapCounter,
              (std::map<std::string, int32_t>{{"Account_priviledge_card_ad_free", 1}}));
    EXPECT_EQ(API::Session()->Token, "first") << "restored from the credentials";
}

TEST_F(SignInTest, PurchaseCountersCountPerLimitTypeAndSurviveARestart) {
    using Config::IAPLimitType;
    NewRecord();
    EXPECT_EQ(API::GetIAPCount(IAPLimitType::Account, "pack"), 0);
    API::IncreaseIAP(IAPLimitType::Account, "pack");
    API::IncreaseIAP(IAPLimitType::Account, "pack");
    API::IncreaseIAP(IAPLimitType::LimitedEvent, "pack");
    // A value without a name, so its key is built from the number: "7_pack".
    API::IncreaseIAP(static_cast<IAPLimitType>(7), "pack");
    EXPECT_EQ(API::GetIAPCount(IAPLimitType::Account, "pack"), 2);
    EXPECT_EQ(API::GetIAPCount(IAPLimitType::Account, "Pack"), 0) << "case-sensitive";
    // Four increases make three keys: the two for Account share one, and the same product under
    // another limit type is counted apart.
    EXPECT_EQ(Slot::Get()->iapCounter,
              (std::map<std::string, int32_t>{{"7_pack", 1}, {"Account_pack", 2}, {"LimitedEvent_pack", 1}}));
    // Clearing a key that is not there is allowed and leaves the other three alone.
    API::ClearIAP(IAPLimitType::Account, "absent");
    EXPECT_EQ(Slot::Get()->iapCounter.size(), 3u);
    API::ClearIAP(IAPLimitType::LimitedEvent, "pack");
    Restart();
    // Both results rest on the save made after each change: one kept its count through the
    // restart, the other stayed cleared.
    EXPECT_EQ(API::GetIAPCount(IAPLimitType::Account, "pack"), 2);
    EXPECT_EQ(API::GetIAPCount(IAPLimitType::LimitedEvent, "pack"), 0);
}

// Answers the client cannot trust: one that does not read stores nothing; a player without an id
// is kept as given.
TEST_F(SignInTest, AnUnreadableSignInAnswerStoresNothingAndAMissingIdIsKeptEmpty) {
    using Quendar::Online::Testing::Reply;
    NewRecord();
    // Two ways to fail, text that is not JSON and an empty body, each paired with the start of its
    // own error message.
    const std::vector<std::pair<const char*, const char*>> unreadable = {
        {"not json", "Failed to deserialize object: "}, {"", "Json string is null or empty"}};
    for (const auto& [body, message] : unreadable) {
        SCOPED_TRACE(body);
        game_.Server().Script("GET", "/api/login-as-guest",
                              Reply{200, {{"Content-Type", "application/json"}}, body}, 1);
        const auto answer = Await(API::SignInAsGuestAsync({}));
        // The scripted reply has status 200, so the 400 is the client's own verdict on the body.
        EXPECT_EQ(answer.RespCode, 400);
        // rfind from position 0 can match at the very start alone, so this tests a prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(answer.Error.Message.rfind(message, 0), 0u) << answer.Error.Message;
        EXPECT_FALSE(API::Session());
        EXPECT_FALSE(StoredSession());
        EXPECT_FALSE(Slot::Get()->id);
    }
    game_.Server().Script("GET", "/api/login-as-guest",
                          Reply{200,
                                {{"Content-Type", "application/json"}},
                                R"({"player":{"display_name":"Nameless","is_linked":false},"token":"t-1"})"},
                          1);
    ASSERT_EQ(Await(API::SignInAsGuestAsync({})).RespCode, 200);
    // The reply names no id, so the record gets a present but empty one, unlike the absent id
    // checked in the loop above.
    EXPECT_EQ(Slot::Get()->id, "");
    EXPECT_EQ(Slot::Get()->displayName, "Nameless");
    EXPECT_EQ(API::Session()->Token, "t-1");
}

}  // namespace
}  // namespace Game::RetentionLayer::Accounts
