/*
 * Loads the server configuration from its asset, picks the environment in force and pings that
 * environment's two servers. Instance reads and parses the asset once and keeps the result in a
 * function-local cache, from which GetConfig hands out a reference. Both health checks ping the
 * account server first and the game server after it has answered, bound to the application's exit.
 */
#include "online/server_configuration.h"

#include <exception>
#include <optional>

#include "online/net/network_status.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/json/record_json.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Online {
namespace {

// References handed out by Instance point into this optional, so they end with ResetForTesting.
std::optional<ServerConfiguration>& Cached() {
    static std::optional<ServerConfiguration> cached;
    return cached;
}

// Taken by value: the copy lives in the coroutine, so the caller's configuration may go while the
// pings run.
platform::Task<> LogHealth(ServerConfiguration::Config config) {
    const std::string cas = config.CasUrl + "/api/ping";
    const std::string game = config.GameUrl + "/api/ping";
    Core::Resp<int32_t> casResult = co_await NetworkStatus::PingAsync(cas, platform::ApplicationExitToken());
    platform::Console::Log("CasUrl: " + casResult.ToString());
    Core::Resp<int32_t> gameResult =
        co_await NetworkStatus::PingAsync(game, platform::ApplicationExitToken());
    platform::Console::Log("GameUrl: " + gameResult.ToString());
}

}  // namespace

ServerConfiguration ServerConfiguration::Parse(std::string_view text) {
    platform::json::JsonSettings settings = platform::json::JsonSettings::Defaults();
    // A misspelt key is an error and does not silently leave a default. The former names
    // "DevConfig" and "ProdConfig" are still known members.
    settings.unknownMembersAsErrors = true;
    ServerConfiguration configuration;
    if (!platform::json::FromJson(text, configuration, settings))
        platform::Throw(platform::ExceptionKind::Format, "the text holds no configuration");
    return configuration;
}

const ServerConfiguration& ServerConfiguration::Instance() {
    auto& cached = Cached();
    if (cached) return *cached;
    // Outside the try block, so a failed read keeps its own error and is not reworded as a format
    // error.
    const platform::DataAsset asset = platform::FileAssetStore::Main().Read(kAssetPath);
    try {
        // Assigned after Parse has returned: a bad text leaves the cache empty, and the next call
        // reads the asset again.
        cached = Parse(asset.text);
    } catch (const std::exception& e) {
        platform::Throw(
            platform::ExceptionKind::Format,
            std::string(kAssetPath) + " (" + asset.file.string() + ") cannot be read: " + e.what());
    }
    return *cached;
}

const ServerConfiguration::Config& ServerConfiguration::GetConfig() const {
    switch (ClientEnvironment) {
        case ClientEnv::Local:
            return LocalConfig;
        case ClientEnv::Staging:
            return StagingConfig;
        case ClientEnv::Production:
            return ProductionConfig;
    }
    // Reached when the field holds a number outside the enum, such as 3.
    platform::Throw(
        platform::ExceptionKind::ArgumentOutOfRange,
        "Specified argument was out of the range of valid values. (Parameter 'ClientEnvironment', "
        "actual value " +
            std::to_string(static_cast<int32_t>(ClientEnvironment)) + ")");
}

#ifndef CLAWRUN_RELEASE
void ServerConfiguration::ResetForTesting() {
    Cached().reset();
}
#endif

void ServerConfiguration::Config::HealthCheck() const {
    // Nobody awaits this task; its outcome shows in the log.
    LogHealth(*this).Forget();
}

platform::Task<std::pair<Core::Resp<int32_t>, Core::Resp<int32_t>>>
ServerConfiguration::Config::HealthCheckAsync() const {
    // Copies: the configuration may go while the pings run.
    const std::string cas = CasUrl + "/api/ping";
    const std::string game = GameUrl + "/api/ping";
    Core::Resp<int32_t> casResult = co_await NetworkStatus::PingAsync(cas, platform::ApplicationExitToken());
    Core::Resp<int32_t> gameResult =
        co_await NetworkStatus::PingAsync(game, platform::ApplicationExitToken());
    co_return std::make_pair(std::move(casResult), std::move(gameResult));
}

}  // namespace Quendar::Online
