/*
 * Runs the static account client against a loopback account server and checks what each call
 * returns and what it leaves behind: the held session, its stored copy, the user, the provider's
 * identity and the console. The client and the credentials store are process-wide, so the fixture
 * resets both around each test and points the data home at a temporary folder before the client
 * starts. A test creates a task, runs the loop until it ends and then reads its result, which
 * rethrows a failure. Scripted replies stand in for the server's own answers for a set number of
 * requests, and the recorded requests show what was really sent.
 */
#include "online/cas/authentication_api.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/net/network_status.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/net/http_errors.h"
#include "platform/net/http_settings.h"
#include "platform/prefs/credentials_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace Quendar::Online {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::CredentialsStore;
using Testing::LoopbackAccountServer;
using Testing::ReceivedRequest;
using Testing::Reply;

// Spelled out here instead of taken from the client's constant, so a changed key in the client
// leaves Stored() empty and fails the tests; sessions saved under the old key would be lost the
// same way.
constexpr const char* kSessionKey = "Quendar-Session";
// SecretsStayInTheCredentialsFile searches files and messages for this text, so it must stay
// distinctive enough not to turn up by chance.
constexpr const char* kPassword = "s3cret-Pa55word";

// The token is pasted in unescaped, so it must hold no quote or backslash. One time ends in Z and
// the other has a +02:00 offset, so both forms must be readable for a sign-in to succeed.
std::string SessionBody(const std::string& token, int64_t userId = 41) {
    return R"({"user_id": )" + std::to_string(userId) + R"(, "active": true, "token": ")" + token +
           R"(", "issued_at": "2026-12-28T10:00:00.250Z", "expires_at": "2027-01-27T12:00:00.250+02:00"})";
}
// The e-mail differs from the ones the scripted rows sign in with, which shows that the user comes
// from this reply and not from what was typed.
const char* kUserBody = R"({"id": 41, "email": "scripted@example.com", "user_name": "scripted"})";

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        // Copied into a string before setenv runs, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not a copy: the name must outlive the object, as a string literal does.
    const char* name_;
    // Empty when the variable was not set, which differs from a variable set to an empty text.
    std::optional<std::string> old_;
};

// The mask drops the file-type bits, so a regular file readable and writable by its owner alone
// gives exactly 0600. A failed stat fails the test and gives 0, since the struct starts zeroed.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Every test: its own data home (so its own credentials file), the monitor online, and the
// client initialised on a fresh loopback account server.
class AuthenticationApiTest : public Testing::OnlineFixture {
public:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The check must have finished before a test makes a call: while the status is offline,
        // the client answers without sending and the server would see no requests.
        NetworkStatus::ResetForTesting();
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
        Fresh();
    }
    // The client and the store are reset while the server and the folder still exist, and the
    // variable is restored before the folder it names is deleted.
    void TearDown() override {
        AuthenticationApi::ResetForTesting();
        CredentialsStore::ResetForTesting();
        server_.reset();
        env_.reset();
        home_.reset();
        OnlineFixture::TearDown();
    }

    // A new data home and server, the client initialised on them.
    void Fresh() {
        // Table tests call this once per row, so it first takes down whatever the previous row
        // left.
        AuthenticationApi::ResetForTesting();
        CredentialsStore::ResetForTesting();
        server_.reset();
        // Dropped before the new one is made. Otherwise the new object would set the new folder,
        // and the assignment would then destroy the old object, whose destructor puts back the
        // earlier value and loses the new folder.
        env_.reset();
        home_ = std::make_unique<platform::testing::TempFolder>();
        env_ = std::make_unique<EnvVar>("CLAWRUN_DATA_HOME", home_->Path().string());
        server_ = std::make_unique<LoopbackAccountServer>();
        // Comes last: it looks for a stored session, so the data home must already be the new one,
        // and Config() reads the address of the running server.
        AuthenticationApi::Initialize(Config());
    }
    ServerConfiguration::Config Config() const {
        return {server_->BaseUrl(), "http://127.0.0.1:1", "client"};
    }
    // Unlike Fresh, this keeps the folder, the variable and the server, so the credentials file
    // and the server's accounts survive and only what the client held in memory is lost.
    void Restart() {
        AuthenticationApi::Dispose();
        AuthenticationApi::ResetForTesting();
        CredentialsStore::ResetForTesting();
        AuthenticationApi::Initialize(Config());
    }

    // Result() rethrows the task's failure, so a call that is expected to throw goes through
    // Raised instead.
    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }
    void Await(platform::Task<> task) {
        Run(task);
        // There is no value to return, but without this call a failed task would pass unnoticed.
        task.Result();
    }
    // The failure the task ended with, empty when it succeeded.
    template <class T>
    std::string Raised(platform::Task<T> task) {
        Run(task);
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // Asks the store and not the client, so a test can tell the saved copy from the session in
    // memory.
    static std::optional<std::string> Stored() { return CredentialsStore::Shared().Get(kSessionKey); }
    Testing::LoopbackServer& Http() { return server_->Server(); }
    // Everything received since the server started, as "GET /path", in order of arrival; a caller
    // that wants one step's requests must cut off the earlier ones.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& r : server_->Server().Requests()) paths.push_back(r.Method + " " + r.Path);
        return paths;
    }
    // Leaves two requests on the server, the sign-in and the user fetch. The ASSERT returns from
    // this helper only, so after a failure the calling test still goes on.
    void SignIn(const std::string& email) {
        server_->AddAccount(email, kPassword);
        ASSERT_FALSE(Await(AuthenticationApi::LoginPasswordAsync(email, kPassword, {})).IsErr());
    }

    // Members are destroyed in reverse order, so even without TearDown the server goes first, then
    // the variable, then the folder.
    std::unique_ptr<platform::testing::TempFolder> home_;
    std::unique_ptr<EnvVar> env_;
    std::unique_ptr<LoopbackAccountServer> server_;
};

