#pragma once

#include "combat/battle_state.h"

namespace Game::Combat {

// Brings the next wave onto an empty board; one instance under each parent (new round, prepare).
class SpawnWaveState : public BattleState {
public:
    SpawnWaveState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    // Puts the wave at the next index on the board; false when there is none to put.
    platform::Task<bool> SpawnNextWaveAsync(platform::CancellationToken token);
};

// The step a battle stage event runs before the fight: the elite or boss warning, then (its
// spawner) the first wave.
class PrepareCombatState : public BattleState {
public:
    PrepareCombatState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat
