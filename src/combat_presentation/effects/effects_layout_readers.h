#pragma once

namespace Game::Effects {

// Adds the battle effects' parts (indicators, damage feedbacks) and the feedback player and
// animator they drive to the layout format. Safe to call more than once.
void RegisterEffectsLayoutReaders();

}  // namespace Game::Effects