// One exchange per row, from a fresh client: what the call returns, and what it leaves behind.
TEST_F(AuthenticationApiTest, ExchangesTakeTheSessionOnlyWhereTheyShould) {
    // The common shape of both calls' results. A sign-in returns no status, so its code stays 0.
    struct Outcome {
        int32_t code = 0;
        bool isErr = false;
        int32_t error = 0;
        Core::ErrorResponse response;
    };
    struct Row {
        std::string name;
        // Runs after Fresh and before the counts are taken, so its own requests and session belong
        // to the starting state and not to the outcome.
        std::function<void(AuthenticationApiTest&)> arrange;
        std::function<Outcome(AuthenticationApiTest&)> act;
        Outcome expected;
        bool signedIn;
        // Empty both when there is no user and when the user has no e-mail.
        std::optional<std::string> userEmail;
        // What the password provider holds afterwards; registration leaves it empty, a successful
        // sign-in sets it.
        std::string identity;
        std::vector<std::string> requests;  // after arrange
        std::string token;                  // of the held session, when not the server's own
    };
    // The e-mail is captured by value because the returned function runs long after this call. The
    // error appears both beside the value and inside it, and the two codes must agree.
    const auto registration = [](const std::string& email) {
        return [email](AuthenticationApiTest& t) {
            auto r = t.Await(AuthenticationApi::RegisterAsync(email, kPassword, {}));
            EXPECT_EQ(r.Error.Code, r.Value.ErrorResponse().Code);
            return Outcome{r.RespCode, r.Value.IsErr(), static_cast<int32_t>(r.Value.Error), r.Error};
        };
    };
    const auto signIn = [](const std::string& email, const std::string& password) {
        return [email, password](AuthenticationApiTest& t) {
            auto r = t.Await(AuthenticationApi::LoginPasswordAsync(email, password, {}));
            return Outcome{0, r.IsErr(), static_cast<int32_t>(r.Error), r.ErrorResponse()};
        };
    };
    // The reply serves one request; after that the server answers for itself again.
    const auto script = [](const char* method, const char* path, Reply reply) {
        return [=](AuthenticationApiTest& t) { t.Http().Script(method, path, reply, 1); };
    };
    // Runs a and then b, so one row can script two routes.
    const auto both = [](auto a, auto b) {
        return [=](AuthenticationApiTest& t) {
            a(t);
            b(t);
        };
    };
    const auto nothing = [](AuthenticationApiTest&) {};
    const std::string reg = "POST /api/register", login = "POST /api/login/password",
                      info = "GET /api/account/user-info";
    // The user-info request appears exactly in the rows where the call took a session. The
    // mixed-case row shows where each text comes from: the identity keeps the spelling that was
    // typed, while the user's e-mail is the server's lower-case one. The unreadable replies are
    // errors despite their 200, with error 0 and an empty response, because there was no session
    // to read.
    const std::vector<Row> rows = {
        {"registration 200",
         nothing,
         registration("new@example.com"),
         {200, false, 0, {}},
         true,
         "new@example.com",
         "",
         {reg, info}},
        {"registration 201 stores nothing",
         script("POST", "/api/register", {201, {}, SessionBody("t-201")}),
         registration("new@example.com"),
         {201, false, 0, {}},
         false,
         std::nullopt,
         "",
         {reg}},
        {"registration 409",
         [](AuthenticationApiTest& t) { t.server_->AddAccount("Taken@Example.com", "x"); },
         registration("taken@example.com"),
         {409, true, 1, {1, "The e-mail address is already taken."}},
         false,
         std::nullopt,
         "",
         {reg}},
        {"registration 200 unreadable",
         script("POST", "/api/register", {200, {}, "<html/>"}),
         registration("new@example.com"),
         {200, true, 0, {}},
         false,
         std::nullopt,
         "",
         {reg}},
        {"sign-in 200 in mixed case",
         [](AuthenticationApiTest& t) { t.server_->AddAccount("mixed@example.com", kPassword); },
         signIn("Mixed@Example.COM", kPassword),
         {0, false, 0, {}},
         true,
         "mixed@example.com",
         "Mixed@Example.COM",
         {login, info}},
        {"sign-in 201 signs in",
         both(script("POST", "/api/login/password", {201, {}, SessionBody("t-201")}),
              script("GET", "/api/account/user-info", {200, {}, kUserBody})),
         signIn("a@example.com", kPassword),
         {0, false, 0, {}},
         true,
         "scripted@example.com",
         "a@example.com",
         {login, info},
         "t-201"},
        {"sign-in 401 over a held session",
         [](AuthenticationApiTest& t) { t.SignIn("held@example.com"); },
         signIn("held@example.com", "wrong"),
         {0, true, 2, {2, "The e-mail address or the password is incorrect."}},
         true,
         "held@example.com",
         "held@example.com",
         {login}},
        {"sign-in without a password set",
         [](AuthenticationApiTest& t) { t.server_->AddAccount("oauth@example.com", std::nullopt); },
         signIn("oauth@example.com", kPassword),
         {0, true, 3, {3, "The account has no password."}},
         false,
         std::nullopt,
         "",
         {login}},
        // An empty object is a readable session (all defaults): nothing checks it.
        {"sign-in 200 with {}",
         both(script("POST", "/api/login/password", {200, {}, "{}"}),
              script("GET", "/api/account/user-info", {200, {}, kUserBody})),
         signIn("a@example.com", kPassword),
         {0, false, 0, {}},
         true,
         "scripted@example.com",
         "a@example.com",
         {login, info},
         ""},
        {"sign-in 200 unreadable",
         script("POST", "/api/login/password", {200, {}, "not json"}),
         signIn("a@example.com", kPassword),
         {0, true, 0, {}},
         false,
         std::nullopt,
         "",
         {login}},
        {"user fetch 500 without a message",
         both(script("POST", "/api/login/password", {200, {}, SessionBody("t-500")}),
              script("GET", "/api/account/user-info", {500, {}, ""})),
         signIn("a@example.com", kPassword),
         {0, false, 0, {}},
         true,
         std::nullopt,
         "a@example.com",
         {login, info},
         "t-500"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The client's state is static, so without this a session taken in one row would still be
        // held in the next.
        Fresh();
        // Starts after Fresh, so nothing written during start-up is counted.
        ConsoleCapture console;
        row.arrange(*this);
        // For the refused sign-in over a held session, arrange has already sent a sign-in and a
        // user fetch, so this is 2 and the row's own list holds just the refused request.
        const auto before = Http().RequestCount();
        const auto storedBefore = Stored();
        // A copy, not a reference: Session() returns the client's own variable, and a reference
        // would follow whatever the call stores there.
        const auto sessionBefore = AuthenticationApi::Session();
        const Outcome got = row.act(*this);
        // 0 marks the sign-in rows, which have no status to compare.
        if (row.expected.code != 0) {
            EXPECT_EQ(got.code, row.expected.code);
        }
        EXPECT_EQ(got.isErr, row.expected.isErr);
        EXPECT_EQ(got.error, row.expected.error);
        EXPECT_EQ(got.response.Code, row.expected.response.Code);
        EXPECT_EQ(got.response.Message, row.expected.response.Message);
        EXPECT_EQ(AuthenticationApi::IsSignedIn(), row.signedIn);
        const auto& session = AuthenticationApi::Session();
        if (row.signedIn && got.isErr) {
            // A refused sign-in leaves the held session and its stored copy as they were.
            EXPECT_EQ(session, sessionBefore);
            EXPECT_EQ(Stored(), storedBefore);
        } else if (row.signedIn) {
            ASSERT_TRUE(session);
            // An empty token in a row normally means the server issued it, so the server is asked
            // whether it is valid. In the {} row the session's token really is empty; the row's
            // name tells the two apart, so it must keep that ending.
            if (row.token.empty() && !row.name.ends_with("{}")) {
                EXPECT_TRUE(server_->ValidateToken(session->Token));
            } else {
                EXPECT_EQ(session->Token, row.token);
            }
            ASSERT_TRUE(Stored());
            ASSERT_TRUE(ReadSession(*Stored()));
            // Reads the stored text back and compares whole sessions, so a field lost in writing
            // or reading shows up here.
            EXPECT_EQ(*ReadSession(*Stored()), *session);
        } else {
            EXPECT_FALSE(Stored());
        }
        EXPECT_EQ(AuthenticationApi::User() ? AuthenticationApi::User()->Email : std::nullopt, row.userEmail);
        EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), row.identity);
        std::vector<std::string> seen = Paths();
        // Cuts off the requests arrange made, which leaves those of the call under test.
        seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(seen, row.requests);
        // Only a failed user fetch writes to the console.
        const bool userFailed = row.name.starts_with("user fetch");
        EXPECT_EQ(console.Count(ConsoleLevel::Error), userFailed ? 1u : 0u);
    }
}

