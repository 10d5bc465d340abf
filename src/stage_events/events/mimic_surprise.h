#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "run/chance_based_stage_event.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/factories/battle.h"
#include "run/has_reward_state.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

// A chest that may be a mimic: opening it draws the chance once; a good draw pays the chest's
// reward at once, a bad one turns the day into a fight for the same reward. Leaving draws nothing.
class MimicSurprise final : public Gameplay::StageEvents::StageEventBase,
                            public IChanceBasedStageEvent,
                            public IBattle,
                            public IHasRewardState {
public:
    using Reward = Gameplay::Modes::Base::Rewards::Reward;
    using DialogueState = Gameplay::StageEvents::DialogueState;
    using ChoiceIndex = Gameplay::StageEvents::ChoiceIndex;
    static constexpr StageEventType TYPE = StageEventType::MimicSurprise;

    // Each step of the day is the receiver of its own dialogue's buttons.
    class IStep : public ISelectorAsync<ChoiceIndex> {
    public:
        virtual platform::Task<> EnterAsync(platform::CancellationToken cancellationToken) = 0;
    };
    class SelectionStep;
    class BattleStep;

    MimicSurprise();
    ~MimicSurprise() override;

    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Elite; }
    // Wave [0], no reward until the chest is opened.
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    // Makes both steps anew for the day.
    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    // No dialogue names the event itself; a choice reaching it ends the day.
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellationToken) override;
    std::string EndPhaseDialogDescription() const override { return endPhaseDialogDescription_; }
    ActorState ActorEndPhase() const override { return ActorState::Left(1, ActorState::Emotion::Happy); }
    // One level-2 item choice.
    Reward GetReward(BaseGameplayModeData& runData) override;

    // The day's steps, for tests: null before the first Inject.
    IStep* Selection() const noexcept { return selectionStep_.get(); }
    IStep* Fight() const noexcept { return battleStep_.get(); }

private:
    // Shared: the battle step runs detached and keeps itself alive past a later Inject.
    std::shared_ptr<IStep> selectionStep_;
    std::shared_ptr<IStep> battleStep_;
    std::string endPhaseDialogDescription_;
};

}  // namespace Game::StageEvents
