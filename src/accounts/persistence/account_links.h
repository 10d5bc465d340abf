#pragma once

#include <functional>

namespace Game::Accounts {

// The account facade's answers the save and the loads need; the facade sits above this target
// and fills them in its start-up.
struct AccountLinks {
    // Whether a game session is held on a linked account. Empty: not logged in.
    inline static std::function<bool()> isLoggedIn;
    // Ends the game session (the server refused it). Empty: nothing.
    inline static std::function<void()> removeSession;

    static bool IsLoggedIn() { return isLoggedIn && isLoggedIn(); }
    static void RemoveSession() {
        if (removeSession) removeSession();
    }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        isLoggedIn = nullptr;
        removeSession = nullptr;
    }
#endif
};

}  // namespace Game::Accounts