// The requests as the server received them: bodies byte for byte, the content types, and the
// session header on the login-methods, user-information and user-name routes only.
TEST_F(AuthenticationApiTest, RequestsCarryTheirBodiesAndHeaders) {
    const auto registered = Await(AuthenticationApi::RegisterAsync("first@example.com", kPassword, {}));
    ASSERT_EQ(registered.RespCode, 200);
    // Copied, because the next sign-in replaces the session it belongs to.
    const std::string token = AuthenticationApi::Session()->Token;
    EXPECT_EQ(token.size(), 64u);
    // The server numbers accounts in order of creation: the registered one is 1 and this one is 2,
    // the number looked up at the end.
    server_->AddAccount("second@example.com", kPassword);
    ASSERT_FALSE(Await(AuthenticationApi::LoginPasswordAsync("second@example.com", kPassword, {})).IsErr());
    const std::string second = AuthenticationApi::Session()->Token;
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    EXPECT_EQ(Await(AuthenticationApi::SetUsername("ann", {})).RespCode, 200);

    // Requests without a body carry the bare type, those with a body add the charset.
    const std::string json = "application/json", body = "application/json; charset=utf-8";
    struct Seen {
        std::string path;
        std::string contentType;
        // Empty means the header must be absent. The sign-in row has it empty although a session
        // is held at that moment.
        std::optional<std::string> sessionHeader;
        std::string body;
    };
    // Seven requests from four calls: registration, sign-in and the login-methods fetch each cause
    // a user fetch as well, and the user-name change sends one request. Each user fetch after a
    // sign-in already carries the new token, so the session must be taken before the user is asked
    // for.
    const std::vector<Seen> expected = {
        {"/api/register", body, std::nullopt,
         R"({"platform":"android","email":"first@example.com","password":")" + std::string(kPassword) +
             "\"}"},
        {"/api/account/user-info", json, token, ""},
        {"/api/login/password", body, std::nullopt,
         R"({"platform":"android","identifier":"second@example.com","password":")" + std::string(kPassword) +
             "\"}"},
        {"/api/account/user-info", json, second, ""},
        {"/api/security/login-methods", json, second, ""},
        {"/api/account/user-info", json, second, ""},
        {"/api/account/username", body, second, R"({"username":"ann"})"},
    };
    const std::vector<ReceivedRequest> received = Http().Requests();
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(received[i].Path, expected[i].path);
        EXPECT_EQ(received[i].Headers.Get("Content-Type"),
                  std::optional<std::string>(expected[i].contentType));
        EXPECT_EQ(received[i].Headers.Get("X-Quendar-Session-Token"), expected[i].sessionHeader);
        EXPECT_EQ(received[i].Body, expected[i].body);
    }
    // The user name changed on the server; the local user keeps the one it was fetched with.
    EXPECT_EQ(server_->FindAccount(2)->userName, std::optional<std::string>("ann"));
    EXPECT_FALSE(AuthenticationApi::User()->UserName);
}

