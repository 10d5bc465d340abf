#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"

namespace Game {

// Starts, resumes, abandons and finishes campaign runs for the screens. Keeps no state; the only
// persistent thing it touches is the saved run.
struct GameModeOperations {
    // Hands the finished run's result to the run-result service.
    static platform::Task<> CompleteCampaignAsync(BattleResult result,
                                                  platform::CancellationToken token = {});
};

}  // namespace Game
