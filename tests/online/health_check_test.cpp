#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/clawrun_options.h"
#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/server_configuration.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "online/testing/raw_listener.h"
#include "platform/net/http_settings.h"
#include "platform/net/uri.h"

namespace {

namespace fs = std::filesystem;
using Quendar::Online::Testing::LoopbackServer;
using Quendar::Online::Testing::Reply;

// `clawrun --health-check` run in this process, so it meets the fixture's network ports, with
// $CLAWRUN_DATA_DIR holding a configuration that names two loopback servers.
class HealthCheckTest : public Quendar::Online::Testing::OnlineFixture {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("clawrun-health-" + std::to_string(getpid()));
        fs::create_directories(dataDir_ / "Configuration");
        WriteConfiguration(cas_.BaseUrl(), game_.BaseUrl());
        setenv("CLAWRUN_DATA_DIR", dataDir_.c_str(), 1);
        OnlineFixture::SetUp();
        Quendar::Online::NetworkStatus::ResetForTesting();
        Quendar::Online::ServerConfiguration::ResetForTesting();
        Quendar::Online::GClient::ResetForTesting();
    }
    void TearDown() override {
        OnlineFixture::TearDown();
        Quendar::Online::GClient::ResetForTesting();
        unsetenv("CLAWRUN_DATA_DIR");
        Quendar::Online::ServerConfiguration::ResetForTesting();
        fs::remove_all(dataDir_);
    }
    void WriteConfiguration(const std::string& cas, const std::string& game) {
        std::ofstream(dataDir_ / "Configuration" / "ServerConfiguration.json")
            << R"({"IsUsingDummyGameServer":false,"ClientEnvironment":"Local","LocalConfig":{"CasUrl":")"
            << cas << R"(","GameUrl":")" << game
            << R"(","ClientId":"clawrun-test"},"StagingConfig":{},"ProductionConfig":{}})";
    }
    int Run(std::string* out) {
        const std::vector<std::string_view> args{"--health-check"};
        testing::internal::CaptureStdout();
        const int code = Game::App::RunClawrun(args);
        *out = testing::internal::GetCapturedStdout();
        return code;
    }

    LoopbackServer cas_, game_;
    fs::path dataDir_;
};

TEST_F(HealthCheckTest, PrintsBothLinesAndExitsByTheirResults) {
    cas_.Script("GET", "/api/ping", Reply{200, {}, "pong"});
    game_.Script("GET", "/api/ping", Reply{200, {}, "pong"}, 1);
    game_.Script("GET", "/api/ping", Reply{503, {}, ""});
    std::string out;
    EXPECT_EQ(Run(&out), 0);
    EXPECT_EQ(out, "CasUrl: [0] \nGameUrl: [0] \n");
    EXPECT_EQ(Run(&out), 1);
    EXPECT_EQ(out, "CasUrl: [0] \nGameUrl: [503] Service Unavailable\n");
    EXPECT_EQ(cas_.RequestCount(), 2u);
    EXPECT_EQ(game_.RequestCount(), 2u);
}

// The pings run on the game-server client's time-outs, not the transport's 20 s and 60 s: a
// server that never answers is given up after 5 s, not a minute.
TEST_F(HealthCheckTest, ThePingsRunOnTheGameClientsTimeOuts) {
    cas_.Script("GET", "/api/ping", Reply{200, {}, "pong"});
    game_.Script("GET", "/api/ping", Reply{200, {}, "pong"});
    ASSERT_FALSE(Quendar::Online::GClient::IsInitialized());
    std::string out;
    EXPECT_EQ(Run(&out), 0);
    EXPECT_TRUE(Quendar::Online::GClient::IsInitialized());
    for (const auto& server : {&cas_, &game_}) {
        const auto host = platform::net::Uri::Parse(server->BaseUrl()).Host();
        const auto settings = platform::net::HttpSettings::Get(host);
        EXPECT_EQ(settings.ConnectTimeout, 2.0) << host;
        EXPECT_EQ(settings.RequestTimeout, 5.0) << host;
    }
}

// Servers that take the connection and never answer: each ping gives up after its first try and
// five retries, each ended by the request time-out, so the check ends within 2 x 6 request
// time-outs (60 s on the game client's 5 s; the waits between tries run on the stepped loop).
// Here on a 0.3 s time-out of the loopback host's own.
TEST_F(HealthCheckTest, ServersThatNeverAnswerEndTheCheckAfterTheRetries) {
    using Quendar::Online::Testing::RawListener;
    RawListener cas(RawListener::Mode::Silent), game(RawListener::Mode::Silent);
    WriteConfiguration(cas.Url(), game.Url());
    Quendar::Online::ServerConfiguration::ResetForTesting();
    platform::net::HttpSettings::ForHost("127.0.0.1", {0.2, 0.3, 120});
    std::string out;
    EXPECT_EQ(Run(&out), 1);
    EXPECT_EQ(out.rfind("CasUrl: [408] ", 0), 0u) << out;
    EXPECT_NE(out.find("\nGameUrl: [408] "), std::string::npos) << out;
    constexpr int kAttempts = Quendar::Online::NetworkStatus::kMaxRetries + 1;
    EXPECT_EQ(cas.Accepted(), kAttempts);
    EXPECT_EQ(game.Accepted(), kAttempts);
}

TEST_F(HealthCheckTest, ServersWithoutThePingRouteFail) {
    std::string out;
    EXPECT_EQ(Run(&out), 1);
    EXPECT_EQ(out, "CasUrl: [404] Not Found\nGameUrl: [404] Not Found\n");
}

TEST_F(HealthCheckTest, AMissingConfigurationNamesItsPath) {
    fs::remove(dataDir_ / "Configuration" / "ServerConfiguration.json");
    std::string out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(&out), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Configuration/ServerConfiguration"), std::string::npos) << err;
}

}  // namespace
