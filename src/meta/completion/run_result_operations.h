#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/services/ports/experiences_api.h"
#include "run/services/ports/run_result_popup_state.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::RetentionLayer::Campaigns {

// Where a finished run reaches the meta game: pays its rewards, records the chapter's progress,
// unlocks the next chapter, counts the completion, tells the quests and deletes the saved run (one
// save-file commit for all of it), then shows the run result and a pending level-up. Installed as
// the run's result port (Game::RunResultOperations). Main thread only.
class RunResultOperations final : public Game::IRunResultOperations {
public:
    using LevelInfo = GameSystem::LevelInfo;

    // Completes once the result popup is shown and a pending level-up popup has closed. No run in
    // the slot, a chapter without a reward row or an unknown class: the task fails before anything
    // changes and the saved run stays resumable.
    platform::Task<> CompleteCampaignAsync(BattleResult result, platform::CancellationToken token) override;

    // Every meta change of the run's end and the result popup's state, without the popups.
    static std::shared_ptr<GameSystem::RunResultPopupState> Settle(const BattleResult& result);

    // The chapter's rewards for `result`, merged, gold and account experience boosted by the
    // campaign's game attributes; the run's reward stream advances in `data`.
    static std::vector<Resource> GetRewards(const BattleResult& result, BaseGameplayModeData& data);
    // Gold and account experience times 1 + their campaign game attribute, in single precision,
    // halves to even; every other entry as it is.
    static void ApplyCampaignBoosts(std::vector<Resource>& resources);
    // [before, each level from before's up to the one below after's, after].
    static std::vector<LevelInfo> GetLevelInfos(const LevelInfo& snapShot1, const LevelInfo& snapShot2,
                                                const std::function<LevelInfo(int32_t)>& getLevelInfo);
};

}  // namespace Game::RetentionLayer::Campaigns