TEST_F(AuthenticationApiTest, UserNameChangesComeBackAsTheServerAnswered) {
    SignIn("ann@example.com");
    server_->AddAccount("bob@example.com", "x", "bob");
    // The wait counts from a successful change, so it first matters after the second case.
    server_->SetUsernameCooldown(std::chrono::hours(1));
    struct Case {
        std::string name;
        // When empty, the server answers from its own state.
        std::optional<Reply> scripted;
        int32_t code;
        int32_t error;
        Core::ErrorResponse response;
    };
    // The order matters, as each case builds on the server's state. The first reply is scripted
    // and changes nothing, so the second can still set the name to ann. Repeating ann and asking
    // for the taken Bob, which matches bob regardless of case, get their own errors even during
    // the wait; cid is the first to be refused for it. The last body is not JSON, so the status
    // comes through but the error is 0 and the message empty.
    const std::vector<Case> cases = {
        {"ann", Reply{429, {}, R"({"error": "UsernameUpdateTooSoon", "msg": ""})"}, 429, 429, {429, ""}},
        {"ann", std::nullopt, 200, 0, Core::ErrorResponse::None},
        {"ann", std::nullopt, 400, 400, {400, "The user name is unchanged."}},
        {"Bob", std::nullopt, 409, 409, {409, "The user name is already taken."}},
        {"cid", std::nullopt, 429, 429, {429, "The user name was changed too recently."}},
        {"cid", Reply{500, {}, "down"}, 500, 0, {0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        if (c.scripted) Http().Script("PATCH", "/api/account/username", *c.scripted, 1);
        const auto reply = Await(AuthenticationApi::SetUsername(c.name, {}));
        EXPECT_EQ(reply.RespCode, c.code);
        EXPECT_EQ(static_cast<int32_t>(reply.Value.Error), c.error);
        EXPECT_EQ(reply.Error.Code, c.response.Code);
        EXPECT_EQ(reply.Error.Message, c.response.Message);
        // On success the value equals a default one, with neither an error nor a response left in
        // it.
        if (c.code == 200) {
            EXPECT_EQ(reply.Value, CasErr<AccountError>{});
        }
    }
    // The refusals that followed the one successful change left the name alone.
    EXPECT_EQ(server_->FindAccount(1)->userName, std::optional<std::string>("ann"));
}

TEST_F(AuthenticationApiTest, LoginMethodsFillTheIdentityOrFailTheWholeReply) {
    SignIn("ann@example.com");
    // The number of uses must match the calls that follow, or a later call would get this body, or
    // the server's own answer, by surprise.
    const auto methods = [&](const std::string& body, int times) {
        Http().Script("GET", "/api/security/login-methods", {200, {}, body}, times);
    };
    methods(R"({"methods": [{"type": "password", "email": "one@example.com"},
                            {"type": "oauth", "provider": "apple-sign-in", "user_id": "a", "email": "x@icloud.com"},
                            {"type": "password", "email": "two@example.com"}],
                "available_methods": [{"type": "password", "email": "three@example.com"}]})",
            2);
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    // The password items in "methods" are one and then two, so two wins. The sign-in through a
    // provider is passed over, and three is ignored because it stands in the other list.
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "two@example.com");
    const auto direct = Await(AuthenticationApi::GetLoginMethodAsync({}));
    EXPECT_EQ(direct.RespCode, 200);
    ASSERT_TRUE(direct.Value.Methods);
    EXPECT_EQ(direct.Value.Methods->size(), 3u);

    // With no password item to take an e-mail from, the identity stays as it was.
    methods(R"({"methods": []})", 1);
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "two@example.com");

    // The first item is readable and would change the identity, but the unknown second one fails
    // the whole reply, so nothing is taken from it.
    methods(R"({"methods": [{"type": "password", "email": "new@example.com"}, {"type": "passkey"}]})", 2);
    EXPECT_EQ(Raised(AuthenticationApi::GetLoginMethodAsync({})),
              "Failed to deserialize object: Unknown type");
    EXPECT_EQ(Raised(AuthenticationApi::FetchLoginMethodsAsync({})),
              "Failed to deserialize object: Unknown type");
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "two@example.com");

    // The real server lists the account's password; a failed reply fills nothing.
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "ann@example.com");
    Http().Script("GET", "/api/security/login-methods", {401, {}, R"({"error": "Unauthorized"})"}, 1);
    // Differs from the account's own e-mail, so a fill from the failed reply would be noticed.
    AuthenticationApi::Provider().SetIdentify("kept@example.com");
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "kept@example.com");
}

