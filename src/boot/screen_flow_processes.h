#pragma once

#include "boot/i_loading_processor.h"

namespace platform {
class SaveQueue;
}

namespace Game::Boot {

// The main-menu scene's address.
inline constexpr const char* kMainMenuSceneAddress = "Buffer";
// The tweens' global time scale on the main menu.
inline constexpr float kMainMenuTweenTimeScale = 1.2f;

// To the main menu: popups hidden, the scene "Buffer" loaded, the menu initialised (again when
// forced), refreshed, shown whole and opened on the Campaign tab. The finishing step leaves no
// game mode.
class GoToMainMenuProcess : public ILoadingProcessor {
public:
    explicit GoToMainMenuProcess(bool forceInit = false) : forceInit(forceInit) {}
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;

    bool forceInit = false;
};

// After a sign-in: the record registry and every meta feature start, then the main menu shows on
// the Campaign tab. It loads no scene and closes no popup.
class AuthenticatedProcess : public ILoadingProcessor {
public:
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;

    // The save queue the start-up opened, which the registry binds the records to; without it
    // phase 2 fails naming it.
    inline static platform::SaveQueue* saveQueue = nullptr;
};

// Back to the authentication view after the online entry point's back-end check, which an
// offline device passes.
class RestartGame : public ILoadingProcessor {
public:
    platform::Task<> LoadingResourceAsync(platform::CancellationToken token) override;
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) override;
};

// Registers the three processes with the loading-processor binder under their keys, and maps the
// loading port's GoToMainMenu and RestartGame requests to them.
void RegisterScreenFlowProcesses();

}  // namespace Game::Boot
