#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/types/passive_type.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/entity_types.h"

#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif

namespace Game {
class CombatWorld;
class ICombatWorld;
}  // namespace Game

namespace Game::Combat {

// The parent state of one battle: sets the battle up on entry and tears it down on exit; its
// sub-states run the rounds.
class CombatState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using Data = CombatStateData;

    static constexpr const char* ENEMY_INITIAL_BUFF_KEY = "enemy_initial_buff_key";
    static constexpr int32_t DEFAULT_ENEMY = 1001;

    CombatState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

    // The battle clean-up, run on entry and on exit with that step's record.
    void CleanupTemporaryData(const EventContext& context);
    void CleanupPassives(const EventContext& context);
    void RemoveTemporaryPassives(const EventContext& context);
    void CleanupItemsTemporaryData();
    // A player or an enemy (the board, then the dead) whose index is `positionIndex`.
    bool TryFindEntity(EntityType side, int32_t positionIndex, std::shared_ptr<Entity>& entity) const;

#ifndef CLAWRUN_RELEASE
    // The console prefix of the battle's commands; they run on the battle being played.
    static constexpr const char* kConsolePrefix = "battle.";
    // Registered once at start-up.
    static void RegisterConsoleCommands();

    // "1011-2~3": three items 1011 of rank 2 into the pool, from the player or a new enemy.
    platform::Task<> DEBUG_DropItem(std::string text, EntityType sourceType);
    platform::Task<> DEBUG_ExecuteIntent(std::vector<std::string> keys, EntityType side,
                                         int32_t positionIndex);
    platform::Task<> DEBUG_WinBattle();
    platform::Task<> DEBUG_AddPassiveAll(PassiveType type, int32_t stack, int32_t positionIndex);
    platform::Task<> DEBUG_AddPassive(PassiveType type, int32_t id, int32_t stack, int32_t positionIndex);
    platform::Task<> DEBUG_RemovePassiveAll(PassiveType type, int32_t stack, int32_t positionIndex);
    platform::Task<> DEBUG_RemovePassive(PassiveType type, int32_t id, int32_t stack, int32_t positionIndex);
#endif

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    BaseGameplayModeData& _data;
    CombatWorld& _combatWorld;
    std::optional<platform::CancellationTokenSource> _combatCts;
#ifndef CLAWRUN_RELEASE
    // Resolves and drops the command's scope, plays what is then current, resets the stack.
    platform::Task<> FinishDebugScopeAsync();
    // The enemy a passive command acts on; none for curses and perks.
    std::shared_ptr<Entity> PassiveCommandTarget(PassiveType type, int32_t positionIndex) const;
    // The "battle." commands reach this battle from its entering to its leaving.
    platform::DebugConsole::TargetHandle consoleTarget_;
#endif
};

}  // namespace Game::Combat
