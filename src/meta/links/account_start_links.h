#pragma once

#include <functional>

namespace Game::RetentionLayer {

// The start-ups of the game account and the purchase backups, which sit above the meta game; the
// app fills them before the meta start-up runs its rows. Empty: that row does nothing.
struct AccountStartLinks {
    inline static std::function<void()> initializeAccounts;
    inline static std::function<void()> initializeBackups;

    static void InitializeAccounts() {
        if (initializeAccounts) initializeAccounts();
    }
    static void InitializeBackups() {
        if (initializeBackups) initializeBackups();
    }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        initializeAccounts = nullptr;
        initializeBackups = nullptr;
    }
#endif
};

}  // namespace Game::RetentionLayer
