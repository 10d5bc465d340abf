#pragma once

#include "core/singletons/mono_singleton.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Boot {

// The online entry point, kept in the persistent root: its first initialisation sets up the
// game-server client from the server configuration, and `CheckBackendAsync` is the back-end check
// the start-up and the restart run inside a loading run.
class EntryPoint : public Quendar::Core::MonoSingleton<EntryPoint> {
public:
    // True while a gameplay scene's entry object is set and alive. Nothing sets it yet, so it
    // stays false.
    bool IsGameModeStarted() const;

    // Brings up the connectivity monitor under a source linked to `token` and to the
    // application's exit, then lets the loading run go on: it never asks for a retry or a
    // redirect, and an offline device passes. The monitor's failures (cancellation, a missing
    // resolver table) reach the caller; the linked source is disposed on every path.
    static platform::Task<> CheckBackendAsync(platform::CancellationToken token);

    void ExitGameSession() {}

    // The checks under way, each holding its linked source (tests).
    static int ChecksInFlight() noexcept { return checksInFlight_; }

protected:
    // The game-server client from "Configuration/ServerConfiguration"'s selected environment,
    // once per process (later runs change nothing). A missing configuration or an unknown
    // environment raises its message, wherever the entry point is first made.
    void Initialize() override;

private:
    platform::Component* _gameplayEntryPoint = nullptr;
    inline static int checksInFlight_ = 0;
};

}  // namespace Game::Boot
