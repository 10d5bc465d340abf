/*
 * Drives the account server over HTTP on loopback and checks status codes, error names and reply
 * bodies. Send turns a method, path, body and optional token into one request, runs it and returns
 * the reply. The single test signs up an account, then uses its token through a table of good and
 * bad requests, so the steps depend on each other: the table leaves a user name that later checks
 * read, and the revocation comes last because it ends the token.
 */
#include "online/testing/loopback_account_server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/testing/online_fixture.h"
#include "platform/net/http_client.h"

namespace Quendar::Online::Testing {
namespace {

using namespace platform::net;
using Json = nlohmann::json;

// GoogleTest builds a new fixture object for each test, so a test starts with a server that has no
// accounts. The check for user id 1 relies on that.
class LoopbackAccountServerTest : public OnlineFixture {
protected:
    // Sends one request and returns its reply; the path is appended to the base URL and so must
    // start with a slash. The content type goes out even without a body, and a missing token
    // leaves the session header out altogether, which differs from sending an unknown one.
    std::shared_ptr<HttpResponse> Send(const std::string& method, const std::string& path,
                                       const std::string& body,
                                       const std::string& contentType = "application/json",
                                       const std::optional<std::string>& token = std::nullopt) {
        // A method other than "GET" or "PATCH" goes out as POST, so a new verb in the table needs
        // a branch here first.
        const HttpMethod m = method == "GET"     ? HttpMethod::Get
                             : method == "PATCH" ? HttpMethod::Patch
                                                 : HttpMethod::Post;
        auto request = std::make_shared<HttpRequest>(server_.BaseUrl() + path, m);
        request->SetHeader("Content-Type", contentType);
        if (token) request->SetHeader("X-Quendar-Session-Token", *token);
        // An empty string sets no upload stream at all; "{}" still counts as a body.
        if (!body.empty()) {
            auto form = std::make_shared<RawBody>(body);
            request->SetUploadStream(form);
        }
        auto task = HttpClient::SendAsync(request);
        Run(task);
        return task.Result();
    }
    // A body sent as it stands.
    class RawBody final : public IUploadStream {
    public:
        explicit RawBody(std::string text) : text_(std::move(text)) {}
        // Rewinds, so that a body prepared again is read from its first byte. It sets no headers,
        // which leaves the content type to Send.
        void Prepare(const HeaderSetter&) override { position_ = 0; }
        int64_t Length() const override { return static_cast<int64_t>(text_.size()); }
        // Copies at most count bytes and returns how many, 0 once the text is used up. A 5-byte
        // text read with a count of 4 gives 4, 1, then 0. position_ never passes the size, so the
        // subtraction cannot wrap; count must not be negative.
        int Read(uint8_t* buffer, int offset, int count) override {
            const size_t n = std::min(text_.size() - position_, static_cast<size_t>(count));
            std::copy_n(text_.data() + position_, n, buffer + offset);
            position_ += n;
            return static_cast<int>(n);
        }

    private:
        std::string text_;
        size_t position_ = 0;
    };

