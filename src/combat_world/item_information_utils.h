#pragma once

#include <cstdint>
#include <vector>

#include "config/values/id.h"
#include "platform/math/vector.h"
#include "run/entities/selection/selection_token.h"
#include "run/services/ports/item_information_popup_state.h"

namespace Game {

class ItemEntity;

// The one-call opening of the item-information popup for plain inspection, and the keyword list of
// an item, perk or curse. The openings start the popup and do not wait for it.
struct ItemInformationUtils {
    // Item: the consumable keyword (501) first when the item is consumed, then the linked keys of
    // the item's link record in table order; perks and curses: their link record's keys only.
    static std::vector<GameSystem::KeywordData> GetKeywords(const Id& id, SelectionToken::Type type);
    // Opens the keyword tooltip over the tapped row; the popup beneath stays as it is.
    static void OnClickSubKeyword(const GameSystem::KeywordData& data, platform::Vector3 position,
                                  platform::Vector2 size);

    // An id without a configuration record opens nothing and logs the table and the id.
    static void ShowItem(const Id& id, int32_t rank);
    static void ShowItem(const ItemEntity& item);
    static void ShowPerk(int32_t id);
    static void ShowCurse(int32_t id);

    static constexpr int32_t kConsumableKeywordId = 501;
};

}  // namespace Game
