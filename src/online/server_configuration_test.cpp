/*
 * Checks how a configuration text is parsed and which environment it selects, first with inline
 * texts and then with the asset that ships.
 */
#include "online/server_configuration.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace Quendar::Online {
namespace {

TEST(ServerConfiguration, PicksTheEnvironmentAndReadsTheFormerNames) {
    const std::string current = R"({"IsUsingDummyGameServer":false,"ClientEnvironment":1,
        "LocalConfig":{"CasUrl":"l","GameUrl":"lg","ClientId":"lc"},
        "StagingConfig":{"CasUrl":"s","GameUrl":"sg","ClientId":"sc"},
        "ProductionConfig":{"CasUrl":"p","GameUrl":"pg","ClientId":"pc"}})";
    // The same values as above under the two former section names, so one set of expectations
    // serves both texts.
    const std::string former = R"({"IsUsingDummyGameServer":false,"ClientEnvironment":1,
        "LocalConfig":{"CasUrl":"l","GameUrl":"lg","ClientId":"lc"},
        "DevConfig":{"CasUrl":"s","GameUrl":"sg","ClientId":"sc"},
        "ProdConfig":{"CasUrl":"p","GameUrl":"pg","ClientId":"pc"}})";
    for (const std::string& text : {current, former}) {
        ServerConfiguration configuration = ServerConfiguration::Parse(text);
        // ClientEnvironment 1 is Staging, whose account address is "s".
        EXPECT_EQ(configuration.GetConfig().CasUrl, "s");
        EXPECT_EQ(configuration.ProductionConfig.GameUrl, "pg");
        configuration.ClientEnvironment = ClientEnv::Local;
        EXPECT_EQ(configuration.GetConfig().ClientId, "lc");
        // One past the last enum value, so the switch in GetConfig matches no case.
        configuration.ClientEnvironment = static_cast<ClientEnv>(3);
        try {
            (void)configuration.GetConfig();
            FAIL();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        }
    }
    // "Secret" is not a field of Config, and strict parsing also applies inside nested sections.
    EXPECT_ANY_THROW(ServerConfiguration::Parse(R"({"LocalConfig":{"CasUrl":"l","Secret":"x"}})"));
}

TEST(ServerConfiguration, TheShippedAssetSelectsTheLocalServers) {
    // Drops anything an earlier test cached, so the asset is really read here. The reset at the
    // end does the same for later tests.
    ServerConfiguration::ResetForTesting();
    const auto& config = ServerConfiguration::Instance().GetConfig();
    EXPECT_EQ(config.CasUrl, "http://127.0.0.1:8650");
    EXPECT_EQ(config.GameUrl, "http://127.0.0.1:8651");
    EXPECT_EQ(config.ClientId, "clawrun-local");
    // The .invalid domain is reserved and does not resolve, so these sections cannot reach a real
    // server.
    EXPECT_NE(ServerConfiguration::Instance().StagingConfig.CasUrl.find(".invalid"), std::string::npos);
    EXPECT_NE(ServerConfiguration::Instance().ProductionConfig.GameUrl.find(".invalid"), std::string::npos);
    ServerConfiguration::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Online
