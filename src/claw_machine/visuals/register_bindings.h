#pragma once

namespace Game::ClawMachine::Visual {

// Binds the three item-use visuals under their keys. Called by the app beside the other
// registrations, before the key registry is initialised.
void RegisterBindings();

}  // namespace Game::ClawMachine::Visual
