#pragma once

namespace Game::Combat {

// Fills the battle slots of the installed battle-state set with this target's states; the
// player-turn slots keep what is installed there.
void InstallCombatStates();

}  // namespace Game::Combat
