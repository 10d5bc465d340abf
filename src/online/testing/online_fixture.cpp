#include "online/testing/online_fixture.h"

#include "online/testing/test_certificates.h"

namespace Quendar::Online::Testing {

void OnlineFixture::SetUp() {
    platform::FrameLoop::ResetForTesting();
    reachability_ = std::make_shared<ManualReachability>();
    names_ = std::make_shared<TableNameService>();
    platform::net::SetReachability(reachability_);
    platform::net::SetNameService(names_);
    platform::net::HttpClient::SetLoopbackOnlyForTesting(true);
    platform::net::HttpClient::SetCaFileForTesting(TestCertificates::Get().CaFile);
    platform::net::HttpSettings::ResetForTesting();
    // Generous, so a TLS handshake on a loaded machine (or under the sanitizers) never times out;
    // the tests of the time-outs themselves ask for short ones.
    platform::net::HttpSettings::ForHost("*", {10, 20, 120});
}

void OnlineFixture::ShortTimeOuts() {
    platform::net::HttpSettings::ForHost("*", {0.2, 0.3, 120});
}

void OnlineFixture::TearDown() {
    platform::FrameLoop::ResetForTesting();
    platform::net::HttpSettings::ResetForTesting();
    platform::net::SetReachability(nullptr);
    platform::net::SetNameService(nullptr);
}

}  // namespace Quendar::Online::Testing