TEST_F(AuthenticationApiTest, UserFetchAndProviders) {
    // Right after start-up the password provider has no identity; other kinds do not exist.
    EXPECT_EQ(AuthenticationApi::GetProvider(LoginMethodType::Password),
              (ProviderData{LoginMethodType::Password, ""}));
    for (auto type : {LoginMethodType::Google, LoginMethodType::AppleId, LoginMethodType::Guest}) {
        try {
            // Throws from the call itself and not through a task, hence the plain try block.
            AuthenticationApi::GetProvider(type);
            ADD_FAILURE() << "no failure";
        } catch (const Core::Exception& e) {
            EXPECT_EQ(e.Kind(), Core::ExceptionKind::ArgumentOutOfRange);
            EXPECT_NE(std::string(e.what()).find("'type'"), std::string::npos) << e.what();
        }
    }
    // The calls that need a session say so instead of sending without one.
    EXPECT_NE(Raised(AuthenticationApi::GetUserAsync({})), "");
    // The failure comes before anything is sent, and start-up alone sends this server nothing.
    EXPECT_EQ(Http().RequestCount(), 0u);

    SignIn("ann@example.com");
    const auto user = Await(AuthenticationApi::GetUserAsync({}));
    ASSERT_FALSE(user.IsErr());
    EXPECT_EQ(user.Value.ID, 1);
    EXPECT_EQ(user.Value.Email, std::optional<std::string>("ann@example.com"));
    // Only exactly 200 gives the user; the reply's message, empty or not, is the error.
    for (const auto& [reply, message] :
         std::vector<std::pair<Reply, std::string>>{{{201, {}, kUserBody}, "Created"},
                                                    {{404, {}, R"({"code": 4, "message": "gone"})"}, "gone"},
                                                    {{404, {}, R"({"code": 4})"}, ""},
                                                    {{500, {}, ""}, "Internal Server Error"}}) {
        Http().Script("GET", "/api/account/user-info", reply, 1);
        const auto failed = Await(AuthenticationApi::GetUserAsync({}));
        ASSERT_TRUE(failed.IsErr()) << reply.Status;
        // The two 404 replies carry an error object, so its message is used even when it is
        // missing and therefore empty. The 201 and the bodiless 500 give the status's reason
        // phrase instead; the 201 is an error although its body is a readable user.
        EXPECT_EQ(*failed.Message, message) << reply.Status;
    }
    // Offline, the safe sender answers without sending.
    reachability_->Set(platform::net::NetworkReachability::NotReachable);
    // The client goes by the last finished check, so the changed reachability has no effect until
    // this one has run.
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
    const auto before = Http().RequestCount();
    const auto offline = Await(AuthenticationApi::GetUserAsync({}));
    EXPECT_EQ(*offline.Message, "No internet connection");
    // Offline, this call reports through its response code, while GetUserAsync puts a message in
    // its result; neither throws.
    EXPECT_EQ(Await(AuthenticationApi::GetLoginMethodAsync({})).RespCode, 10405);
    EXPECT_EQ(Http().RequestCount(), before);
}

