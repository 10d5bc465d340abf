#pragma once

#include <string>
#include <vector>

namespace Game::Hud {

// Every address the battle HUD's panels form for the shipped tables: the banners, the speed
// icons, the day frames and stage-event icons, the spell icons, the chest and the title presets.
std::vector<std::string> HudContentAddresses();
// "<address>: <what is wrong>" for each that the catalogue does not resolve to its asset.
std::vector<std::string> CheckHudContentAddresses();

}  // namespace Game::Hud
