#pragma once

namespace Game::Widgets {

// Lets layouts carry the small controls, the combat vitals and the currency bars: "CurrencyElement",
// "ButtonGeneral", "NumberSelectionControl", "Switch", "BaseLockElement", "ProgressBar",
// "EffectElement", "EffectCollection", "StatContainer", "StatElement", "StatCollection",
// "ContainerGameCurrency", "ObservableEconomy", "VersionText", "RarityToggle" and
// "RarityToggleControl", each with the node paths of its
// parts under the field names of the class. Repeatable (each call registers again).
void RegisterControlLayoutReaders();

}  // namespace Game::Widgets
