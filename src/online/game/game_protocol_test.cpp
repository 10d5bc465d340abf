/*
 * Runs the client's route table, request helper and account sign-in against two loopback servers,
 * then checks both ends: the request as the game server recorded it, and the status or body that
 * came back. The fixture resets the client's static state around each test, points it at the
 * servers and switches the data home to a temporary folder. A guest sign-in writes its session
 * token into the shared route table, so later requests carry it until another guest sign-in
 * replaces it. The order of calls inside a test therefore matters, since a log-out or deletion
 * changes what the following requests are answered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utilities/gzip_helper.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_game_server.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/prefs/credentials_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace Quendar::Online {
namespace {

using platform::net::FormBody;
using platform::net::HttpRequestPtr;
using Testing::LoopbackAccountServer;
using Testing::LoopbackGameServer;
using Testing::ReceivedRequest;

// Given both to the loopback game server and to GClient::Initialize. The two must agree, because
// the server answers 400 to a request with another client id.
constexpr const char* kClientId = "clawrun-test";
constexpr const char* kPassword = "s3cret-Pa55word";

// A small snapshot in the form the save sends it, and the load body the server must build of it.
constexpr const char* kSnapshot =
    R"({"user_id":"u1","iap":"{\"pack\":2}","inventory":{"version":3,"currencies":[10,20],"stamina":[5,1],)"
    R"("experiences":[1,2,3,4],"progressions":[[1,2,3,4,5,6]],"gacha":[[[1,2,3],[4]]],"caches":[0,1],)"
    R"("timeTrackers":{"daily":"2026-12-28T10:00:00Z"}},"player":{"campaign_run":{"day":2},)"
    R"("shops":{"items":[1]}},"update_time":"2026-12-28T10:00:00Z"})";
// Arrays and objects one level inside the inventory and player come back as JSON text, not as
// JSON: currencies [10,20] turns into the string "[10,20]". The plain number version stays a
// number, and iap, already a string, is passed on as it is. timeTrackers is renamed to
// time_trackers, and user_id and update_time are left out. The comparison is by exact text, so the
// order of the keys counts too.
constexpr const char* kLoadData =
    R"({"iap":"{\"pack\":2}","inventory":{"version":3,"currencies":"[10,20]","stamina":"[5,1]",)"
    R"("experiences":"[1,2,3,4]","progressions":"[[1,2,3,4,5,6]]","gacha":"[[[1,2,3],[4]]]","caches":"[0,1]",)"
    R"("time_trackers":"{\"daily\":\"2026-12-28T10:00:00Z\"}"},"player":{"campaign_run":"{\"day\":2}",)"
    R"("shops":"{\"items\":[1]}"}})";

// Holds the two servers and the helpers the tests share. Client state is static, so it is reset
// both before and after a test; otherwise a session token or stored credentials could reach the
// next one.
class GameProtocolTest : public Testing::OnlineFixture {
public:
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        // Run to its end before the client is set up, so that no test begins with the connection
        // check still under way.
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        home_ = std::make_unique<platform::testing::TempFolder>();
        // Copied into a string because the pointer getenv returns may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome_ = old;
        ::setenv("CLAWRUN_DATA_HOME", home_->Path().c_str(), 1);
        // Comes last: the resets above would undo it, and the data home must already be the
        // temporary folder when the client starts.
        GClient::Initialize({cas_.BaseUrl(), game_.BaseUrl(), kClientId});
    }
    void TearDown() override {
        GClient::ResetForTesting();
        AuthenticationApi::ResetForTesting();
        platform::CredentialsStore::ResetForTesting();
        // An empty oldHome_ means the variable was not set before the test, so it is removed
        // again, not set to an empty string.
        if (oldHome_)
            ::setenv("CLAWRUN_DATA_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("CLAWRUN_DATA_HOME");
        // Deleted only after the variable points elsewhere, so CLAWRUN_DATA_HOME does not name a
        // folder that is gone.
        home_.reset();
        OnlineFixture::TearDown();
    }

    // Drives the task to its end on the fixture and then takes the result. A test that expects the
    // task itself to fail calls Run directly and looks at the task instead.
    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }
    // Gives back the status alone. A token in the answer is dropped, so signing in through Send
    // leaves the route table's session as it was.
    int32_t Send(HttpRequestPtr request) {
        return Await(ApiHelper::SendSafeAsync(std::move(request), {})).RespCode;
    }
    // Returns a copy of the newest request the game server recorded. At least one must have been
    // sent, as back() on an empty list is undefined.
    ReceivedRequest Last() { return game_.Server().Requests().back(); }

    // Registers the account before logging in to it, and returns the account token. That token is
    // separate from the game session and travels in QUENDAR_TOKEN_HEADER, which tests set request
    // by request.
    std::string SignInToAccounts() {
        cas_.AddAccount("player@example.com", std::string(kPassword));
        EXPECT_FALSE(
            Await(AuthenticationApi::LoginPasswordAsync("player@example.com", kPassword, {})).IsErr());
        return AuthenticationApi::Session()->Token;
    }
    // The payload is gzip data as base64 text, sent as one JSON string; the server has to parse,
    // decode and inflate it, in that order.
    HttpRequestPtr GuestRequest(const std::string& snapshot) {
        auto request = GClient::Game()[GameRouteType::LoginAsGuest];
        ApiHelper::SetPayload(*request, Core::GzipHelper::CompressToString(snapshot));
        return request;
    }
    // A new guest; its session becomes the table's.
    LoginResp SignInAsGuest(const std::string& snapshot = kSnapshot) {
        auto answer = Await(ApiHelper::SendSafeAsync<LoginResp>(GuestRequest(snapshot), nullptr, {}));
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(answer.RespCode, 200);
        GClient::Game().WithHeaders("X-Session-Token", answer.Value.Token);
        return answer.Value;
    }
    // Fields are added in the order given, which lets a test compare the encoded body as exact
    // text.
    HttpRequestPtr WithForm(GameRouteType route, std::vector<std::pair<std::string, std::string>> fields) {
        auto request = GClient::Game()[route];
        auto form = std::make_shared<FormBody>();
        for (const auto& [name, value] : fields) form->AddField(name, value);
        request->SetUploadStream(form);
        return request;
    }

    // Declared before game_, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the pointer stays valid for the game server's whole life.
    LoopbackAccountServer cas_;
    LoopbackGameServer game_{kClientId, &cas_};
    std::unique_ptr<platform::testing::TempFolder> home_;
    std::optional<std::string> oldHome_;
};

// Walks the routes with one guest whose state builds up from row to row, then checks what the
// server kept. The order of the rows is part of the test: link comes before login so that the
// account already owns this guest, and logout is last because it ends the session the other rows
// need.
TEST_F(GameProtocolTest, EveryRouteAsTheGameServerReceivesItAndAnswersIt) {
    // Created before the first sign-in, so that the token check at the end covers the console
    // output of the whole exchange.
    platform::ConsoleCapture console;
    const std::string casToken = SignInToAccounts();
    // Before a session: no session header, and the player routes are refused.
    EXPECT_EQ(Send(GClient::Game()[GameRouteType::Ping]), 200);
    EXPECT_FALSE(Last().Headers.Get("X-Session-Token").has_value());
    // Ping above passes without a session, while load is refused, so the 401 comes from the
    // missing session and not from the client headers.
    EXPECT_EQ(Send(GClient::Game()[GameRouteType::Load]), 401);
    EXPECT_FALSE(Last().Headers.Get("X-Session-Token").has_value());

    const LoginResp guest = SignInAsGuest();
    EXPECT_FALSE(guest.PlayerInfo.IsLinked);
    EXPECT_EQ(game_.FindPlayer(guest.PlayerInfo.ID)->snapshot.value_or(""), kSnapshot);  // inflated

    auto withCas = [&](GameRouteType route) {
        auto request = GClient::Game()[route];
        request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, casToken);
        return request;
    };
    // The body names the player by id, and the server accepts it whatever the session: its row
    // expects 200 for the unknown session as well.
    auto backup = [&] {
        auto request = GClient::Game()[GameRouteType::Backup];
        ApiHelper::SetPayload(*request,
                              BackupOperations::BackupRequest{guest.PlayerInfo.ID, "tx-1",
                                                              Core::GzipHelper::CompressToString(kSnapshot)});
        return request;
    };
    auto login = [&] {
        auto request = withCas(GameRouteType::Login);
        ApiHelper::SetPayload(*request, Core::GzipHelper::CompressToString(kSnapshot));
        return request;
    };

    // One route with the request to build and what the server should see. build is a function
    // because it is called twice per row, giving the second send a fresh request to alter. The
    // char pointers into form and json rely on those strings outliving the rows.
    struct Row {
        const char* name;
        std::function<HttpRequestPtr()> build;
        const char* method;
        const char* path;
        const char* contentType;
        std::string body;  // as the server decoded it ("" for none)
        int valid;
        int unauthenticated;  // the same request with a session the server does not know
    };
    const std::string form = "application/x-www-form-urlencoded";
    const std::string json = "application/json; charset=utf-8";
    // The conflict row asks with a time in 2099, later than the save made a few rows above, so the
    // server finds no newer save and answers 200. Its expected path leaves out the query.
    const std::vector<Row> rows = {
        {"ping", [&] { return GClient::Game()[GameRouteType::Ping]; }, "GET", "/api/ping", "application/json",
         "", 200, 200},
        {"player info", [&] { return GClient::Game()[GameRouteType::PlayerInfo]; }, "GET",
         "/api/account/info", "application/json", "", 200, 401},
        {"display name",
         [&] {
             return WithForm(GameRouteType::SetDisplayName, {{"name", "Claw Hero"}});
         },
         "PATCH", "/api/account/set-display-name", form.c_str(), "name=Claw+Hero", 200, 401},
        {"report",
         [&] {
             return WithForm(GameRouteType::SendReport, {{"email", "a@b.c"},
                                                         {"description", "stuck"},
                                                         {"logs", ""},
                                                         {"mode", "Campaign"},
                                                         {"game_data", "H4sI"}});
         },
         "POST", "/api/report-bug", form.c_str(),
         "email=a%40b.c&description=stuck&logs=&mode=Campaign&game_data=H4sI", 200, 401},
        {"suggestion",
         [&] {
             return WithForm(GameRouteType::SendSuggestion,
                             {{"email", "a@b.c"}, {"description", "more claws"}});
         },
         "POST", "/api/suggestion", form.c_str(), "email=a%40b.c&description=more+claws", 200, 401},
        {"save",
         [&] {
             return WithForm(GameRouteType::Save, {{"data", kSnapshot}});
         },
         "PATCH", "/api/save", form.c_str(), "", 200, 401},
        {"load", [&] { return GClient::Game()[GameRouteType::Load]; }, "GET", "/api/load", "application/json",
         "", 200, 401},
        {"conflict",
         [&] {
             return GClient::Game().ToRequest(GameRouteType::CheckConflict,
                                              R"(update_time="2099-01-01T00:00:00Z")");
         },
         "GET", "/api/save/check-conflict", "application/json", "", 200, 401},
        {"backup", backup, "POST", "/api/backup", json.c_str(), "", 200, 200},
        {"link", [&] { return withCas(GameRouteType::LinkGuest); }, "PATCH", "/api/account/link",
         "application/json", "", 200, 401},
        {"login", login, "POST", "/api/login", json.c_str(), "", 200, 401},
        {"mails", [&] { return withCas(GameRouteType::FetchMails); }, "GET", "/api/mails", "application/json",
         "", 200, 401},
        {"logout", [&] { return GClient::Game()[GameRouteType::Logout]; }, "DELETE", "/api/account/logout",
         "application/json", "", 200, 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Send(row.build()), row.valid);
        const ReceivedRequest got = Last();
        EXPECT_EQ(got.Method, row.method);
        EXPECT_EQ(got.Path, row.path);
        EXPECT_EQ(got.Headers.Get("Content-Type").value_or(""), row.contentType);
        EXPECT_EQ(got.Headers.Get("User-Agent").value_or(""), "Zvk-Agent");
        EXPECT_EQ(got.Headers.Get("X-Client-Id").value_or(""), kClientId);
        EXPECT_EQ(got.Headers.Get("X-Client-Version").value_or(""), "70");
        // Holds for the login row and those after it too: the login's new token is discarded by
        // Send, so the guest's stays in use.
        EXPECT_EQ(got.Headers.Get("X-Session-Token").value_or(""), guest.Token);
        // Rows with an empty body skip this check. That includes save, backup and login, which do
        // send one.
        if (!row.body.empty()) {
            EXPECT_EQ(got.Body, row.body);
        }
        auto stranger = row.build();
        stranger->SetHeader("X-Session-Token", "unknown");
        // These two routes go by the account token, so an unknown session alone would not get them
        // refused. Link keeps its valid account token and is still refused, because it also needs
        // the guest's session.
        if (std::string(row.name) == "login" || std::string(row.name) == "mails")
            stranger->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, "unknown");
        if (std::string(row.name) != "logout") {
            EXPECT_EQ(Send(stranger), row.unauthenticated);
        }
    }
    // What the server kept of it.
    EXPECT_EQ(game_.Reports().size(), 1u);
    EXPECT_EQ(game_.Suggestions().at(0).at("description"), "more claws");
    // The backup was accepted twice, once per session, under the same transaction id, yet "tx-1"
    // is listed once.
    EXPECT_EQ(game_.BackupTransactions(), std::vector<std::string>{"tx-1"});
    const auto linked = game_.PlayerOfAccount(*cas_.ValidateToken(casToken));
    // ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->id, guest.PlayerInfo.ID);
    EXPECT_EQ(linked->displayName, "Claw Hero");
    EXPECT_EQ(game_.SessionCount(guest.PlayerInfo.ID), 0u);  // logged out
    // After the log-out the last token set is still sent, and refused.
    EXPECT_EQ(Send(GClient::Game()[GameRouteType::Load]), 401);
    EXPECT_EQ(Last().Headers.Get("X-Session-Token").value_or(""), guest.Token);
    for (const auto& entry : console.Entries()) {
        EXPECT_EQ(entry.text.find(guest.Token), std::string::npos);
        EXPECT_EQ(entry.text.find(casToken), std::string::npos);
    }
}

// Follows a snapshot through its two ways in, compressed at sign-in and as a form field on save,
// and back out through load, then checks how the save time decides a conflict.
TEST_F(GameProtocolTest, SnapshotsArriveIntactAndLoadAsTheGoldenLoadBody) {
    const LoginResp guest = SignInAsGuest();
    // The guest sign-in's GET body reaches the server and inflates to the snapshot.
    const ReceivedRequest signIn = game_.Server().RequestsTo("/api/login-as-guest").at(0);
    EXPECT_EQ(signIn.Method, "GET");
    EXPECT_EQ(LoopbackGameServer::Inflate(nlohmann::json::parse(signIn.Body).get<std::string>()).value_or(""),
              kSnapshot);

    // Characters that form encoding must escape to survive. An unescaped & would end the field
    // early, a bare + would arrive as a space, and the literal %20 must not be decoded into one.
    // The text outside ASCII checks the UTF-8 bytes.
    const std::string tricky = R"({"user_id":"a&b=c+d%20e","player":{"mails":{"t":"Grüße, 🐾 100%"}}})";
    EXPECT_EQ(Send(WithForm(GameRouteType::Save, {{"data", tricky}})), 200);
    EXPECT_EQ(game_.FindPlayer(guest.PlayerInfo.ID)->snapshot.value_or(""), tricky);

    EXPECT_EQ(Send(WithForm(GameRouteType::Save, {{"data", kSnapshot}})), 200);
    auto loaded = Await(ApiHelper::SendSafeAsync(GClient::Game()[GameRouteType::Load], {}));
    ASSERT_EQ(loaded.RespCode, 200);
    EXPECT_EQ(loaded.Value->DataAsText, kLoadData);

    // No conflict against the time of this save; a later save by another device conflicts.
    const std::string now =
        (Core::DateTime::UtcNow() + Core::TickSpan(1 * Core::DateTime::kTicksPerSecond)).ToString();
    EXPECT_EQ(Send(GClient::Game().ToRequest(GameRouteType::CheckConflict, "update_time=\"" + now + "\"")),
              200);
    EXPECT_EQ(Last().Path, "/api/save/check-conflict");
    // Stores a save 60 seconds ahead, while now is only one second ahead, so the server's save is
    // the newer one and the same question gets 409. The quotes are sent as %22 this time, and the
    // server must read the date in either form.
    game_.StoreSave(guest.PlayerInfo.ID, kSnapshot,
                    Core::DateTime::UtcNow() + Core::TickSpan(60 * Core::DateTime::kTicksPerSecond));
    EXPECT_EQ(Send(GClient::Game().ToRequest(GameRouteType::CheckConflict, "update_time=%22" + now + "%22")),
              409);
}

TEST_F(GameProtocolTest, MalformedRequestsAreRefusedAndNothingOfThemIsKept) {
    const LoginResp guest = SignInAsGuest();
    // A request the server must refuse and the status it should give: 415 when the kind of body is
    // wrong, 400 when the kind is right but the content or a header is not.
    struct Case {
        const char* name;
        std::function<HttpRequestPtr()> build;
        int status;
    };
    const std::vector<Case> cases = {
        {"bad base64",
         [&] {
             auto r = GClient::Game()[GameRouteType::LoginAsGuest];
             ApiHelper::SetPayload(*r, std::string("not base64!"));
             return r;
         },
         400},
        {"not gzip",
         [&] {
             auto r = GClient::Game()[GameRouteType::LoginAsGuest];
             // Valid base64 ("AQID") whose bytes do not start with the gzip signature 1f 8b, so
             // decoding works and inflating fails. The case before it fails one step earlier.
             ApiHelper::SetPayload(*r, Core::GzipHelper::ToBase64(std::vector<uint8_t>{1, 2, 3}));
             return r;
         },
         400},
        {"no body on a JSON route", [&] { return GClient::Game()[GameRouteType::LoginAsGuest]; }, 415},
        {"JSON where a form goes",
         [&] {
             auto r = GClient::Game()[GameRouteType::Save];
             ApiHelper::SetPayload(*r, std::string(kSnapshot));
             return r;
         },
         415},
        {"save data that is no JSON",
         [&] {
             return WithForm(GameRouteType::Save, {{"data", "{broken"}});
         },
         400},
        {"wrong client",
         [&] {
             // Ping needs no session, so the changed header is what gets this request refused.
             // SetHeader replaces the table's value for this one request.
             auto r = GClient::Game()[GameRouteType::Ping];
             r->SetHeader("X-Client-Id", "someone-else");
             return r;
         },
         400},
        {"no numeric version",
         [&] {
             auto r = GClient::Game()[GameRouteType::Ping];
             r->SetHeader("X-Client-Version", "seventy");
             return r;
         },
         400},
        {"conflict without a date",
         [&] { return GClient::Game().ToRequest(GameRouteType::CheckConflict, "update_time=soon"); }, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send(c.build()), c.status);
    }
    EXPECT_EQ(game_.FindPlayer(guest.PlayerInfo.ID)->snapshot.value_or(""), kSnapshot);
    // The snapshot from the sign-in does not count as a save, so savedAt stays empty unless one of
    // the refused save requests got through.
    EXPECT_EQ(game_.FindPlayer(guest.PlayerInfo.ID)->savedAt, std::nullopt);
    // A route without a route: the table's error.
    EXPECT_THROW((void)GClient::Game()[static_cast<GameRouteType>(12)], Core::Exception);
}

// An account owns one player: repeated logins return it, and a different guest cannot be linked to
// it. The later parts cover deletion, queued mail and an answer that cannot be parsed.
TEST_F(GameProtocolTest, SignInKeepsTheAccountsPlayerAndLinkingASecondGuestConflicts) {
    const std::string casToken = SignInToAccounts();
    auto login = [&] {
        auto request = GClient::Game()[GameRouteType::Login];
        request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, casToken);
        ApiHelper::SetPayload(*request, Core::GzipHelper::CompressToString(kSnapshot));
        return Await(ApiHelper::SendSafeAsync<LoginResp>(request, nullptr, {}));
    };
    const auto first = login();
    const auto second = login();
    ASSERT_EQ(first.RespCode, 200);
    EXPECT_EQ(first.Value.PlayerInfo.ID, second.Value.PlayerInfo.ID);
    EXPECT_TRUE(first.Value.PlayerInfo.IsLinked);
    // Same player, but a new session token for each login.
    EXPECT_NE(first.Value.Token, second.Value.Token);
    EXPECT_FALSE(first.Value.RefreshToken.empty());

    // The first login already gave the account a player, so linking this new guest must fail with
    // 409 and not replace that player.
    SignInAsGuest();
    auto link = GClient::Game()[GameRouteType::LinkGuest];
    link->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, casToken);
    EXPECT_EQ(Send(link), 409);

    // Deleting the account ends its sessions and the player.
    const LoginResp doomed = SignInAsGuest();
    EXPECT_EQ(Send(GClient::Game()[GameRouteType::DeleteAccount]), 200);
    EXPECT_FALSE(game_.FindPlayer(doomed.PlayerInfo.ID));
    EXPECT_EQ(Send(GClient::Game()[GameRouteType::PlayerInfo]), 401);

    // The account's queued mails, as one JSON array.
    game_.QueueMail(*cas_.ValidateToken(casToken), R"({"id":1})");
    // Queued second and expected second in the array, so the order of arrival is kept.
    game_.QueueMail(*cas_.ValidateToken(casToken), R"({"id":2})");
    auto mails = GClient::Game()[GameRouteType::FetchMails];
    mails->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, casToken);
    // The table still carries the deleted guest's session here; the account token is enough to
    // fetch the mails.
    auto fetched = Await(ApiHelper::SendSafeAsync(mails, {}));
    ASSERT_EQ(fetched.RespCode, 200);
    EXPECT_EQ(fetched.Value->DataAsText, R"([{"id":1},{"id":2}])");

    // An unreadable success body raises.
    game_.Server().Script("GET", "/api/account/info", Testing::Reply{200, {}, "not json"});
    // The scripted 200 replaces the 401 this ended session would get, so the failure can come only
    // from reading the body as PlayerInfo. Run is used without Await because the faulted task is
    // itself what is checked.
    auto info = ApiHelper::SendSafeAsync<PlayerInfo>(GClient::Game()[GameRouteType::PlayerInfo], nullptr, {});
    Run(info);
    EXPECT_TRUE(info.IsFaulted());
    info.MarkObserved();
}

}  // namespace
}  // namespace Quendar::Online
