#pragma once

#include <memory>

#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"

namespace Game {

// The campaign run: builds the whole tree when constructed, from the installed day-loop and
// battle state sets.
class RogueLikeGameplayMode : public BaseGameplayMode {
public:
    RogueLikeGameplayMode(Quendar::Core::AsyncHierarchyStateMachine* root, std::shared_ptr<Data> data,
                          ICombatWorld& combatWorld);

    // The battle sub-tree: the combat state with its nine sub-states (new round holding a spawn
    // wave) and their ten transitions, every state built with `root`, `data` and `world`.
    // A missing slot of the battle set fails, naming it.
    static StatePtr BuildCombatState(Quendar::Core::AsyncHierarchyStateMachine* root, Data& data,
                                     ICombatWorld& world);
    static StatePtr BuildCombatState(BaseGameplayMode& gameplayMode, ICombatWorld& combatWorld);
};

}  // namespace Game
