#pragma once

namespace Game::ClawMachine {

// Binds every item usage class of this folder under its key ("item_" and the item id). Called by
// the app beside the run's registration, before the key registry is initialised.
void RegisterBindings();

}  // namespace Game::ClawMachine
