#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"

namespace platform::testing {

// What in a drawn frame shows no art: a quad textured with a placeholder picture (a "_placeholder"
// file, or the old item pictures that printed their id), or a text run that is one of `idLabels`
// drawn over an item's icon or body (an item shown by its id). One line per distinct fault, naming the
// texture or the text.
std::vector<std::string> UnreadableArt(const DrawList& frame, const std::set<std::string>& idLabels);

}  // namespace platform::testing
