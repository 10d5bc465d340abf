#pragma once

namespace Game::MetaUI::Shop {

// The readers of the energy recharge popup and its packs ("EnergyRechargePopup",
// "EnergyPackElement"). The price and the red dot of a pack may be absent. Repeatable.
void RegisterEnergyLayoutReaders();

}  // namespace Game::MetaUI::Shop
