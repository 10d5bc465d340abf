/*
 * Checks HttpClient over real sockets, from both ends: what the client reports and what the server
 * saw. LoopbackServer plays the well-behaved HTTP(S) server, while RawListener supplies resets,
 * silence and hand-written answers. A request becomes a task that the fixture's Run or StepUntil
 * drives to its end, and the tests then look at the response, the exception type and the request's
 * state.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "online/testing/raw_listener.h"
#include "online/testing/test_certificates.h"
#include "platform/net/http_errors.h"

namespace Quendar::Online::Testing {
namespace {

using namespace platform::net;

// Adds the two helpers the tests share: Send turns a faulted task into a null response plus an
// exception, and As sorts that exception by type.
class HttpClientTest : public OnlineFixture {
protected:
    // Sends and waits; the failure, if any, comes back as the exception.
    std::shared_ptr<HttpResponse> Send(const HttpRequestPtr& request, std::exception_ptr* error = nullptr,
                                       platform::CancellationToken token = {}) {
        // A caller that passes no `error` expects success, so a fault is then reported as a test
        // failure as well as a null return. Callers still have to assert the response before using
        // it.
        auto task = HttpClient::SendAsync(request, token);
        Run(task);
        if (task.IsFaulted()) {
            task.MarkObserved();
            if (error)
                *error = task.Error();
            else
                ADD_FAILURE() << platform::DescribeException(task.Error());
            return nullptr;
        }
        return task.Result();
    }

    // Rethrows the stored exception to match it by type, derived types included. The match is
    // copied into `holder`, and the pointer returned is to that copy, so it stays valid after the
    // catch block; another type gives null.
    template <class E>
    const E* As(const std::exception_ptr& error, E& holder) {
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            holder = e;
            return &holder;
        } catch (...) {
            return nullptr;
        }
    }
};

// Follows a GET and a POST to the server and back. The handlers echo what they received, so the
// response shows the server's view of headers and body.
TEST_F(HttpClientTest, SendsHeadersQueryAndBodiesAsTheServerReceivesThem) {
    LoopbackServer server;
    server.Route("GET", "/echo", [](const ReceivedRequest& r) {
        // Looks the header up in a third spelling, so the "second" expected below proves both that
        // the later SetHeader replaced the first and that lookup ignores case.
        return Reply{200, {{"X-Seen", r.Headers.Get("x-custom").value_or("none")}}, "got:" + r.Body};
    });
    server.Route("POST", "/form", [](const ReceivedRequest& r) { return Reply{201, {}, r.Body}; });

    auto get = std::make_shared<HttpRequest>(server.BaseUrl() + "/echo?a=1&b=x%20y", HttpMethod::Get);
    get->SetHeader("X-Custom", "first");
    get->SetHeader("x-CUSTOM", "second");  // replaces, whatever the case
    get->SetUploadStream(std::make_shared<FormBody>(FormBody().AddField("k", "v")));  // a GET with a body
    auto response = Send(get);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_EQ(response->Message, "OK");
    EXPECT_EQ(response->DataAsText, "got:k=v");
    EXPECT_EQ(response->Headers.Get("x-seen"), "second");
    EXPECT_EQ(get->State(), HttpRequestState::Finished);
    ASSERT_EQ(get->Timing().size(), 1u);
    EXPECT_EQ(get->Timing()[0].Name, "Finished in");
    const auto received = server.RequestsTo("/echo");
    ASSERT_EQ(received.size(), 1u);
    // The URL carried x%20y; the server hands out the decoded value.
    EXPECT_EQ(received[0].Query.at("b"), "x y");
    // An Expect header would ask the server for a go-ahead before the body is sent; the client
    // must not add one.
    EXPECT_FALSE(received[0].Headers.Get("Expect"));
    EXPECT_EQ(received[0].Headers.Get("content-type"), FormBody::kContentType);

    auto post = std::make_shared<HttpRequest>(server.BaseUrl() + "/form", HttpMethod::Post);
    auto form = std::make_shared<FormBody>();
    form->AddField("data", "a b&c=d/é*-._~");
    post->SetUploadStream(form);
    response = Send(post);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 201);
    // Form encoding turns the space into +, escapes &, = and / as %26, %3D and %2F, and writes é
    // as its two UTF-8 bytes, %C3%A9. The characters * - . _ stay as they are, but ~ becomes %7E,
    // unlike in plain URL encoding.
    EXPECT_EQ(response->DataAsText, "data=a+b%26c%3Dd%2F%C3%A9*-._%7E");
}

// Neither a 404 nor a 302 is an error to the client: both come back as ordinary responses.
TEST_F(HttpClientTest, UnknownRoutesAnswer404AndRedirectsAreTheAnswer) {
    // Declared before `server`, whose handler refers to it, so it is destroyed later.
    LoopbackServer target;
    target.Route("GET", "/elsewhere", [](const ReceivedRequest&) { return Reply{200, {}, "moved"}; });
    LoopbackServer server;
    server.Route("GET", "/moved", [&](const ReceivedRequest&) {
        return Reply{302, {{"Location", target.BaseUrl() + "/elsewhere"}}, ""};
    });
    auto response = Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/nothing", HttpMethod::Get));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 404);
    response = Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/moved", HttpMethod::Get));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 302);
    // The redirect leads to a second server with a working route, so a count of 0 shows the client
    // did not follow it.
    EXPECT_EQ(target.RequestCount(), 0u);
}

// Each Send finishes before the next starts, so one kept-alive connection is enough for the 100
// requests; a second connection would mean the client dropped a reusable one.
TEST_F(HttpClientTest, SequentialRequestsReuseOneConnection) {
    LoopbackServer server;
    server.Route("GET", "/ping", [](const ReceivedRequest&) { return Reply{200, {}, "pong"}; });
    for (int i = 0; i < 100; ++i) {
        auto response = Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/ping", HttpMethod::Get));
        ASSERT_TRUE(response);
        ASSERT_EQ(response->StatusCode, 200);
    }
    EXPECT_EQ(server.RequestCount(), 100u);
    EXPECT_EQ(server.Connections(), 1);
}

// The first block shows that the loopback certificate is accepted, so the refusals after it come
// from the certificates and not from TLS being broken altogether.
TEST_F(HttpClientTest, TrustsOnlyTheTestCaForTheRightName) {
    const auto& certs = TestCertificates::Get();
    {
        LoopbackServer good({certs.Loopback.CertificatePem, certs.Loopback.KeyPem});
        good.Route("GET", "/ping", [](const ReceivedRequest&) { return Reply{200, {}, "pong"}; });
        auto response = Send(std::make_shared<HttpRequest>(good.BaseUrl() + "/ping", HttpMethod::Get));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->StatusCode, 200);
    }
    // Each of these must fail in the handshake, before any HTTP is sent. That is why the test
    // checks `ran` as well as the exception: the handler must not have seen the request.
    for (const KeyPair* bad : {&certs.SelfSigned, &certs.OtherName, &certs.UntrustedCa}) {
        LoopbackServer server({bad->CertificatePem, bad->KeyPem});
        bool ran = false;
        server.Route("GET", "/ping", [&](const ReceivedRequest&) {
            ran = true;
            return Reply{200, {}, "pong"};
        });
        std::exception_ptr error;
        auto request = std::make_shared<HttpRequest>(server.BaseUrl() + "/ping", HttpMethod::Get);
        EXPECT_FALSE(Send(request, &error));
        HttpTlsError tls("");
        EXPECT_TRUE(As(error, tls)) << platform::DescribeException(error);
        EXPECT_FALSE(ran);
    }
}

TEST_F(HttpClientTest, RefusesAServerThatSpeaksOnlyTls11) {
    const auto& certs = TestCertificates::Get();
    // The priority string starts from GnuTLS's normal set, removes the protocol versions and adds
    // back TLS 1.1 and 1.0. The certificate is the one accepted in the test above, so the version
    // is what makes the handshake fail.
    LoopbackServer old(
        {certs.Loopback.CertificatePem, certs.Loopback.KeyPem, "NORMAL:-VERS-ALL:+VERS-TLS1.1:+VERS-TLS1.0"});
    bool ran = false;
    old.Route("GET", "/ping", [&](const ReceivedRequest&) {
        ran = true;
        return Reply{200, {}, "pong"};
    });
    std::exception_ptr error;
    EXPECT_FALSE(Send(std::make_shared<HttpRequest>(old.BaseUrl() + "/ping", HttpMethod::Get), &error));
    HttpTlsError tls("");
    EXPECT_TRUE(As(error, tls)) << platform::DescribeException(error);
    EXPECT_FALSE(ran);
}

// Two separate rules are checked: plain HTTP to a remote host is refused with the loopback-only
// switch on or off, and with it on, HTTPS to a remote host is refused too.
TEST_F(HttpClientTest, RefusesPlainHttpToRemoteHostsAndNonLoopbackHostsInTests) {
    for (bool loopbackOnly : {true, false}) {
        HttpClient::SetLoopbackOnlyForTesting(loopbackOnly);
        std::exception_ptr error;
        EXPECT_FALSE(
            Send(std::make_shared<HttpRequest>("http://192.0.2.1/api/ping", HttpMethod::Get), &error));
        HttpRequestRefused refused("");
        EXPECT_TRUE(As(error, refused)) << platform::DescribeException(error);
    }
    // The loop's last pass left the switch off; it must be on again for the HTTPS case and for
    // whatever runs next.
    HttpClient::SetLoopbackOnlyForTesting(true);
    std::exception_ptr error;
    EXPECT_FALSE(
        Send(std::make_shared<HttpRequest>("https://example.invalid/api/ping", HttpMethod::Get), &error));
    HttpRequestRefused refused("");
    EXPECT_TRUE(As(error, refused));
    // A foreign scheme and a URL without a scheme fail while parsing, before there is a request to
    // refuse.
    EXPECT_THROW(Uri::Parse("ftp://127.0.0.1/x"), UriFormatError);
    EXPECT_THROW(Uri::Parse("api/ping"), UriFormatError);
}

// Each block breaks the exchange at a later point, and the error has to tell how far it got: a
// socket code when the connection failed, status 0 when no answer came, the real status when the
// answer broke off.
TEST_F(HttpClientTest, FailuresOfEachKind) {
    // Refused: a socket error, no status.
    {
        std::exception_ptr error;
        Send(std::make_shared<HttpRequest>("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x",
                                           HttpMethod::Get),
             &error);
        HttpSocketError socketError("", 0);
        ASSERT_TRUE(As(error, socketError)) << platform::DescribeException(error);
        // The codes expected here and in the next block are Winsock's numbers for a refused and a
        // reset connection, not the errno values of the system the test runs on.
        EXPECT_EQ(socketError.SocketErrorCode(), 10061);
    }
    // Reset after the request: 10054.
    {
        RawListener reset(RawListener::Mode::Reset);
        std::exception_ptr error;
        Send(std::make_shared<HttpRequest>(reset.Url() + "/x", HttpMethod::Get), &error);
        HttpSocketError socketError("", 0);
        ASSERT_TRUE(As(error, socketError)) << platform::DescribeException(error);
        EXPECT_EQ(socketError.SocketErrorCode(), 10054);
    }
    // Closed without a byte: the client's own failure with no status.
    {
        RawListener closing(RawListener::Mode::CloseUnanswered);
        std::exception_ptr error;
        Send(std::make_shared<HttpRequest>(closing.Url() + "/x", HttpMethod::Get), &error);
        // Starts at -1, a value the test does not expect, so the 0 checked below can come only
        // from the caught exception.
        HttpClientError clientError("", -1);
        ASSERT_TRUE(As(error, clientError)) << platform::DescribeException(error);
        EXPECT_EQ(clientError.StatusCode(), 0);
    }
    // A short body after 200: the client's failure with the status.
    {
        // Promises 100 bytes and sends the 5 of "short" before closing, so the status line is
        // known but the body is incomplete.
        RawListener shortBody(RawListener::Mode::Canned,
                              "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nshort");
        std::exception_ptr error;
        Send(std::make_shared<HttpRequest>(shortBody.Url() + "/x", HttpMethod::Get), &error);
        HttpClientError clientError("", -1);
        ASSERT_TRUE(As(error, clientError)) << platform::DescribeException(error);
        EXPECT_EQ(clientError.StatusCode(), 200);
    }
    // A custom reason phrase is kept.
    {
        RawListener canned(RawListener::Mode::Canned,
                           "HTTP/1.1 500 Oven On Fire\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
        auto response = Send(std::make_shared<HttpRequest>(canned.Url() + "/x", HttpMethod::Get));
        ASSERT_TRUE(response);
        // A 500 with a complete body is a response, not an exception.
        EXPECT_EQ(response->StatusCode, 500);
        EXPECT_EQ(response->Message, "Oven On Fire");
        EXPECT_EQ(response->DataAsText, "hi");
    }
}

// Both cases throw the same HttpTimeoutError; the request's state is what tells them apart.
TEST_F(HttpClientTest, TimeOutsTellConnectionFromProcessing) {
    ShortTimeOuts();
    // A TLS handshake nobody answers: the connection never came up.
    {
        // The https URL matters: the TCP connection can open, but without a TLS reply it does not
        // count as connected.
        RawListener silent(RawListener::Mode::Silent);
        auto request = std::make_shared<HttpRequest>(silent.Url("https") + "/x", HttpMethod::Get);
        std::exception_ptr error;
        Send(request, &error);
        HttpTimeoutError timeout("");
        ASSERT_TRUE(As(error, timeout)) << platform::DescribeException(error);
        EXPECT_EQ(request->State(), HttpRequestState::ConnectionTimedOut);
    }
    // A held answer: connected, then processing ran out.
    {
        LoopbackServer server;
        server.Script("GET", "/held", Reply{200, {}, "late", 0, true});
        auto request = std::make_shared<HttpRequest>(server.BaseUrl() + "/held", HttpMethod::Get);
        std::exception_ptr error;
        Send(request, &error);
        // Frees the server thread still holding the answer; the client has given up on it by now.
        server.ReleaseHeld();
        HttpTimeoutError timeout("");
        ASSERT_TRUE(As(error, timeout)) << platform::DescribeException(error);
        EXPECT_EQ(request->State(), HttpRequestState::ProcessingTimedOut);
    }
}

// Covers two ways to end a running transfer: cancelling its token, and ending the frame loop
// beneath it.
TEST_F(HttpClientTest, ACancelledTokenEndsTheTransferAtOnce) {
    LoopbackServer server;
    server.Script("GET", "/held", Reply{200, {}, "late", 0, true});
    platform::CancellationTokenSource source;
    auto request = std::make_shared<HttpRequest>(server.BaseUrl() + "/held", HttpMethod::Get);
    auto task = HttpClient::SendAsync(request, source.Token());
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();
    // No loop step lies between Cancel and this check, so the task has to complete inside the
    // Cancel call itself.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    task.MarkObserved();
    // The task counts as cancelled, while the request records the same end as Aborted.
    EXPECT_EQ(request->State(), HttpRequestState::Aborted);
    server.ReleaseHeld();

    // The loop's end ends whatever still runs, before its last drain.
    server.Script("GET", "/held", Reply{200, {}, "late", 0, true});
    auto pending =
        HttpClient::SendAsync(std::make_shared<HttpRequest>(server.BaseUrl() + "/held", HttpMethod::Get));
    // The pending task must be cancelled by the time this returns, as nothing drives the loop
    // afterwards.
    platform::FrameLoop::ResetForTesting();
    EXPECT_TRUE(pending.IsCanceled());
    pending.MarkObserved();
    server.ReleaseHeld();
}

// Tests the server's ticket order rather than the client. The handler numbers its answers, so each
// body tells which request it belongs to.
TEST_F(HttpClientTest, HeldAnswersOfRoutesGoInTheOrderTheyWereHeld) {
    LoopbackServer server;
    // Atomic because handlers run on the server's connection threads while the test reads the
    // count on its own.
    std::atomic<int> handled{0};
    server.Route("GET", "/n", [&](const ReceivedRequest&) {
        return Reply{200, {}, std::to_string(++handled)};
    });
    auto send = [&] {
        return HttpClient::SendAsync(std::make_shared<HttpRequest>(server.BaseUrl() + "/n", HttpMethod::Get));
    };
    server.HoldAnswers();
    std::vector<platform::Task<std::shared_ptr<HttpResponse>>> sent;
    for (int i = 1; i <= 3; ++i) {  // one at a time, so the server holds them in this order
        sent.push_back(send());
        // Waits until the answer is really held before sending the next request; otherwise the
        // requests could reach the server in any order and take each other's tickets.
        ASSERT_TRUE(StepUntil(Loop(), [&] { return server.HeldCount() == i; }));
    }
    EXPECT_EQ(handled.load(), 3);  // the handlers ran; only their answers wait

    // Raises the release mark from 0 to 1, so ticket 0 goes and tickets 1 and 2 stay, which makes
    // the held count 3 - 1 = 2.
    server.ReleaseHeld(1);
    ASSERT_TRUE(StepUntil(Loop(), [&] { return sent[0].IsCompleted(); }));
    EXPECT_EQ(sent[0].Result()->DataAsText, "1");
    EXPECT_FALSE(sent[1].IsCompleted() || sent[2].IsCompleted());
    EXPECT_EQ(server.HeldCount(), 2);

    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil(Loop(), [&] { return sent[1].IsCompleted() && sent[2].IsCompleted(); }));
    EXPECT_EQ(server.HeldCount(), 0);
    auto after = send();  // let go: the ones still to come answer at once
    Run(after);
    EXPECT_EQ(after.Result()->DataAsText, "4");

    // A count above the held answers lets no later one through.
    server.HoldAnswers();
    // Nothing is held here: three tickets were handed out and three released, so the mark stays at
    // 3 instead of moving to 6. The next request takes ticket 3 and waits, giving a held count of
    // 1.
    server.ReleaseHeld(3);
    auto late = send();
    ASSERT_TRUE(StepUntil(Loop(), [&] { return server.HeldCount() == 1; }));
    server.ReleaseHeld();
    Run(late);
    EXPECT_EQ(late.Result()->DataAsText, "5");
}

// The client has to stop reading once an answer passes its own limit, and must still serve the
// next request.
TEST_F(HttpClientTest, AnswersAbove64MiBEndTheTransfer) {
    LoopbackServer server;
    // One byte over the limit, the smallest body that has to fail.
    const std::string huge(static_cast<size_t>(HttpClient::kMaxBodyBytes) + 1, 'a');
    server.Route("GET", "/huge", [&](const ReceivedRequest&) { return Reply{200, {}, huge}; });
    server.Route("GET", "/fits", [](const ReceivedRequest&) {
        return Reply{200, {}, std::string(1 << 20, 'b')};
    });
    platform::net::HttpSettings::ForHost("*", {1, 10, 120});
    std::exception_ptr error;
    EXPECT_FALSE(Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/huge", HttpMethod::Get), &error));
    HttpClientError clientError("", -1);
    ASSERT_TRUE(As(error, clientError)) << platform::DescribeException(error);
    // The status line arrived before the body grew too long, so the error carries 200.
    EXPECT_EQ(clientError.StatusCode(), 200);
    // Sent after the broken-off transfer to show that it left the client usable; 1 << 20 bytes is
    // 1 MiB.
    auto fits = Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/fits", HttpMethod::Get));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->DataAsText.size(), 1u << 20);
}

// The listener named as proxy closes connections unanswered, so a client that used it would fail
// the request as well as raise the accepted count.
TEST_F(HttpClientTest, LoopbackHostsNeverGoThroughAProxy) {
    LoopbackServer server;
    server.Route("GET", "/ping", [](const ReceivedRequest&) { return Reply{200, {}, "pong"}; });
    RawListener proxy(RawListener::Mode::CloseUnanswered);
    setenv("http_proxy", proxy.Url().c_str(), 1);
    setenv("HTTPS_PROXY", proxy.Url().c_str(), 1);
    auto response = Send(std::make_shared<HttpRequest>(server.BaseUrl() + "/ping", HttpMethod::Get));
    // Unset before the assertions, because a failing ASSERT returns at once and would leave the
    // variables set for later tests.
    unsetenv("http_proxy");
    unsetenv("HTTPS_PROXY");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_EQ(proxy.Accepted(), 0);
}

// Exercises the server's own body limit, which is separate from the client's limit on answers.
TEST_F(HttpClientTest, BodiesAbove16MiBAnswer413) {
    LoopbackServer server;
    server.Route("POST", "/big", [](const ReceivedRequest&) { return Reply{200, {}, "ok"}; });
    auto request = std::make_shared<HttpRequest>(server.BaseUrl() + "/big", HttpMethod::Post);
    auto form = std::make_shared<FormBody>();
    // The value alone is exactly the limit, which would still pass; the "data=" in front adds 5
    // bytes and takes the body over it.
    form->AddField("data", std::string(LoopbackServer::kMaxBodyBytes, 'a'));
    request->SetUploadStream(form);
    platform::net::HttpSettings::ForHost("*", {1, 10, 120});
    auto response = Send(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 413);
}

}  // namespace
}  // namespace Quendar::Online::Testing
