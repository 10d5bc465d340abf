#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/resp.h"

#include "platform/enums/enum.h"
#include "platform/json/fields.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

enum class ClientEnv : int32_t { Local = 0, Staging = 1, Production = 2 };
ENUM_NAMES(ClientEnv, Local, Staging, Production)

// The servers of every deployment environment and which one is in force, read from the
// configuration asset; no address is built into the client.
struct ServerConfiguration {
    static constexpr const char* kAssetPath = "Configuration/ServerConfiguration";

    struct Config {
        std::string CasUrl;    // the account server, no trailing slash
        std::string GameUrl;   // the game server, no trailing slash
        std::string ClientId;  // sent as "X-Client-Id"

        // Pings both servers' "/api/ping" one after the other in the background and logs
        // "CasUrl: ..." and "GameUrl: ..." with each result.
        void HealthCheck() const;
        // The two pings for callers that wait (the health-check mode): the results, not logged.
        platform::Task<std::pair<Core::Resp<int32_t>, Core::Resp<int32_t>>> HealthCheckAsync() const;
    };

    bool IsUsingDummyGameServer = false;
    ClientEnv ClientEnvironment = ClientEnv::Local;
    Config LocalConfig;
    Config StagingConfig;
    Config ProductionConfig;

    // Loaded from the asset on first use and cached; a missing or unreadable asset fails with
    // its path.
    static const ServerConfiguration& Instance();
    // The configuration of ClientEnvironment; any other value is an argument-out-of-range error.
    const Config& GetConfig() const;

    // Reads a configuration text (the asset's form); raises on a text that is not one.
    static ServerConfiguration Parse(std::string_view text);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

RECORD_FIELDS(ServerConfiguration::Config, FIELD(CasUrl), FIELD(GameUrl), FIELD(ClientId))
RECORD_FIELDS(ServerConfiguration, FIELD(IsUsingDummyGameServer), FIELD(ClientEnvironment),
              FIELD(LocalConfig), FIELD_FORMERLY(StagingConfig, "DevConfig"),
              FIELD_FORMERLY(ProductionConfig, "ProdConfig"))

}  // namespace Quendar::Online
