#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/fixed_stage_event.h"
#include "config/types/stage_controller.h"
#include "config/types/stage_event_factory.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/stage_event_data.h"
#include "run/stage_event_presenter.h"

namespace Game {

// What every state of a run is built with: the tree's root, the run model and the combat scene.
// This layer sees the scene only as ICombatWorld; battle states that need the concrete scene
// convert it themselves.
struct StateContext {
    Quendar::Core::AsyncHierarchyStateMachine* root = nullptr;
    BaseGameplayModeData& data;
    ICombatWorld& world;
};

using StatePtr = std::shared_ptr<Quendar::Core::AsyncHierarchyStateMachine>;
using StateFactory = std::function<StatePtr(const StateContext&)>;

// The forced events of a stage (the chapter's FixedStageEventFactory in a campaign run).
using IStageEventFactory =
    Quendar::StageEventSystems::Core::IStageEventFactory<StageEventType, Gameplay::StageEvents::Data>;

// What the day loop's states are handed besides the context.
struct DayLoopContext {
    StateContext state;
    Quendar::StageEventSystems::Core::IStageController& stageController;
    std::shared_ptr<IStageEventFactory> stageEventFactory;
    std::shared_ptr<IStageEventPresenter> presenter;
};

using DayLoopStateFactory = std::function<StatePtr(const DayLoopContext&)>;
using PresenterFactory = std::function<std::shared_ptr<IStageEventPresenter>(const StateContext&)>;
// The chapter's fixed-event factory, from the run model, the chapter's fixed events and the first
// battle-pool record (null when the table has none).
using StageEventFactoryFactory = std::function<std::shared_ptr<IStageEventFactory>(
    const StateContext&, const std::vector<Config::FixedStageEvent>&, const Config::BattlePoolRecord*)>;

// The day loop's states, installed by the composition root (tests install their own).
struct DayLoopStateSet {
    DayLoopStateFactory selecting;               // SelectingStageEventState
    DayLoopStateFactory executing;               // ExecutingStageEventState
    DayLoopStateFactory rewarding;               // RewardingStageEventState
    PresenterFactory presenter;                  // StageEventPresenter
    StageEventFactoryFactory stageEventFactory;  // FixedStageEventFactory

    static void Install(DayLoopStateSet set);
    static const DayLoopStateSet& Installed();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

    // Each slot's factory; a missing one fails naming its slot.
    StatePtr BuildSelecting(const DayLoopContext& context) const;
    StatePtr BuildExecuting(const DayLoopContext& context) const;
    StatePtr BuildRewarding(const DayLoopContext& context) const;
    std::shared_ptr<IStageEventPresenter> BuildPresenter(const StateContext& context) const;
    std::shared_ptr<IStageEventFactory> BuildStageEventFactory(
        const StateContext& context, const std::vector<Config::FixedStageEvent>& fixed,
        const Config::BattlePoolRecord* battlePool) const;
};

// The battle's thirteen states, installed like the day loop's.
struct BattleStateSet {
    StateFactory combatState;      // CombatState
    StateFactory newRound;         // NewRoundState
    StateFactory showIntent;       // ShowIntentState
    StateFactory playerStartTurn;  // StartTurn (the player's)
    StateFactory droppingItem;     // DroppingItemState
    StateFactory grabbingItem;     // GrabbingItemState
    StateFactory playerEndTurn;    // EndTurnState (the player's)
    StateFactory enemyStartTurn;   // StartTurnState (the enemies')
    StateFactory acting;           // ActingState
    StateFactory enemyEndTurn;     // EndTurnState (the enemies')
    StateFactory spawnWave;        // SpawnWaveState (inside new round and prepare combat)
    StateFactory prepareCombat;    // PrepareCombatState
    StateFactory lose;             // Lose (the battle-lost state)

    static void Install(BattleStateSet set);
    static const BattleStateSet& Installed();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

    // The slots by their names, in the order above.
    std::vector<std::pair<std::string, const StateFactory*>> Slots() const;
    // The slot's state; a missing factory fails naming the slot.
    static StatePtr Build(const StateFactory& factory, const char* slot, const StateContext& context);
};

}  // namespace Game
