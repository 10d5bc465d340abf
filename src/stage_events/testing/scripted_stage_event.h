#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "run/combat_model/combat_controller.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/factories/battle.h"
#include "run/reward.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::Gameplay::StageEvents::Testing {

// What answering a stand-in's choice does.
enum class ScriptedAction : uint8_t {
    NextStep,     // shows the day's next step
    EndDay,       // the executer's EndDay
    PickReward,   // the executer's PickReward
    StartCombat,  // the battle's data from CombatStateDataFactory, then the executer's StartCombat
    Nothing,      // nothing at all: the day never ends
    Fail,         // the choice fails (an invalid operation)
};

// One dialogue step of a stand-in's day, and what each of its choices does.
struct ScriptedStep {
    struct Choice {
        int32_t index = 0;
        ScriptedAction action = ScriptedAction::EndDay;
    };
    std::string description;
    DialogueState::DialogTag tag = DialogueState::DialogTag::Dialog;
    std::vector<Choice> choices;
    // Whether the step asks the executer to release its blocked choices after showing it.
    bool unblock = false;
};

// A stand-in's day: its steps in order, the reward its record is made with, and whether it shows
// the battle's enemies (DeployEnemiesAsync) before the first step.
struct ScriptedDay {
    std::vector<ScriptedStep> steps;
    std::function<Modes::Base::Rewards::Reward(BaseGameplayModeData&)> reward;
    bool deployEnemies = false;

    // By the type's marks: a battle fights after two steps, an event with a reward state picks its
    // reward, any other ends the day; events with a reward get one item choice of level 1 out of 3.
    static ScriptedDay Default(StageEventType type);
};

// A stand-in stage event under any type's name, with the type's group and fortune type: it plays
// its scripted day through the executer, the presenter and the executer's day transitions.
class ScriptedStageEvent : public StageEventBase {
public:
    ScriptedStageEvent(StageEventType type, EventGroup group, Game::FortuneType fortuneType, ScriptedDay day);

    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data,
                                platform::CancellationToken cancellationToken) override;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken cancellation) override;
    std::string EndPhaseDialogDescription() const override;

    // Tests change the shared instance's day between runs.
    void SetDay(ScriptedDay day) { day_ = std::move(day); }
    const ScriptedDay& Day() const noexcept { return day_; }
    // How often the day was entered and how often each transition was asked for.
    int32_t entries = 0;
    std::vector<std::string> calls;

private:
    platform::Task<> ShowAsync(size_t step, platform::CancellationToken token);

    ScriptedDay day_;
    size_t step_ = 0;
};

// The stand-in of a type that fights: also its battle (difficulty by type) and combat controller.
class ScriptedBattleStageEvent final : public ScriptedStageEvent, public IBattle, public ICombatController {
public:
    using ScriptedStageEvent::ScriptedStageEvent;
    Game::BattleDifficulty BattleDifficulty() const override;
};

// Every type that has an event class, by name: the 31 names.
std::vector<std::string> StandInStageEventNames();
// Registers a stand-in under each name (all 31 by default) in the stage-event registry, and in the
// battle and combat-controller registries where the type's class is one; before the registries
// start, once per process. A name that is no event type raises an argument error.
void RegisterStandInStageEvents(const std::vector<std::string>& names = StandInStageEventNames());
// The stand-in registered under `name`; null when there is none.
ScriptedStageEvent* StandIn(const std::string& name);

}  // namespace Game::Gameplay::StageEvents::Testing
