#pragma once

namespace Game::Passives::Perks {

// Binds the 34 perk logics under their keys and files Perk_1023 among the request modifiers a
// saved run may hold. Called by the content registration, before the key registry is initialised
// and before any run record is read.
void RegisterPerkBindings();

}  // namespace Game::Passives::Perks