TEST_F(AuthenticationApiTest, TheSessionOutlivesARestartUntilLogout) {
    SignIn("ann@example.com");
    const QuendarSession held = *AuthenticationApi::Session();
    Restart();
    ASSERT_TRUE(AuthenticationApi::IsSignedIn());
    EXPECT_EQ(*AuthenticationApi::Session(), held);
    // Only the session is stored, so after a restart the client is signed in without a user until
    // the next fetch brings one.
    EXPECT_FALSE(AuthenticationApi::User());
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    EXPECT_EQ(AuthenticationApi::User()->Email, std::optional<std::string>("ann@example.com"));

    // A later sign-in replaces the session and its stored copy.
    server_->AddAccount("bob@example.com", kPassword);
    ASSERT_FALSE(Await(AuthenticationApi::LoginPasswordAsync("bob@example.com", kPassword, {})).IsErr());
    EXPECT_NE(AuthenticationApi::Session()->Token, held.Token);
    EXPECT_EQ(*ReadSession(*Stored()), *AuthenticationApi::Session());

    const auto requests = Http().RequestCount();
    // Planted by hand so that there is something under this key for Logout to delete.
    CredentialsStore::Shared().Set("X-Quendar-Session-Token", "stray");
    AuthenticationApi::Logout();
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_FALSE(AuthenticationApi::User());
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(CredentialsStore::Shared().Has("X-Quendar-Session-Token"));
    EXPECT_EQ(Http().RequestCount(), requests);
    // The provider and its identity stay.
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "bob@example.com");
    // Signed out, it still deletes both keys.
    CredentialsStore::Shared().Set(kSessionKey, ToStoredJson(held));
    CredentialsStore::Shared().Set("X-Quendar-Session-Token", "stray");
    AuthenticationApi::Logout();
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(CredentialsStore::Shared().Has("X-Quendar-Session-Token"));
    // A session left in the store would be restored here, so this confirms the deletion through
    // the client as well.
    Restart();
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
}

