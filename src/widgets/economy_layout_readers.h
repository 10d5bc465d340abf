#pragma once

namespace Game::Widgets {

// The layout readers of the resource grid ("EconomyElement", "EconomyCollection",
// "ContainerEconomy") and of the reward icon row ("ItemWorldIconElement",
// "ItemWorldIconCollection"), each from its field declaration. Repeatable.
void RegisterEconomyLayoutReaders();

}  // namespace Game::Widgets
