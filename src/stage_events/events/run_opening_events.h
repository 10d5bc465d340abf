#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "run/combat_model/combat_controller.h"
#include "run/factories/battle.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// The run's first day: the start-of-adventure triggers, one opening line and, until the player
// has seen it, the three-step overlay over the board. Never drawn; only a chapter's fixed day.
class BeginRun final : public Gameplay::StageEvents::StageEventBase {
public:
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;
    static constexpr StageEventType TYPE = StageEventType::BeginRun;

    // Picks the opening line once: the instance is shared by the process, so every run of one
    // process opens with the same line.
    BeginRun();
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    // Any choice ends the day.
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;
    bool IsIncludedInRandomPools(BaseGameplayModeData&, StageEventType) override { return false; }
    std::string EndPhaseDialogDescription() const override { return openingKey_; }

private:
    std::string openingKey_;
};

// The tutorial run's battle day: the tutorial's enemies, the fight at once, and full health
// again when it ends, won or lost.
class Tutorial final : public Gameplay::StageEvents::StageEventBase,
                       public IBattle,
                       public ICombatController {
public:
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;
    static constexpr StageEventType TYPE = StageEventType::Tutorial;
    static constexpr int32_t kTutorialBattleId = 100;

    Tutorial();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Normal; }
    // The waves of the tutorial battle's first entry, whatever its weight; draws nothing.
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;
    bool IsIncludedInRandomPools(BaseGameplayModeData&, StageEventType) override { return false; }
    // Restores the hero's health in the scope "battle-over". Called at the battle's root it also
    // plays the scope's clips and resets the stack; called inside an open dispatch (a passive that
    // ends the fight mid-turn) the scope drops into its parent, whose owner plays and resets it.
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData& data, bool isWin,
                                       platform::CancellationToken token) override;
};

}  // namespace Game::StageEvents
