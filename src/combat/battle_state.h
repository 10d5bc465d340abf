#pragma once

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"

namespace Game {
class CombatWorld;
class ICombatWorld;
}  // namespace Game

namespace Game::Combat {

// What every battle sub-state keeps: the run model and the concrete combat scene, taken from the
// world it is built with (another world fails naming the state's class).
class BattleState : public Quendar::Core::AsyncHierarchyStateMachine {
protected:
    BattleState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world,
                const char* className);

    BaseGameplayModeData& _data;
    CombatWorld& _combatWorld;
};

}  // namespace Game::Combat
