/*
 * Narrows the abstract world to the concrete scene at construction; the references are kept, so
 * their targets must outlive the state.
 */
#include "combat/battle_state.h"

#include "combat/combat_steps.h"

namespace Game::Combat {

BattleState::BattleState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world,
                         const char* className)
    : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(RequireCombatWorld(world, className)) {}

}  // namespace Game::Combat
