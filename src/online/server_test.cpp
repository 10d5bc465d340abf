/*
 * Checks that RealServer pings its own address, whatever token or route table it is given, and
 * that it passes sends on to their handler. A local HTTP server gives two paths different answers,
 * so the status code shows which address was pinged.
 */
#include "online/server.h"

#include <gtest/gtest.h>

#include "online/api_route.h"
#include "online/net/network_status.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"

namespace Quendar::Online {
namespace {

enum class PingRoute : int32_t { Ping };
ENUM_NAMES(PingRoute, Ping)

using Testing::LoopbackServer;
using Testing::Reply;

// Answers with fixed values and keeps the token it was given, so the test can compare it with the
// one passed in.
class Handler final : public IRequestHandler {
public:
    std::string Key() const override { return "handler"; }
    platform::Task<RespInfo> SendAsync(platform::CancellationToken token) override {
        seen = token;
        co_return RespInfo{201, "body", "Created"};
    }
    platform::CancellationToken seen;
};

class ServerTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        // Raises the connected flag with one check, without the name look-ups and periodic loop of
        // Initialize.
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
    }
    // Takes the task by value, so it stays alive while the loop runs it to its end.
    template <class T>
    T Await(platform::Task<T> task) {
        Run(task);
        return task.Result();
    }
};

TEST_F(ServerTest, RealServerAndRouteTablesPingTheirOwnAddress) {
    LoopbackServer server;
    server.Script("GET", "/api/ping", Reply{200, {}, "pong"});
    server.Script("GET", "/api", Reply{503, {}, ""});
    RealServer real(server.BaseUrl() + "/api/ping");
    platform::CancellationTokenSource unused;
    unused.Cancel();  // not consulted: the ping is bound to the application's exit
    EXPECT_EQ(Await(real.PingAsync(unused.Token())).RespCode, 200);
    ApiRoute<PingRoute> table(server.BaseUrl() + "/api");
    // The table's address would answer 503; 200 shows that the server's own address was used.
    EXPECT_EQ(Await(real.PingAsync(table, {})).RespCode, 200);
    const auto rootPing = Await(table.Ping());
    EXPECT_EQ(rootPing.RespCode, 503);
    EXPECT_EQ(rootPing.Error.Message, "Service Unavailable");
    // The two pings through RealServer. The table's own ping went to "/api".
    EXPECT_EQ(server.RequestsTo("/api/ping").size(), 2u);

    Handler handler;
    platform::CancellationTokenSource source;
    const RespInfo info = Await(real.SendAsync(handler, source.Token()));
    EXPECT_EQ(info.StatusCode, 201);
    EXPECT_EQ(info.DataAsText, "body");
    EXPECT_EQ(info.Message, "Created");
    EXPECT_TRUE(handler.seen == source.Token());
}

}  // namespace
}  // namespace Quendar::Online
