#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/types/currency_type.h"
#include "config/types/stage_controller.h"
#include "config/types/stage_event_state.h"
#include "config/types/stage_event_type.h"
#include "config/types/stat_type.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/item_entity.h"
#include "run/mode/gameplay_mode.h"
#include "run/random_state.h"

#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif

namespace Game {

// The root of a run's state tree: it holds the run model and the combat scene, and answers the
// day loop's questions about the stage. The campaign and the tutorial modes derive from it.
class BaseGameplayMode : public Quendar::Core::AsyncHierarchyStateMachine,
                         public IGameplayMode,
                         public Quendar::StageEventSystems::Core::IStageController {
public:
    using Data = BaseGameplayModeData;
    using Api = BaseGameplayModeApi;

    BaseGameplayMode(Quendar::Core::AsyncHierarchyStateMachine* root, std::shared_ptr<Data> data,
                     ICombatWorld& combatWorld);
    ~BaseGameplayMode() override;

    std::shared_ptr<Data> GetCurrentData() const override { return _data; }
    int32_t CurrentStage() const override;
    bool IsReachedGoalStage() const override;
    virtual int32_t GetLocalStage(int32_t currentStage) const { return currentStage; }

    // Brings the process's entity-id counter up to the run's, never down: a run resumed twice in
    // one process must not add its counter twice. The start of a run calls it before building
    // the mode.
    static void RestoreEntityCounter(const Data& data);
    // The day loop's goal stage of the run (0 without a day-loop record).
    static int32_t GoalStageOf(const Data& data);

    // The console prefix of the run's commands.
    static constexpr const char* kConsolePrefix = "gameplay.";

    // Whether the finished run was reported to analytics (once, by the win or lose state).
    bool IsCompletionReported() const noexcept { return completionReported_; }

#ifndef CLAWRUN_RELEASE
    // The development console's "gameplay." commands, run on the latest mode alive. Registered
    // once at start-up.
    static void RegisterConsoleCommands();

    platform::Task<> DEBUG_AddStageEventToNextDay(StageEventType eventType);
    platform::Task<> DEBUG_AddBattleToNextDay(int32_t battleId);
    platform::Task<> DEBUG_AddCurrency(CurrencyType currencyType, int32_t amount);
    void DEBUG_DisableSave() {
        _data->isEnableSave = false;
    }
    void DEBUG_EnableSave() {
        _data->isEnableSave = true;
    }
    void DEBUG_AddItemToInventory(const std::vector<std::string>& indices);
    void DEBUG_AddItemsToInventory(int32_t quantity);
    void DEBUG_ClearInventory();
    platform::Task<> DEBUG_SetStatValue(StatType statType, float value);
    platform::Task<> DEBUG_AddRandomPerk();
    std::string DEBUG_ShowStatValue(StatType statType) const;
    std::string DEBUG_ShowRandomWeight(RandomType randomType) const;
    platform::Task<> DEBUG_CastSpell(int32_t id);
    platform::Task<> DEBUG_AddSpell(int32_t slot, int32_t id);
    platform::Task<> DEBUG_CompleteRun(BattleResultOutcome result);
#endif

    class InitializingState;
    class StageEventState;
    class WinState;
    class LoseState;

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

    std::shared_ptr<Data> _data;
    ICombatWorld& _combatWorld;

private:
#ifndef CLAWRUN_RELEASE
    // Plays the root scope's clips without cancellation, then resets the stack.
    platform::Task<> PlayDebugClipsAsync();
#endif
    // The win and lose states: the result of the run, reported once, then completed.
    static BattleResult ResultOf(const Data& data, BattleResultOutcome outcome);
    static void ReportCompletion(Quendar::Core::AsyncHierarchyStateMachine* root, const Data& data);

    bool completionReported_ = false;
#ifndef CLAWRUN_RELEASE
    // The "gameplay." console commands run on the latest mode alive.
    platform::DebugConsole::TargetHandle consoleTarget_;
#endif
};

// Sets up the run's displays and adds the passives the hero brings, on every entering (a
// resumed run too); leaving it writes the run slot even when saving is off.
class BaseGameplayMode::InitializingState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    InitializingState(Quendar::Core::AsyncHierarchyStateMachine* root, Data& data, ICombatWorld& combatWorld)
        : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(combatWorld) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    platform::Task<> PlayRootClipsAsync(platform::CancellationToken token);
    void AddHeroPassives(const EventContext& context);

    Data& _data;
    ICombatWorld& _combatWorld;
};

// The day loop's parent: on entering it replays the run's dialogue history into the view.
class BaseGameplayMode::StageEventState : public Quendar::StageEventSystems::Core::StageEventState {
public:
    StageEventState(Quendar::Core::AsyncHierarchyStateMachine* root, Data& data, ICombatWorld& combatWorld)
        : Quendar::StageEventSystems::Core::StageEventState(root), _data(data), _combatWorld(combatWorld) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    Data& _data;
    ICombatWorld& _combatWorld;
};

class BaseGameplayMode::WinState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    WinState(Quendar::Core::AsyncHierarchyStateMachine* root, Data& data, ICombatWorld& combatWorld)
        : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(combatWorld) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    Data& _data;
    ICombatWorld& _combatWorld;
};

class BaseGameplayMode::LoseState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    LoseState(Quendar::Core::AsyncHierarchyStateMachine* root, Data& data, ICombatWorld& combatWorld)
        : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(combatWorld) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    Data& _data;
    ICombatWorld& _combatWorld;
};

}  // namespace Game