// Two sign-ins at once: each takes its session when its reply arrives, so the later reply wins.
TEST_F(AuthenticationApiTest, OfOverlappingSignInsTheLastReplyWins) {
    // The held request waits for the other one, so it gets more than the usual 300 ms.
    platform::net::HttpSettings::ForHost("*", {0.2, 10, 120});
    // The final true holds the reply back until ReleaseHeld. Scripts for a route are used in
    // order, so whichever request arrives first gets this one.
    Http().Script("POST", "/api/login/password", {200, {}, SessionBody("t-first"), 0, true}, 1);
    Http().Script("POST", "/api/login/password", {200, {}, SessionBody("t-second")}, 1);
    // Two uses, one for the user fetch of each sign-in.
    Http().Script("GET", "/api/account/user-info", {200, {}, kUserBody}, 2);
    auto first = AuthenticationApi::LoginPasswordAsync("first@example.com", kPassword, {});
    // The held reply must go to the first request: the second is sent once it has arrived.
    while (Http().RequestCount() == 0) {
        // The step moves the client's request forward and the yield gives the server's thread a
        // chance to receive it.
        Loop().Step(1.0 / 60.0);
        std::this_thread::yield();
    }
    auto second = AuthenticationApi::LoginPasswordAsync("second@example.com", kPassword, {});
    // Finishes completely, stored copy included, while the first sign-in still waits.
    Run(second);
    EXPECT_EQ(AuthenticationApi::Session()->Token, "t-second");
    Http().ReleaseHeld();
    Run(first);
    EXPECT_FALSE(first.Result().IsErr());
    EXPECT_EQ(AuthenticationApi::Session()->Token, "t-first");
    EXPECT_EQ(ReadSession(*Stored())->Token, "t-first");
    // The first call was made earlier but its identity stands, so the identity too is set when the
    // reply arrives and not when the call is made.
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "first@example.com");
}

TEST_F(AuthenticationApiTest, AStoredTextThatIsNoSessionSignsOutQuietly) {
    // A JSON null, a broken object, a bare number, and an object whose token is readable but whose
    // time is not; the last shows that a session is restored whole or not at all.
    for (const std::string text : {"null", "{", "42", R"({"Token": "leak-me-not", "IssuedAt": "soon"})"}) {
        SCOPED_TRACE(text);
        // Set before Restart, because the stored text is read when the client starts.
        CredentialsStore::Shared().Set(kSessionKey, text);
        ConsoleCapture console;
        Restart();
        EXPECT_FALSE(AuthenticationApi::IsSignedIn());
        EXPECT_FALSE(Stored());
        ASSERT_EQ(console.Entries().size(), 1u);
        const auto entry = console.Entries().front();
        EXPECT_EQ(entry.level, ConsoleLevel::Warning);
        // The warning may not repeat the stored text, not even as a lone brace. The pieces of the
        // last text are searched for separately, since a message could quote one value without the
        // rest.
        EXPECT_EQ(entry.text.find(text), std::string::npos);
        EXPECT_EQ(entry.text.find("leak-me-not"), std::string::npos);
        EXPECT_EQ(entry.text.find("soon"), std::string::npos);
    }
}

