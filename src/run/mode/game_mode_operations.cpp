#include "run/mode/game_mode_operations.h"

#include "run/mode/ports/run_result_operations.h"

namespace Game {

platform::Task<> GameModeOperations::CompleteCampaignAsync(BattleResult result,
                                                           platform::CancellationToken token) {
    return RunResultOperations::CompleteCampaignAsync(result, std::move(token));
}

}  // namespace Game
