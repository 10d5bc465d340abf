#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Game::MetaUI::Home::HomeSettings {

// (locale code, display name) in the order the language popup lists them; the first is the
// language every start begins with.
using LanguageTable = std::vector<std::pair<std::string, std::string>>;

const LanguageTable& ListSupportedLanguage();

}  // namespace Game::MetaUI::Home::HomeSettings
