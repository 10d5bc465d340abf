#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tasks.h"
#include "run/services/ports/popup_controller.h"

namespace Game::MetaUI::Home::HomeSettings {

// A game-server answer as the cloud operations read it.
struct CloudAnswer {
    int code = 0;
    std::string message;
    bool IsSuccess() const noexcept { return code == 200 || code == 304; }
};

// What the cloud save and load reach of the online client and the accounts, filled by their
// owners at start-up. A link left empty makes its operation end where it would be needed, logged.
struct CloudSaveLinks {
    // Asks the reachability check; true when the internet is reached.
    std::function<platform::Task<bool>(platform::CancellationToken)> checkInternetConnection;
    // Whether the player is signed in to the account server.
    std::function<bool()> isSignedIn;
    std::function<platform::Task<CloudAnswer>(platform::CancellationToken)> checkConflict;
    std::function<platform::Task<CloudAnswer>(platform::CancellationToken)> saveAll;
    std::function<platform::Task<CloudAnswer>(platform::CancellationToken)> loadAll;
    // The no-internet popup; completes on "Retry".
    std::function<platform::Task<>(platform::CancellationToken)> noInternet;
    // The override question of a conflict; true when the player accepts.
    std::function<platform::Task<bool>(std::string, platform::CancellationToken)> confirmOverrideSaveConflict;
    // The account center's opening state.
    std::function<std::shared_ptr<GameSystem::IPopupState>()> buildAccountCenterState;
};

// The account tab's operations: the account center, the cloud save and the cloud load. A press
// while the same operation still runs does nothing, so two loads never interleave.
class AccountService {
public:
    static constexpr const char* kWarning = "Warning";
    static constexpr const char* kNotSignedIn = "You are not signed in yet";
    static constexpr const char* kSignIn = "Sign in";
    static constexpr const char* kSaveData = "Save Data";
    static constexpr const char* kLoadData = "Load Data";

    inline static CloudSaveLinks links;

    static platform::Task<> OpenAccountServiceAsync(platform::CancellationToken token);
    static platform::Task<> SaveDataAsync(platform::CancellationToken token);
    static platform::Task<> LoadDataAsync(platform::CancellationToken token);

    static bool IsSaving() noexcept { return saving_; }
    static bool IsLoading() noexcept { return loading_; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        links = {};
        saving_ = false;
        loading_ = false;
    }
#endif

private:
    static platform::Task<> RunSaveAsync(platform::CancellationToken token);
    static platform::Task<> RunLoadAsync(platform::CancellationToken token);
    static platform::Task<> ShowSignInWarningAsync(platform::CancellationToken token);
    // False (logged) when a link the operation needs is missing.
    static bool Ready(const char* operation);

    inline static bool saving_ = false;
    inline static bool loading_ = false;
};

}  // namespace Game::MetaUI::Home::HomeSettings
