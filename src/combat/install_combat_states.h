#pragma once

namespace Game::Combat {

// Fills every battle slot of the installed battle-state set with this target's states.
void InstallCombatStates();

}  // namespace Game::Combat