// The token and the password stay in the credentials file: no console entry, no failure's text
// and no other file of the data home holds either.
TEST_F(AuthenticationApiTest, SecretsStayInTheCredentialsFile) {
    ConsoleCapture console;
    std::vector<std::string> failures;
    ASSERT_EQ(Await(AuthenticationApi::RegisterAsync("ann@example.com", kPassword, {})).RespCode, 200);
    // Copied so that it can still be searched for after the next sign-in has replaced it.
    const std::string token = AuthenticationApi::Session()->Token;
    Await(AuthenticationApi::FetchLoginMethodsAsync({}));
    // Makes the coming user fetch fail, which puts an error on the console; the count further down
    // confirms that the search has an entry to look through.
    Http().Script("GET", "/api/account/user-info", {500, {}, ""}, 1);
    ASSERT_FALSE(Await(AuthenticationApi::LoginPasswordAsync("ann@example.com", kPassword, {})).IsErr());
    const std::string later = AuthenticationApi::Session()->Token;
    EXPECT_TRUE(
        Await(AuthenticationApi::LoginPasswordAsync("ann@example.com", "wrong-" + std::string(kPassword), {}))
            .IsErr());
    EXPECT_EQ(console.Count(ConsoleLevel::Error), 1u);
    // From here on requests fail in transfer and throw, which gives failure texts to search. The
    // refused sign-in above kept the session, so SetUsername has one to send.
    server_->Stop();
    failures.push_back(Raised(AuthenticationApi::LoginPasswordAsync("ann@example.com", kPassword, {})));
    failures.push_back(Raised(AuthenticationApi::SetUsername("ann", {})));

    const auto file = CredentialsStore::Shared().File();
    // The owner alone may read or write the file, and the folder around it is closed to others as
    // well.
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    // Finding the current token as plain text shows that the searches below would notice one in
    // another file.
    EXPECT_NE(platform::testing::ReadBytes(file).find(later), std::string::npos);
    for (const auto& secret : {token, later, std::string(kPassword)}) {
        for (const auto& entry : console.Entries())
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        for (const auto& failure : failures) {
            EXPECT_FALSE(failure.empty());
            EXPECT_EQ(failure.find(secret), std::string::npos) << failure;
        }
        for (const auto& p : std::filesystem::recursive_directory_iterator(home_->Path())) {
            // The credentials file is the one place where the token belongs, so it is left out of
            // the search.
            if (!p.is_regular_file() || p.path() == file) continue;
            EXPECT_EQ(platform::testing::ReadBytes(p.path()).find(secret), std::string::npos) << p.path();
        }
    }
    // The loop passed over this file, so the password needs its own check: it is not stored here
    // either.
    EXPECT_EQ(platform::testing::ReadBytes(file).find(kPassword), std::string::npos);
}

TEST_F(AuthenticationApiTest, AStoppedServerFailsTheTransferAndStoresNothing) {
    server_->Stop();
    // Kept as a task instead of going through Raised, because the type of the exception matters
    // here and not just its text.
    auto task = AuthenticationApi::RegisterAsync("ann@example.com", kPassword, {});
    Run(task);
    try {
        task.Result();
        ADD_FAILURE() << "no failure";
    } catch (const platform::net::HttpSocketError& e) {
        EXPECT_EQ(e.SocketErrorCode(), 10061);
    } catch (...) {
        // Any other exception is reported with its description and does not escape from the test.
        ADD_FAILURE() << platform::DescribeException(std::current_exception());
    }
    EXPECT_FALSE(AuthenticationApi::IsSignedIn());
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Raised(AuthenticationApi::LoginPasswordAsync("ann@example.com", kPassword, {})).empty(), false);
    // A sign-in that got no reply leaves the provider's identity untouched.
    EXPECT_EQ(AuthenticationApi::Provider().GetIdentify(), "");
    EXPECT_FALSE(Stored());
}

}  // namespace
}  // namespace Quendar::Online
