/*
 * Checks how sends become statuses, both over real loopback sockets and by passing constructed
 * failures to CatchRespException and FromSocketException. The connected flag in NetworkStatus is
 * static and would carry over between tests, so the fixture resets it and runs one check before
 * each. Tests then steer it through reachability_, whose answer takes effect only when a check
 * reads it.
 */
#include "online/net/api_helper.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "online/net/network_status.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "online/testing/raw_listener.h"
#include "platform/json/fields.h"

namespace Quendar::Online {
namespace {

// Its member is unknown to the failure record, so a Pong body fails that strict read and leaves
// the error as status and reason phrase.
struct Pong {
    std::string pong;
};
RECORD_FIELDS(Pong, FIELD(pong))

using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpRequestState;
using platform::net::NetworkReachability;
using Testing::LoopbackServer;
using Testing::RawListener;
using Testing::Reply;

class ApiHelperTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The reset leaves the flag false; without the check that follows, SendSafeAsync would
        // answer 10405 before sending anything.
        NetworkStatus::ResetForTesting();
        Check();
    }
    // Copies the current answer of reachability_ into the connected flag. Setting reachability_
    // alone leaves the flag as it was.
    void Check() {
        auto task = NetworkStatus::CheckInternetConnectionAsync({});
        Run(task);
    }
    void GoOffline() {
        reachability_->Set(NetworkReachability::NotReachable);
        Check();
    }
    static std::shared_ptr<HttpRequest> Get(const std::string& url) {
        return std::make_shared<HttpRequest>(url, HttpMethod::Get);
    }
    // Runs the task to its end and takes its result. A test that expects a fault keeps the task
    // itself instead, so that it can look at the error.
    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }
};

// Every outcome over real sockets, one row each.
TEST_F(ApiHelperTest, MapsEveryOutcomeOfARealSend) {
    LoopbackServer server;
    LoopbackServer other;
    // The target of the 302 below. Its request count, checked at the end, shows whether the
    // redirect was followed.
    other.Route("GET", "/x", [](const Testing::ReceivedRequest&) { return Reply{200, {}, "{}"}; });
    const auto route = [&](const char* path, Reply reply) { server.Script("GET", path, std::move(reply)); };
    route("/ok", {200, {}, R"({"pong":"yes"})"});
    route("/204", {204, {}, ""});
    route("/500", {500, {}, R"({"code":7,"message":"m"})"});
    route("/500-third", {500, {}, R"({"code":7,"message":"m","extra":true})"});
    route("/500-text", {500, {}, "oven on fire"});
    route("/500-upper", {500, {}, R"({"CODE":7})"});
    // The last value holds the reply back until ReleaseHeld(), so the client's own time-out ends
    // the request.
    route("/held", {200, {}, "{}", 0, true});
    route("/302", {302, {{"Location", other.BaseUrl() + "/x"}}, ""});

    // `status` is expected in RespCode and `code` in Error.Code. They differ only where the body
    // was read as a failure record, as in the "500 record" row with 500 and 7.
    struct Case {
        std::string name;
        std::function<std::string()> url;  // may set things up
        int32_t status;
        int32_t code;
        std::function<bool(const std::string&)> message;
        bool typed = false;
        bool safe = true;
    };
    const auto is = [](std::string text) { return [text](const std::string& m) { return m == text; }; };
    // For rows whose text comes from the failure itself; only its presence is checked.
    const auto any = [](const std::string& m) { return !m.empty(); };
    ShortTimeOuts();  // the held, silent and unanswered rows wait for one
    RawListener silent(RawListener::Mode::Silent);
    RawListener closing(RawListener::Mode::CloseUnanswered);
    RawListener reset(RawListener::Mode::Reset);
    // The body "hot" is not JSON, so the message has to come from this answer's own reason phrase.
    RawListener reason(RawListener::Mode::Canned,
                       "HTTP/1.1 500 Oven On Fire\r\nContent-Length: 3\r\nConnection: close\r\n\r\nhot");
    const std::string base = server.BaseUrl();
    const std::string refused = "http://127.0.0.1:" + std::to_string(Testing::ClosedPort()) + "/x";
    // The typed 204 row comes back without raising, so its empty body was not read: 204 does not
    // pass IsSuccess. The held row must not carry the fixed "Request timed out", because the
    // request's state is matched first and keeps the failure's own text. The row closed unanswered
    // matches no time-out state and gets the fixed text from a later rule.
    const std::vector<Case> cases = {
        {"200 typed", [&] { return base + "/ok"; }, 200, 200, is("OK"), true},
        {"204 a failure", [&] { return base + "/204"; }, 204, 204, is("No Content"), true},
        {"500 record", [&] { return base + "/500"; }, 500, 7, is("m")},
        {"500 third member", [&] { return base + "/500-third"; }, 500, 500, is("Internal Server Error")},
        {"500 plain text", [&] { return base + "/500-text"; }, 500, 500, is("Internal Server Error")},
        {"500 names in any case", [&] { return base + "/500-upper"; }, 500, 7, is("")},
        {"custom reason", [&] { return reason.Url() + "/x"; }, 500, 500, is("Oven On Fire")},
        {"refused", [&] { return refused; }, 502, 502, any},
        {"held", [&] { return base + "/held"; }, 408, 408,
         [](const std::string& m) { return m != "Request timed out"; }},
        {"https silent", [&] { return silent.Url("https") + "/x"; }, 408, 408, any},
        {"closed unanswered", [&] { return closing.Url() + "/x"; }, 408, 408, is("Request timed out")},
        {"reset", [&] { return reset.Url() + "/x"; }, 400, 400, any},
        {"302 is the answer", [&] { return base + "/302"; }, 302, 302, is("Found")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed) {
            auto r = Await(ApiHelper::SendSafeAsync<Pong>(Get(c.url()), nullptr, {}));
            EXPECT_EQ(r.RespCode, c.status);
            EXPECT_EQ(r.Error.Code, c.code);
            EXPECT_TRUE(c.message(r.Error.Message)) << r.Error.Message;
            // A typed send that fails carries a default Pong, hence the empty string for the 204
            // row.
            EXPECT_EQ(r.Value.pong, c.status == 200 ? "yes" : "");
        } else {
            auto r = Await(ApiHelper::SendSafeAsync(Get(c.url()), {}));
            EXPECT_EQ(r.RespCode, c.status);
            EXPECT_EQ(r.Error.Code, c.code);
            EXPECT_TRUE(c.message(r.Error.Message)) << r.Error.Message;
        }
    }
    server.ReleaseHeld();
    // No request reached the redirect's target, so the 302 itself was handed back as the answer.
    EXPECT_EQ(other.RequestCount(), 0u);
}

