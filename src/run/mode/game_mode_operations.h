#pragma once

#include <functional>
#include <utility>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"

namespace Game {

// Starts, resumes, abandons and finishes campaign runs for the screens. Keeps no state; the only
// persistent thing it touches is the saved run.
struct GameModeOperations {
    using Callback = std::function<platform::Task<>(platform::CancellationToken)>;

    // Whether a saved run exists and is in progress; reloads it from storage. A record that
    // cannot be read, or holds a run that cannot be played on, is set aside and deleted; a
    // failing storage answers false and keeps it.
    static bool IsInGameMode();

    // The start guard: the saved run's version, then an unfinished run (continue or abandon),
    // then the energy; it calls one of the callbacks with `state` or none. Closing a dialog ends
    // the request with no effect, and so does the caller's cancellation.
    template <class TState>
    static platform::Task<> StartGameModeAsync(
        TState state, std::function<platform::Task<>(TState, platform::CancellationToken)> loadBattleAsync,
        std::function<platform::Task<>(TState, platform::CancellationToken)> abandonBattleAsync,
        platform::CancellationToken token = {}) {
        return StartGuardAsync([state, load = std::move(loadBattleAsync)](
                                   platform::CancellationToken t) { return load(state, t); },
                               [state, abandon = std::move(abandonBattleAsync)](
                                   platform::CancellationToken t) { return abandon(state, t); },
                               std::move(token));
    }

    // Run the loading screen with the campaign-start (of the chapter) or tutorial-start process;
    // cancelled by the caller or by the application's exit.
    static platform::Task<> StartNewCampaignAsync(int32_t chapterId, platform::CancellationToken token = {});
    static platform::Task<> StartBattleMechanicTutorialAsync(platform::CancellationToken token = {});
    // Completes the run held in memory as abandoned; with none, logs an error and completes nothing.
    static platform::Task<> AbandonCampaignAsync(platform::CancellationToken token = {});
    // Hands the finished run's result to the run-result service.
    static platform::Task<> CompleteCampaignAsync(BattleResult result,
                                                  platform::CancellationToken token = {});
    // Hides the run-result popup and loads the main menu.
    static platform::Task<> BackToMainMenuAsync(platform::CancellationToken token = {});
    // Refreshes the campaign button and the main menu in place.
    static platform::Task<> UpdateMainMenuAsync(platform::CancellationToken token = {});

private:
    static platform::Task<> StartGuardAsync(Callback loadBattleAsync, Callback abandonBattleAsync,
                                            platform::CancellationToken token);
};

}  // namespace Game
