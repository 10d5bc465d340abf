/*
 * Scans the whole perk table and keeps the perks whose category bits overlap the given mask. A
 * zero mask matches nothing, and a missing table gives an empty list.
 */
#include "run/services/perk_operations.h"

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"

namespace Game::GameSystem::Operations {

std::vector<int32_t> PerkOperations::GetPerksInCategories(Categories categories) {
    std::vector<int32_t> ids;
    const auto perks = Config::Loader::Passive::PerkConfig();
    if (!perks) return ids;
    for (const auto& [key, record] : perks->Records())
        if ((static_cast<int32_t>(record.categories) & static_cast<int32_t>(categories)) != 0)
            ids.push_back(record.id);
    return ids;
}

}  // namespace Game::GameSystem::Operations