// The results are dropped because the state left on the request is what matters here;
// CatchRespException reads it. A request that was delivered but not answered ends as
// ProcessingTimedOut. With https to a silent listener the handshake does not finish, so the time
// runs out while still connecting.
TEST_F(ApiHelperTest, TimeOutStatesSayWhichTimeRanOut) {
    ShortTimeOuts();
    LoopbackServer server;
    server.Script("GET", "/held", {200, {}, "{}", 0, true});
    RawListener silent(RawListener::Mode::Silent);
    auto held = Get(server.BaseUrl() + "/held");
    (void)Await(ApiHelper::SendAsync(held, {}));
    server.ReleaseHeld();
    EXPECT_EQ(held->State(), HttpRequestState::ProcessingTimedOut);
    auto handshake = Get(silent.Url("https") + "/x");
    (void)Await(ApiHelper::SendAsync(handshake, {}));
    EXPECT_EQ(handshake->State(), HttpRequestState::ConnectionTimedOut);
}

// Unlike 204, a 304 passes IsSuccess, so the typed send goes on to read the empty body. That read
// fails and its text is thrown, which faults the task instead of producing a Resp.
TEST_F(ApiHelperTest, A304WithAnEmptyBodyRaisesTheReadingError) {
    LoopbackServer server;
    server.Script("GET", "/304", {304, {}, ""});
    auto task = ApiHelper::SendSafeAsync<Pong>(Get(server.BaseUrl() + "/304"), nullptr, {});
    Run(task);
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    EXPECT_EQ(
        platform::DescribeException(task.Error()).find("Json string is null or empty") != std::string::npos,
        true)
        << platform::DescribeException(task.Error());
}

