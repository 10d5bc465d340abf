#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/factories/battle.h"
#include "run/has_reward_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// The three battle days. The day's waves and reward are drawn when its record is made, from the
// run's EventContent stream, so a resumed day fights the same waves for the same pay; entering
// deploys them while one narrated line is shown, and the only button starts the fight.
class Battle : public Gameplay::StageEvents::StageEventBase, public IBattle, public IHasRewardState {
public:
    using Reward = Gameplay::Modes::Base::Rewards::Reward;
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;

    // Chapter row, the battle pool in force at the run's stage, its row, then the waves (two steps
    // of EventContent) and the reward (one more float for normal and elite battles). The stage is
    // the run's at the call: the selection makes the record before it moves to the new day.
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    // -1 ends the day; anything else starts the fight.
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;
    std::string EndPhaseDialogDescription() const override { return "battle-storytelling-end-1"; }

    // The opening line, its text one of the class's keys picked by the general generator.
    DialogueState GetStartPhaseDialog();

protected:
    Battle(StageEventType type, std::vector<std::string> startKeys);

private:
    std::vector<std::string> startKeys_;
};

class NormalBattle final : public Battle {
public:
    static constexpr StageEventType TYPE = StageEventType::NormalBattle;
    NormalBattle();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Normal; }
    // One float: items of level 1 below 0.7, else 2; coin 20 × NonBossCoinDropMultiplier.
    Reward GetReward(BaseGameplayModeData& runData) override;
};

class EliteBattle final : public Battle {
public:
    static constexpr StageEventType TYPE = StageEventType::EliteBattle;
    EliteBattle();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Elite; }
    // One float: items of level 2 below 0.7, else 3; coin 35 × NonBossCoinDropMultiplier; and
    // on every fifth stage (stage + 1 a multiple of 5) a level-2 perk choice and one perk gem.
    Reward GetReward(BaseGameplayModeData& runData) override;
};

class BossBattle final : public Battle {
public:
    static constexpr StageEventType TYPE = StageEventType::BossBattle;
    BossBattle();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Boss; }
    // No draw: level-4 items, level-2 perks, 50 coin whatever the stats, one perk gem.
    Reward GetReward(BaseGameplayModeData& runData) override;
};

}  // namespace Game::StageEvents
