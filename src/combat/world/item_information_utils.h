#pragma once

#include <vector>

#include "config/values/id.h"
#include "platform/math/vector.h"
#include "run/entities/selection/selection_token.h"
#include "run/services/ports/item_information_popup_state.h"

namespace Game {

// The keyword side of the information popups. Until the keyword tables are wired an item has no
// keywords and a sub-keyword opens nothing.
struct ItemInformationUtils {
    static std::vector<GameSystem::KeywordData> GetKeywords(const Id&, SelectionToken::Type) { return {}; }
    static void OnClickSubKeyword(const GameSystem::KeywordData&, platform::Vector3, platform::Vector2) {}
};

}  // namespace Game