TEST_F(ApiHelperTest, OfflineSendsNothingAndFailuresCarryTheirMessage) {
    LoopbackServer server;
    server.Route("GET", "/ok", [](const Testing::ReceivedRequest&) { return Reply{}; });
    // Only the flag changes; the loopback server can still be reached. The count of 0 below
    // therefore shows that the sends stopped at the flag.
    GoOffline();
    auto safe = Await(ApiHelper::SendSafeAsync(Get(server.BaseUrl() + "/ok"), {}));
    EXPECT_EQ(safe.RespCode, 10405);
    EXPECT_EQ(safe.Error.Code, 10405);
    EXPECT_EQ(safe.Error.Message, "No internet connection");
    auto typed = Await(ApiHelper::SendSafeAsync<Pong>(Get(server.BaseUrl() + "/ok"), nullptr, {}));
    EXPECT_EQ(typed.RespCode, 10405);
    EXPECT_EQ(server.RequestCount(), 0u);

    // Sent anyway and refused: offline decides first, with the failure's own message.
    auto refused = Await(
        ApiHelper::SendAsync(Get("http://127.0.0.1:" + std::to_string(Testing::ClosedPort()) + "/x"), {}));
    EXPECT_EQ(refused.RespCode, 10405);
    EXPECT_EQ(refused.Error.Code, 10405);
    // The fixed text belongs to SendSafeAsync's early return; here the refused connection supplies
    // the message although the code is the same.
    EXPECT_NE(refused.Error.Message, "No internet connection");
    EXPECT_FALSE(refused.Error.Message.empty());
}

TEST_F(ApiHelperTest, ABrokenBodyAsksReachabilityOnceMore) {
    // The header promises 100 bytes and 5 arrive, so the answer breaks off after its status was
    // received.
    RawListener shortBody(RawListener::Mode::Canned,
                          "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nshort");
    // Taken after the check in SetUp, so the one extra query below is the check CatchRespException
    // makes for a broken answer.
    const int before = reachability_->Queries();
    auto online = Await(ApiHelper::SendSafeAsync(Get(shortBody.Url() + "/x"), {}));
    EXPECT_EQ(online.RespCode, 400);
    EXPECT_EQ(online.Error.Code, 400);
    EXPECT_EQ(reachability_->Queries(), before + 1);

    // Changes the answer at the next query. The send still starts with the flag online, and the
    // check after the break finds the device offline, which turns 400 into 10405.
    reachability_->SetAtQuery(1, NetworkReachability::NotReachable);
    auto offline = Await(ApiHelper::SendSafeAsync(Get(shortBody.Url() + "/x"), {}));
    EXPECT_EQ(offline.RespCode, 10405);
    EXPECT_EQ(offline.Error.Code, 10405);
    // The extra check writes the shared flag, so its finding outlasts the request that caused it.
    EXPECT_FALSE(NetworkStatus::IsConnectedToInternet());
}

// Cancellation has no status of its own. Its exception matches none of the mapped types and ends
// as kFailed with its own text, so a caller that must tell it apart has to ask the token.
TEST_F(ApiHelperTest, ACancelledSendIsAnOrdinaryFailure) {
    LoopbackServer server;
    server.Script("GET", "/held", {200, {}, "{}", 0, true});
    platform::CancellationTokenSource source;
    auto task = ApiHelper::SendSafeAsync(Get(server.BaseUrl() + "/held"), source.Token());
    // The reply is still being held at this point, so it cannot arrive ahead of the cancellation.
    source.Cancel();
    Run(task);
    const auto r = task.Result();
    EXPECT_EQ(r.RespCode, 400);
    EXPECT_EQ(r.Error.Code, 400);
    EXPECT_EQ(r.Error.Message, "The operation was canceled.");
    server.ReleaseHeld();
}