    LoopbackAccountServer server_;
};

TEST_F(LoopbackAccountServerTest, AnswersItsRoutesAndRefusesBadRequests) {
    // The mixed case is deliberate: later rows repeat the address in other cases, and the
    // login-methods check expects this spelling back.
    const std::string signUp = R"({"platform": "android", "email": "Ann@Example.com", "password": "pw"})";
    auto registered = Send("POST", "/api/register", signUp);
    // Stops the test here on failure, as everything below needs the token from this reply.
    ASSERT_EQ(registered->StatusCode, 200) << registered->DataAsText;
    const Json session = Json::parse(registered->DataAsText);
    const std::string token = session["token"];
    // 32 random bytes at two hex digits each make 64 characters.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(session["user_id"], 1);
    EXPECT_EQ(session["active"], true);
    // The time differs on each run, so only the length is compared with a sample in milliseconds,
    // 24 characters.
    EXPECT_EQ(session["issued_at"].get<std::string>().size(), std::string("2026-12-28T10:00:00.123Z").size());
    EXPECT_TRUE(session["expires_at"].get<std::string>().ends_with("+02:00"));
    // The token received over HTTP must also be known to the server object in this process.
    EXPECT_EQ(server_.ValidateToken(token), std::optional<int64_t>(1));
    EXPECT_FALSE(server_.ValidateToken("nope"));

    struct Case {
        std::string method, path, body, contentType;
        std::optional<std::string> token;
        int status;
        std::string error;  // "error" of the failure body; "" for none
    };
    const std::string json = "application/json";
    // Rows run in order against the same server. The sign-in row that succeeds opens another
    // session, yet later rows still use the first token, so a new sign-in must not end older ones.
    // A wrong password and an unknown address expect the same error name. The 404 rows carry a
    // valid token, so a failed session check cannot explain their result.
    const std::vector<Case> cases = {
        {"GET", "/api/ping", "", json, std::nullopt, 200, ""},
        {"POST", "/api/register", signUp, json, std::nullopt, 409, "EmailAlreadyTaken"},
        {"POST", "/api/register", R"({"platform": "android", "email": "ann@example.COM", "password": "x"})",
         json, std::nullopt, 409, "EmailAlreadyTaken"},
        {"POST", "/api/register", signUp, "text/plain", std::nullopt, 400, ""},
        {"POST", "/api/register", "[1]", json, std::nullopt, 400, ""},
        {"POST", "/api/register", R"({"platform": "amiga", "email": "b@c.d", "password": "x"})", json,
         std::nullopt, 400, ""},
        {"POST", "/api/login/password",
         R"({"platform": "android", "identifier": "ANN@example.com", "password": "pw"})", json, std::nullopt,
         200, ""},
        {"POST", "/api/login/password",
         R"({"platform": "android", "identifier": "ann@example.com", "password": "no"})", json, std::nullopt,
         401, "EmailOrPasswordIncorrect"},
        {"POST", "/api/login/password",
         R"({"platform": "android", "identifier": "who@example.com", "password": "pw"})", json, std::nullopt,
         401, "EmailOrPasswordIncorrect"},
        {"POST", "/api/login/password",
         R"({"platform": "android", "email": "ann@example.com", "password": "pw"})", json, std::nullopt, 400,
         ""},
        {"GET", "/api/security/login-methods", "", json, std::nullopt, 401, "Unauthorized"},
        {"GET", "/api/security/login-methods", "", json, "f00d", 401, "Unauthorized"},
        {"GET", "/api/security/login-methods", "", json, token, 200, ""},
        {"GET", "/api/account/user-info", "", json, token, 200, ""},
        {"PATCH", "/api/account/username", R"({"username": 5})", json, token, 400, ""},
        {"PATCH", "/api/account/username", R"({"username": "ann"})", json, token, 200, ""},
        {"POST", "/api/create-flow", "{}", json, token, 404, ""},
        {"PATCH", "/api/update-flow", "{}", json, token, 404, ""},
        {"POST", "/api/me", "{}", json, token, 404, ""},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the assertions in the loop share the same
        // source lines.
        SCOPED_TRACE(c.method + " " + c.path + " " + c.body);
        const auto reply = Send(c.method, c.path, c.body, c.contentType, c.token);
        EXPECT_EQ(reply->StatusCode, c.status) << reply->DataAsText;
        // For a 400 the table fixes no text; it is enough that "msg" is present and not empty.
        if (c.status == 400) {
            const Json body = Json::parse(reply->DataAsText);
            EXPECT_FALSE(body["msg"].get<std::string>().empty());
        }
        if (!c.error.empty()) {
            EXPECT_EQ(Json::parse(reply->DataAsText)["error"], c.error);
        }
    }

    // The table checked only the status of these two routes; here they are asked again for their
    // contents.
    const Json methods = Json::parse(Send("GET", "/api/security/login-methods", "", json, token)->DataAsText);
    EXPECT_EQ(methods["methods"], Json::parse(R"([{"type": "password", "email": "Ann@Example.com"}])"));
    const Json user = Json::parse(Send("GET", "/api/account/user-info", "", json, token)->DataAsText);
    EXPECT_EQ(user["id"], 1);
    // Set by the PATCH row of the table, the one with "ann".
    EXPECT_EQ(user["user_name"], "ann");
    EXPECT_EQ(user["email_verified"], false);

    // Registration over HTTP is not used here, because the account must exist without a password
    // to reach this error.
    server_.AddAccount("nopass@example.com", std::nullopt);
    const auto noPassword =
        Send("POST", "/api/login/password",
             R"({"platform": "web", "identifier": "nopass@example.com", "password": "x"})");
    EXPECT_EQ(noPassword->StatusCode, 401);
    EXPECT_EQ(Json::parse(noPassword->DataAsText)["error"], "AccountPasswordNotSet");

    // Checked both in the process and over HTTP; the same token answered 200 just above.
    server_.RevokeAll();
    EXPECT_FALSE(server_.ValidateToken(token));
    EXPECT_EQ(Send("GET", "/api/account/user-info", "", json, token)->StatusCode, 401);
}

}  // namespace
}  // namespace Quendar::Online::Testing
