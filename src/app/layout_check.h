#pragma once

#include <string>
#include <vector>

namespace clawrun {

// Every component reader of the game's layouts: one registration per target that places components
// in layouts (the kit, the claw machine, the navigation, the widgets, the battle screens). Repeatable.
void RegisterAllLayoutReaders();

// Builds every catalogued layout headless and removes it again: one "<address>: <fault>" line per
// layout that does not build or bind. Registers the readers first.
std::vector<std::string> CataloguedLayoutFaults();

// Prints those lines; true when there are none.
bool CheckCataloguedLayouts();

}  // namespace clawrun