// The mapping rules on constructed failures, first match wins.
TEST_F(ApiHelperTest, CatchRespExceptionRules) {
    using platform::net::HttpClientError;
    using platform::net::HttpSocketError;
    using platform::net::HttpTimeoutError;
    // One row for each branch, numbered in the order the mapping tests them; `code` is expected in
    // both RespCode and Error.Code.
    struct Rule {
        const char* name;
        bool offline;
        HttpRequestState state;
        std::exception_ptr failure;
        int32_t code;
        std::string message;
    };
    // The generic parameter keeps each failure's exact type, which is what the mapping's handlers
    // select by.
    const auto E = [](auto e) { return std::make_exception_ptr(e); };
    // Some rows pair up to show precedence. The same 10061 error gives 10405 offline in row 1 and
    // 502 online in row 4. A time-out error keeps "slow" under a time-out state in row 2 but gets
    // the fixed text without one in row 5. In row 8 the inner 10051 decides over the status 200,
    // giving 10405 while the flag is online.
    const std::vector<Rule> rules = {
        {"1 offline", true, HttpRequestState::Error, E(HttpSocketError("refused", 10061)), 10405, "refused"},
        {"2 connection state", false, HttpRequestState::ConnectionTimedOut, E(HttpTimeoutError("slow")), 408,
         "slow"},
        {"3 processing state", false, HttpRequestState::ProcessingTimedOut, E(std::runtime_error("late")),
         408, "late"},
        {"4 socket error", false, HttpRequestState::Error, E(HttpSocketError("refused", 10061)), 502,
         "refused"},
        {"5 time-out error", false, HttpRequestState::Error, E(HttpTimeoutError("t")), 408,
         "Request timed out"},
        {"6 other", false, HttpRequestState::Aborted, E(platform::OperationCanceled()), 400,
         "The operation was canceled."},
        {"7 no answer", false, HttpRequestState::Error, E(HttpClientError("empty", 0)), 408,
         "Request timed out"},
        {"8 inner socket error", false, HttpRequestState::Error,
         E(HttpClientError("broke", 200, HttpSocketError("unreachable", 10051))), 10405, "unreachable"},
        {"9 status, online", false, HttpRequestState::Error, E(HttpClientError("partial", 200)), 400,
         "partial"},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // Set for every row, since row 1 would otherwise leave the later ones offline.
        reachability_->Set(rule.offline ? NetworkReachability::NotReachable
                                        : NetworkReachability::ViaLocalAreaNetwork);
        Check();
        // Never sent; it only carries the state that the mapping reads.
        HttpRequest request("http://127.0.0.1:1/x", HttpMethod::Get);
        request.SetState(rule.state);
        const auto r = Await(ApiHelper::CatchRespException(request, rule.failure));
        EXPECT_EQ(r.RespCode, rule.code);
        EXPECT_EQ(r.Error.Code, rule.code);
        EXPECT_EQ(r.Error.Message, rule.message);
    }
    // Rule 9 when the fresh check finds the device offline.
    reachability_->SetAtQuery(1, NetworkReachability::NotReachable);
    // The last row left the flag online and this request has no time-out state, so the mapping
    // gets as far as its own check, which now answers offline.
    HttpRequest request("http://127.0.0.1:1/x", HttpMethod::Get);
    const auto r =
        Await(ApiHelper::CatchRespException(request, std::make_exception_ptr(HttpClientError("p", 200))));
    EXPECT_EQ(r.RespCode, 10405);
    EXPECT_EQ(r.Error.Message, "p");
}

TEST(ApiHelper, FromSocketExceptionByCode) {
    // 10054 and 10060 have no case of their own and take the default, 400.
    const std::pair<int32_t, int32_t> table[] = {{10050, 10405}, {10051, 10405}, {10052, 10405},
                                                 {10054, 400},   {10061, 502},   {10060, 400}};
    for (const auto& [socket, code] : table) {
        const auto r = ApiHelper::FromSocketException(platform::net::HttpSocketError("m", socket));
        EXPECT_EQ(r.RespCode, code) << socket;
        EXPECT_EQ(r.Error.Code, code) << socket;
        EXPECT_EQ(r.Error.Message, "m");
        // The typed overload passes through the plain one's code and error and adds a default
        // value.
        EXPECT_EQ(ApiHelper::FromSocketException<Pong>(platform::net::HttpSocketError("m", socket)).RespCode,
                  code);
    }
}

TEST(ApiHelper, RequestTimeAndPayload) {
    HttpRequest request("https://a.invalid/x", HttpMethod::Post);
    EXPECT_EQ(ApiHelper::GetRequestTime(request), 0);
    request.AddTimingEvent("Queued", 1);
    request.AddTimingEvent("Finished in", 12.5);
    // A second entry of the same name, to show that the first one is used.
    request.AddTimingEvent("Finished in", 99);
    EXPECT_EQ(ApiHelper::GetRequestTime(request), 12.5);
    ApiHelper::SetPayload(request, Pong{"p"});
    ASSERT_TRUE(request.UploadStream());
    // The stream supplies its own headers through this callback, so the content type comes from
    // the payload and not from the caller.
    request.UploadStream()->Prepare([&](std::string_view n, std::string_view v) { request.SetHeader(n, v); });
    EXPECT_EQ(request.Headers().Get("content-type"), "application/json; charset=utf-8");
    // Length() has to be right before anything is read, as it sizes the buffer.
    std::string body(static_cast<size_t>(request.UploadStream()->Length()), '\0');
    request.UploadStream()->Read(reinterpret_cast<uint8_t*>(body.data()), 0, static_cast<int>(body.size()));
    EXPECT_EQ(body, R"({"pong":"p"})");
}

}  // namespace
}  // namespace Quendar::Online
