/*
 * Swaps the process-wide network hooks for test doubles and steps the frame loop until a condition
 * holds. SetUp resets the loop, then builds a LoopbackNetwork and keeps pointers to its two
 * doubles for the test to drive. TearDown resets the loop first, while the doubles are still
 * installed, and only then removes them.
 */
#include "online/testing/online_fixture.h"

#include <chrono>
#include <thread>

#include "online/testing/test_certificates.h"

namespace Quendar::Online::Testing {

LoopbackNetwork::LoopbackNetwork()
    : reachability(std::make_shared<ManualReachability>()), names(std::make_shared<TableNameService>()) {
    platform::net::SetReachability(reachability);
    platform::net::SetNameService(names);
    platform::net::HttpClient::SetLoopbackOnlyForTesting(true);
    platform::net::HttpClient::SetCaFileForTesting(TestCertificates::Get().CaFile);
    // The reset comes before ForHost, which then sets the "*" time-outs on cleared settings.
    platform::net::HttpSettings::ResetForTesting();
    // Generous, so a TLS handshake on a loaded machine (or under the sanitizers) never times out;
    // the tests of the time-outs themselves ask for short ones.
    platform::net::HttpSettings::ForHost("*", {10, 20, 120});
}

LoopbackNetwork::~LoopbackNetwork() {
    platform::net::HttpSettings::ResetForTesting();
    platform::net::SetReachability(nullptr);
    platform::net::SetNameService(nullptr);
}

bool StepUntil(platform::FrameLoop& loop, const std::function<bool()>& done, double seconds, double delta) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        loop.Step(delta);
        std::this_thread::yield();
    }
    // `done` is asked afresh, so a condition met by the last step counts even past the deadline.
    // It must therefore give the same answer when asked twice.
    return done();
}

void OnlineFixture::SetUp() {
    platform::FrameLoop::ResetForTesting();
    network_ = std::make_unique<LoopbackNetwork>();
    reachability_ = network_->reachability;
    names_ = network_->names;
}

void OnlineFixture::ShortTimeOuts() {
    platform::net::HttpSettings::ForHost("*", {0.2, 0.3, 120});
}

void OnlineFixture::TearDown() {
    platform::FrameLoop::ResetForTesting();
    network_.reset();
}

}  // namespace Quendar::Online::Testing
