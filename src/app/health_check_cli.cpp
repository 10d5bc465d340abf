/*
 * Checks the configured servers from the command line: a coroutine makes the network calls while
 * the calling thread drives the main frame loop until it ends. An unreadable configuration or a
 * faulted check goes to stderr, the servers' answers to stdout.
 */
#include "app/health_check_cli.h"

#include <exception>
#include <iostream>
#include <utility>

#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/server_configuration.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"

namespace Game::App {
namespace {

using Quendar::Core::Resp;
using Quendar::Online::NetworkStatus;
using Quendar::Online::ServerConfiguration;

// Takes the configuration by value, so the coroutine's frame owns it across both awaits.
platform::Task<std::pair<Resp<int32_t>, Resp<int32_t>>> Check(ServerConfiguration::Config config) {
    co_await NetworkStatus::CheckInternetConnectionAsync(platform::ApplicationExitToken());
    std::pair<Resp<int32_t>, Resp<int32_t>> results = co_await config.HealthCheckAsync();
    co_return results;
}

}  // namespace

int RunHealthCheck() {
    ServerConfiguration::Config config;
    try {
        config = ServerConfiguration::Instance().GetConfig();
    } catch (const std::exception& e) {
        std::cerr << "clawrun: " << e.what() << "\n";
        return 1;
    }
    // The game-server client sets the process's HTTP time-outs (2 s to connect, 5 s a request):
    // without it the pings would wait on the transport's defaults of 20 s and 60 s.
    Quendar::Online::GClient::Initialize(config);
    platform::FrameLoop& loop = platform::FrameLoop::Main();
    // Moves the configuration away, so the client's initialization above has to read it first.
    auto task = Check(std::move(config));
    platform::RunUntilComplete(loop, task);
    if (task.IsFaulted()) {
        task.MarkObserved();
        std::cerr << "clawrun: the health check failed: " << platform::DescribeException(task.Error())
                  << "\n";
        return 1;
    }
    const auto& [cas, game] = task.Result();
    std::cout << "CasUrl: " << cas.ToString() << "\n"
              << "GameUrl: " << game.ToString() << "\n";
    // A server's error is an answer, not a fault, so it gets this far and is printed: CasUrl
    // succeeding with GameUrl at 503 still exits with 1.
    return Quendar::Core::RespHepler::IsSuccess(cas) && Quendar::Core::RespHepler::IsSuccess(game) ? 0 : 1;
}

}  // namespace Game::App
