#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "run/combat_model/combat_controller.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/factories/battle.h"
#include "run/has_reward_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// Encounters that put their enemies on the board at once and let the hero fight them or walk
// away: 0 fights, 1 says the parting line, the next-day button (-1) clears the board and ends
// the day.
class FightOrLeaveEvent : public Gameplay::StageEvents::StageEventBase,
                          public IBattle,
                          public IHasRewardState {
public:
    using Reward = Gameplay::Modes::Base::Rewards::Reward;
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;

    // The opening line, then the deployment, then the buttons released 0.1 s later, one after
    // another.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;
    // Empty until the hero first fights one; the shared instance keeps the last fight's text.
    std::string EndPhaseDialogDescription() const override { return endPhaseDialogDescription_; }

protected:
    struct Texts {
        std::string opening;
        std::string fightButton;
        std::string fightEnd;
        ActorState parting;
        std::string partingLine;
    };
    FightOrLeaveEvent(StageEventType type, Texts texts);

private:
    Texts texts_;
    std::string endPhaseDialogDescription_;
};

// Type 110: wave [1]; after a won fight one level-1 item choice per slain thief (main id 1010).
class ThievesGang final : public FightOrLeaveEvent, public ICombatController {
public:
    static constexpr StageEventType TYPE = StageEventType::ThievesGang;
    static constexpr int32_t kThiefId = 1010;

    ThievesGang();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Normal; }
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    // Nothing on fighting: the pay comes from the thieves slain.
    Reward GetReward(BaseGameplayModeData& runData) override;
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData& data, bool isWin,
                                       platform::CancellationToken token) override;
};

// Type 100: the wave whose id is the chapter's, only after stage 10, for a fixed bundle.
class TrialOfTheStrong final : public FightOrLeaveEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::TrialOfTheStrong;

    TrialOfTheStrong();
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Elite; }
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
    ActorState ActorEndPhase() const override { return ActorState::Left(1, ActorState::Emotion::Normal); }
    // Level-3 items, level-1 perks, 50 × NonBossCoinDropMultiplier coin, one perk gem.
    Reward GetReward(BaseGameplayModeData& runData) override;
};

}  // namespace Game::StageEvents
