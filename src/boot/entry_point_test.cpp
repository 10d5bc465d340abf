// The back-end check over the manual reachability and the table name service.
#include "boot/entry_point.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/server_configuration.h"
#include "online/testing/online_fixture.h"
#include "platform/net/name_service.h"
#include "platform/tasks/scheduler.h"

namespace Game::Boot {
namespace {

using platform::net::NetworkReachability;
using Quendar::Online::NetworkStatus;

// A name lookup that answers only when cancelled, as a slow resolver would at quit.
class StalledNames final : public platform::net::INameService {
public:
    platform::Task<std::optional<std::string>> ReverseLookup(std::string,
                                                             platform::CancellationToken token) override {
        // The condition never turns true, so only the token can end this wait. It ends as a
        // cancellation, so the empty answer below is not what the caller sees.
        co_await platform::WaitUntil([] { return false; }, token);
        co_return std::nullopt;
    }
};

// The monitor, the game client and the entry point are process-wide, so they are reset on both
// sides of a test; otherwise one test's initialisation would count as the next one's.
class EntryPointTest : public Quendar::Online::Testing::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        Quendar::Online::GClient::ResetForTesting();
        Quendar::Online::ServerConfiguration::ResetForTesting();
        EntryPoint::ResetForTesting();
    }
    void TearDown() override {
        EntryPoint::ResetForTesting();
        NetworkStatus::ResetForTesting();
        Quendar::Online::GClient::ResetForTesting();
        OnlineFixture::TearDown();
    }
    // Passes an empty token, so only the application's exit could cancel the check. The assertion
    // leaves this helper alone; the calling test continues after a failure.
    void Check() {
        auto check = EntryPoint::CheckBackendAsync({});
        Run(check);
        ASSERT_TRUE(check.IsCompletedSuccessfully());
    }
};

TEST_F(EntryPointTest, OfflineTheCheckCompletesAndASecondOneStartsNoSecondMonitor) {
    reachability_->Set(NetworkReachability::NotReachable);
    Check();
    EXPECT_FALSE(NetworkStatus::IsConnectedToInternet());
    EXPECT_TRUE(NetworkStatus::IsInitialized());
    EXPECT_EQ(EntryPoint::ChecksInFlight(), 0);
    const int queries = reachability_->Queries();  // the first check and the periodic one's first

    Check();  // the restart's
    // An unchanged count shows that the second check found the monitor running and asked nothing
    // anew.
    EXPECT_EQ(reachability_->Queries(), queries);
    // 130 steps of 1/60 come to about 2.17 seconds. One running monitor adds one query in that
    // time; a second would have added its own and broken the count below.
    for (int i = 0; i < 130; ++i) Loop().Step(1.0 / 60);  // just over one period
    EXPECT_EQ(reachability_->Queries(), queries + 1);
}

// The test hands over no token of its own, so the cancellation can only come through the link to
// the application's exit.
TEST_F(EntryPointTest, QuittingDuringTheCheckCancelsItAndDisposesItsSource) {
    platform::net::SetNameService(std::make_shared<StalledNames>());
    auto check = EntryPoint::CheckBackendAsync({});
    Loop().Step(1.0 / 60);
    ASSERT_FALSE(check.IsCompleted());
    // The check is suspended in the lookup, and its coroutine frame still holds the linked source
    // that is being counted.
    EXPECT_EQ(EntryPoint::ChecksInFlight(), 1);
    Loop().RunQuitPath();
    Run(check);
    EXPECT_TRUE(check.IsCanceled());
    check.MarkObserved();
    EXPECT_EQ(EntryPoint::ChecksInFlight(), 0);
    // A start cut short does not count as initialised.
    EXPECT_FALSE(NetworkStatus::IsInitialized());
}

TEST_F(EntryPointTest, TheFirstInstanceSetsUpTheGameClientOnceAndNoGameModeIsStarted) {
    EXPECT_FALSE(Quendar::Online::GClient::IsInitialized());
    // The first call creates the entry point, whose initialisation sets up the client; the later
    // call has to return the same object.
    EntryPoint* entry = EntryPoint::Instance();
    EXPECT_TRUE(Quendar::Online::GClient::IsInitialized());
    EXPECT_FALSE(entry->IsGameModeStarted());
    EXPECT_EQ(EntryPoint::Instance(), entry);
}

// Bad configuration: the entry point's creation raises the configuration's own message.
TEST_F(EntryPointTest, AMissingConfigurationOrAnUnknownEnvironmentRaisesOnCreation) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "Configuration/ServerConfiguration"},
        {"unknown environment", R"({"ClientEnvironment": 7})",
         "Parameter 'ClientEnvironment', actual value 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes running side by side out of each other's folder. The
        // cases take turns with one path, each removing it at the end.
        const auto dir =
            std::filesystem::temp_directory_path() / ("clawrun-entry-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Configuration");
        if (c.text) std::ofstream(dir / "Configuration" / "ServerConfiguration.json") << c.text;
        setenv("CLAWRUN_DATA_DIR", dir.c_str(), 1);
        platform::FrameLoop::ResetForTesting();
        // Forgets any configuration already read, so that creating the entry point has to read
        // this case's folder.
        Quendar::Online::ServerConfiguration::ResetForTesting();
        EntryPoint::ResetForTesting();
        // Stays empty when nothing is raised, and then the search for the message fails the case.
        std::string raised;
        try {
            (void)EntryPoint::Instance();
        } catch (const std::exception& e) {
            raised = e.what();
        }
        unsetenv("CLAWRUN_DATA_DIR");
        std::filesystem::remove_all(dir);
        EXPECT_NE(raised.find(c.message), std::string::npos) << raised;
        // The configuration is fetched as the argument of the client's initialisation, so a
        // failure there comes before the client is touched.
        EXPECT_FALSE(Quendar::Online::GClient::IsInitialized());
    }
    // Leaves nothing from the deleted folders for later tests.
    Quendar::Online::ServerConfiguration::ResetForTesting();
}

}  // namespace
}  // namespace Game::Boot
