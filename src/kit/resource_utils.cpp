/*
 * Builds asset addresses from ids, letting an item's physics row replace the number with a named
 * variant.
 */
#include "kit/resource_utils.h"

#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/random/shared_random.h"

namespace Game {

namespace {
// Null covers both a missing table and a missing row, so callers need one check to fall back to
// the main id.
const Config::ItemPhysicRecord* Row(const Id& id) {
    auto table = Config::Loader::ItemPhysicConfig();
    if (!table) return nullptr;
    auto row = table->Get(id);
    return row.IsErr() ? nullptr : row.Unwrap();
}
}  // namespace

std::string ResourceUtils::GetGrabberPrefabAddress(int32_t id) {
    return "grabber_" + std::to_string(id);
}

std::string ResourceUtils::GetGrabbableItemPrefabAddress(const Id& id) {
    const auto* row = Row(id);
    if (row && !row->variants.empty()) {
        const auto n = static_cast<int32_t>(row->variants.size());
        // The index relies on Range leaving out n: three variants give 0 to 2.
        return "grabbabble_item_" + row->variants[static_cast<size_t>(platform::SharedRandom::Range(0, n))];
    }
    return "grabbabble_item_" + std::to_string(id.MainId());
}

std::string ResourceUtils::GetItemIconAddress(const Id& id) {
    const auto* row = Row(id);
    // Takes the first variant, so an item's icon stays the same between calls.
    if (row && !row->variants.empty()) return "icon_item_" + row->variants.front();
    return "icon_item_" + std::to_string(id.MainId());
}

}  // namespace Game
