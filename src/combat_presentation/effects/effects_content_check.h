#pragma once

#include <string>
#include <vector>

namespace Game::Effects {

// Every battle effect template loads from the built-in resources and carries the component it is
// spawned as; one line per fault.
std::vector<std::string> CheckEffectTemplates();

}  // namespace Game::Effects
