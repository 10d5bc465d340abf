#pragma once

#include <cstdint>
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

    // Opening the information popup of an item, a perk or a curse. Until that popup exists these
    // only record what was asked (the description card's clicks), in order.
    struct Shown {
        SelectionToken::Type type = SelectionToken::Type::Item;
        Id id;
        int32_t rank = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    static void ShowItem(const Id& id, int32_t rank) {
        ShownLog().push_back({SelectionToken::Type::Item, id, rank});
    }
    static void ShowPerk(int32_t id) { ShownLog().push_back({SelectionToken::Type::Perk, Id(id), 0}); }
    static void ShowCurse(int32_t id) { ShownLog().push_back({SelectionToken::Type::Curse, Id(id), 0}); }
    static std::vector<Shown>& ShownLog() {
        static std::vector<Shown> log;
        return log;
    }
};

}  // namespace Game
