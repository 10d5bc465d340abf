#pragma once

namespace Game::Passives::Visual {

// Binds both passive visuals under their keys. Called by the app beside the other
// registrations, before the key registry is initialised.
void RegisterBindings();

}  // namespace Game::Passives::Visual
