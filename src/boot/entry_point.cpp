#include "boot/entry_point.h"

#include "online/game/g_client.h"
#include "online/net/network_status.h"
#include "online/server_configuration.h"
#include "platform/tasks/scheduler.h"

namespace Game::Boot {

void EntryPoint::Initialize() {
    Quendar::Online::GClient::Initialize(Quendar::Online::ServerConfiguration::Instance().GetConfig());
    MonoSingleton::Initialize();
}

bool EntryPoint::IsGameModeStarted() const {
    return platform::IsAlive(_gameplayEntryPoint);
}

platform::Task<> EntryPoint::CheckBackendAsync(platform::CancellationToken token) {
    // The source lives in this frame: it is disposed when the check ends, also on a fault.
    struct Linked {
        platform::CancellationTokenSource source;
        explicit Linked(platform::CancellationToken token)
            : source(platform::CancellationTokenSource::CreateLinkedTokenSource(
                  {token, platform::ApplicationExitToken()})) {
            ++checksInFlight_;
        }
        ~Linked() {
            source.Dispose();
            --checksInFlight_;
        }
    } linked(std::move(token));
    co_await Quendar::Online::NetworkStatus::Initialize(linked.source.Token());
    // The fuller check after this (server pings, the stored session, the player's record) has no
    // ping to start from, so it is left out: this is the only way the check ends.
}

}  // namespace Game::Boot
