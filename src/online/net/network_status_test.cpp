/*
 * Drives the connectivity monitor and its ping through a hand-stepped frame loop, with faked name
 * look-ups, a settable reachability report and a local HTTP server. The monitor keeps its state in
 * statics, so the fixture resets it before and after each test, together with the disposer. Time
 * passes by stepping frames of 1/60 s, which lets a test cross the 2 s check interval exactly when
 * it wants to. Results are read from the flags, from the number of reachability queries and from
 * the captured console text. The ping tests build on the same fixture and add the server.
 */
#include "online/net/network_status.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/singletons/static_disposer.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/random/testing/scripted_random_source.h"

namespace Quendar::Online {
namespace {

using platform::ConsoleLevel;
using platform::net::NetworkReachability;
using Testing::LoopbackServer;
using Testing::Reply;

class NetworkStatusTest : public Testing::OnlineFixture {
protected:
    // The base set-up comes first because it provides the names_ that is filled below.
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        Core::StaticDisposer::ResetForTesting();
        names_->Add("1.1.1.1", "one.one.one.one");
        names_->Fail("8.8.8.8");
        names_->Add("8.8.4.4", "dns.google");
    }
    void TearDown() override {
        OnlineFixture::TearDown();
        NetworkStatus::ResetForTesting();
        Core::StaticDisposer::ResetForTesting();
    }
    // For tests that expect success. The missing-table test keeps the task itself, because it has
    // to inspect the fault.
    void Initialize() {
        auto task = NetworkStatus::Initialize({});
        Run(task);
        task.Result();
    }
    // Advances the loop by n times delta before any time scale: 130 frames of 1/60 s are about
    // 2.17 s, just past one check interval.
    void Frames(int n, double delta = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Loop().Step(delta);
    }
    // Counts captured messages that contain the text, so a prefix such as "Retrying ping" matches
    // all the retries. Only the Log level is searched; errors are counted separately.
    size_t Logged(std::string_view text) const {
        size_t n = 0;
        for (const auto& t : capture_.Texts(ConsoleLevel::Log)) n += t.find(text) != std::string::npos;
        return n;
    }
    // Constructed with the fixture, so it exists before SetUp runs.
    platform::ConsoleCapture capture_;
};

TEST_F(NetworkStatusTest, InitializeResolvesTheProbesInOrderAndChecksOnce) {
    EXPECT_FALSE(NetworkStatus::IsConnectedToInternet());
    Initialize();
    EXPECT_EQ(names_->Asked(), (std::vector<std::string>{"1.1.1.1", "1.0.0.1", "8.8.8.8", "8.8.4.4"}));
    EXPECT_EQ(NetworkStatus::PingAddress1(), "https://one.one.one.one");
    // An unsuccessful look-up leaves an empty address in its own slot and does not shift the later
    // ones: the fourth resolver still lands in the fourth address.
    EXPECT_EQ(NetworkStatus::PingAddress2(), "");
    EXPECT_EQ(NetworkStatus::PingAddress3(), "");
    EXPECT_EQ(NetworkStatus::PingAddress4(), "https://dns.google");
    // Two addresses are empty but one error is logged, so the two unsuccessful look-ups are not
    // reported alike.
    EXPECT_EQ(capture_.Count(ConsoleLevel::Error), 1u);
    EXPECT_TRUE(NetworkStatus::IsConnectedToInternet());
    EXPECT_TRUE(NetworkStatus::IsInitialized());

    // The first check, then the periodic one's first round; a second Initialize adds no loop.
    EXPECT_EQ(reachability_->Queries(), 2);
    Initialize();
    EXPECT_EQ(reachability_->Queries(), 2);
    Frames(130);  // just over 2 s
    EXPECT_EQ(reachability_->Queries(), 3);
}

TEST_F(NetworkStatusTest, AMissingResolverTableFailsWithItsPath) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const auto empty =
        std::filesystem::temp_directory_path() / ("clawrun-no-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty / "Configuration");
    setenv("CLAWRUN_DATA_DIR", empty.c_str(), 1);
    platform::FrameLoop::ResetForTesting();
    auto task = NetworkStatus::Initialize({});
    Run(task);
    // Cleaned up before the assertions: a failing ASSERT returns from the test at once and would
    // leave the variable set for later tests.
    unsetenv("CLAWRUN_DATA_DIR");
    std::filesystem::remove_all(empty);
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    EXPECT_NE(platform::DescribeException(task.Error()).find("Configuration/NetworkStatus"),
              std::string::npos)
        << platform::DescribeException(task.Error());
    EXPECT_FALSE(NetworkStatus::IsInitialized());
    // The failure comes before the first check, so reachability was not asked at all.
    EXPECT_EQ(reachability_->Queries(), 0);
}

TEST_F(NetworkStatusTest, FlipsAreLoggedOnceEachWayWithinTwoSeconds) {
    Initialize();
    reachability_->Set(NetworkReachability::NotReachable);
    // 125 frames are about 2.08 s, enough for one periodic round to see the new report.
    Frames(125);
    EXPECT_FALSE(NetworkStatus::IsConnectedToInternet());
    EXPECT_EQ(Logged("Network status changed: false"), 1u);
    // About 4.17 s more, so further rounds see the same state. The count stays at one because a
    // change is logged, not each check.
    Frames(250);
    EXPECT_EQ(Logged("Network status changed: false"), 1u);
    // A carrier connection counts as connected too.
    reachability_->Set(NetworkReachability::ViaCarrier);
    Frames(125);
    EXPECT_TRUE(NetworkStatus::IsConnectedToInternet());
    EXPECT_EQ(Logged("Network status changed: true"), 1u);
}

TEST_F(NetworkStatusTest, NoCheckWhileTimeStandsStill) {
    Initialize();
    Loop().SetTimeScale(0);
    const int queries = reachability_->Queries();
    // At normal speed 600 frames would be 10 s, or about five rounds. With the time scale at 0 the
    // 2 s wait does not advance.
    Frames(600);
    EXPECT_EQ(reachability_->Queries(), queries);
}

TEST_F(NetworkStatusTest, FlagsAreFalseAfterTheQuitTimeDisposal) {
    Initialize();
    EXPECT_TRUE(NetworkStatus::IsConnectedToInternet());
    // SetUp emptied the disposer, so the clean-up that clears the flags here must have been
    // registered during this test's Initialize.
    Core::StaticDisposer::Dispose();
    EXPECT_FALSE(NetworkStatus::IsConnectedToInternet());
    EXPECT_FALSE(NetworkStatus::IsInitialized());
}

TEST_F(NetworkStatusTest, RetryWaitsFollowTheBackOffWithHalvesToEven) {
    const float draws[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // One row per draw, one column per retry. From draw 0 to draw 1 each column grows by 2 s, for
    // example from 15 to 17 before the last retry.
    const int expected[5][5] = {
        {1, 2, 4, 8, 15}, {1, 3, 5, 9, 15}, {2, 3, 5, 9, 16}, {3, 3, 5, 9, 17}, {3, 4, 6, 10, 17}};
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(NetworkStatus::RetryWaitSeconds(k, draws[row]), expected[row][k])
                << "u " << draws[row] << " k " << k;
}

// Runs one check without Initialize, so the pings start with the connected flag up but with no
// periodic loop in the background.
class PingTest : public NetworkStatusTest {
protected:
    void SetUp() override {
        NetworkStatusTest::SetUp();
        auto check = NetworkStatus::CheckInternetConnectionAsync({});
        Run(check);
    }
    // Uses the Uri overload, the one that accepts the took-too-long callback, and steps the loop
    // until the ping has ended.
    Core::Resp<int32_t> Ping(const std::string& path, platform::CancellationToken token = {},
                             std::function<void()> tooLong = {}) {
        auto task =
            NetworkStatus::PingAsync(platform::net::Uri::Parse(server_.BaseUrl() + path), token, tooLong);
        Run(task);
        return task.Result();
    }
    LoopbackServer server_;
};

TEST_F(PingTest, AFinalAnswerEndsThePingAtOnce) {
    server_.Script("GET", "/api/ping", {200, {}, "pong"}, 1);
    server_.Script("GET", "/api/down", {503, {}, ""});
    int tooLong = 0;
    const auto ok = Ping("/api/ping", {}, [&] { ++tooLong; });
    EXPECT_EQ(ok.RespCode, 200);
    EXPECT_TRUE(ok.Error.IsNone());
    // An error status is an answer as well: 503 comes back after a single request, without a retry
    // or the callback.
    const auto down = Ping("/api/down", {}, [&] { ++tooLong; });
    EXPECT_EQ(down.RespCode, 503);
    EXPECT_EQ(down.Error.Message, "Service Unavailable");
    EXPECT_EQ(server_.RequestsTo("/api/down").size(), 1u);
    EXPECT_EQ(Logged("Retrying ping"), 0u);
    EXPECT_EQ(tooLong, 0);
}

TEST_F(PingTest, TimeOutsAreRetriedFiveTimes) {
    // One draw for each of the five waits. At 0.5 they are 2, 3, 5, 9 and 16 s, the middle row of
    // the back-off table.
    platform::testing::ScopedScriptedRandom random({0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    server_.Script("GET", "/api/ping", {408, {}, ""});
    int tooLong = 0;
    const auto r = Ping("/api/ping", {}, [&] { ++tooLong; });
    EXPECT_EQ(r.RespCode, 408);
    // The first attempt plus five retries. The callback still runs once, not once per retry.
    EXPECT_EQ(server_.RequestsTo("/api/ping").size(), 6u);
    EXPECT_EQ(tooLong, 1);
    const std::string url = server_.BaseUrl() + "/api/ping";
    const char* waits[] = {"2", "3", "5", "9", "16"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(
            Logged(fmt::format("Retrying ping {} time(s) to {} with timeout {}s", i, url, waits[i - 1])), 1u)
            << i;
    EXPECT_EQ(Logged("Retrying ping"), 5u);
}

TEST_F(PingTest, CancellationBeforeOrDuringTheWaits) {
    server_.Script("GET", "/api/ping", {408, {}, ""});
    platform::CancellationTokenSource canceled;
    canceled.Cancel();
    const auto none = Ping("/api/ping", canceled.Token());
    // A token cancelled beforehand gives a normal result with code 0 and no message, and nothing
    // is sent. Cancelling during a wait, below, ends the task as cancelled instead.
    EXPECT_EQ(none.RespCode, 0);
    EXPECT_TRUE(none.Error.Message.empty());
    EXPECT_EQ(server_.RequestCount(), 0u);

    platform::CancellationTokenSource source;
    auto task =
        NetworkStatus::PingAsync(platform::net::Uri::Parse(server_.BaseUrl() + "/api/ping"), source.Token());
    // Step until the first answer came and the ping waits before its first retry.
    while (Logged("Retrying ping 1 time(s)") == 0 && !task.IsCompleted()) Frames(1);
    // The loop above also stops when the task completes, so a ping that ends early fails here and
    // does not hang the test.
    ASSERT_FALSE(task.IsCompleted());
    source.Cancel();
    // The waiting ping notices the cancellation on the next step.
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    task.MarkObserved();
    EXPECT_EQ(server_.RequestCount(), 1u);
}

}  // namespace
}  // namespace Quendar::Online
