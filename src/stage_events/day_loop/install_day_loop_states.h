#pragma once

namespace Game::Gameplay::StageEvents {

// Fills the day loop's slots with the game's states: the day selector, the executing and
// rewarding states, the game's presenter and the chapter's fixed-event factory. Called once at
// start-up after the battle states are installed; tests may install their own over it.
void InstallDayLoopStates();

}  // namespace Game::Gameplay::StageEvents
