#pragma once

namespace Game::Widgets {

// Lets layouts carry the run's item widgets: "ItemQueueElement", "ItemQueueCollection",
// "ItemIconElement", "PerkIconElement", "CurseIconElement", "ItemIconCollection",
// "PerkIconCollection", "CurseIconCollection", "ContainerItem", "ContainerPerk" and
// "ItemDescriptionElement", each with the node paths of its parts under the field names of the
// class. A part on the wrong node fails the load naming the field. Repeatable.
void RegisterItemWidgetLayoutReaders();

}  // namespace Game::Widgets
