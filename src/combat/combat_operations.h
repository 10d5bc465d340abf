#pragma once

#include "combat/side.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"

namespace Game::Combat {

// Who has won a battle, and the battle-end check the states run at fixed points.
class CombatOperations {
public:
    CombatOperations() = delete;

    // Enemy when the hero is dead; Player when the last wave's board holds no living enemy;
    // otherwise None.
    static Side GetWinnerSide(const BaseGameplayModeData& data);
    // True when the battle is over and its win or lose trigger has been sent from `machine`;
    // the caller then ends its step and sends nothing more.
    static platform::Task<bool> CombatOverAsync(Quendar::Core::AsyncHierarchyStateMachine& machine,
                                                BaseGameplayModeData& data,
                                                platform::CancellationToken token);
};

}  // namespace Game::Combat
