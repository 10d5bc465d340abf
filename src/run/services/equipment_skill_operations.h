#pragma once

#include <cstdint>
#include <vector>

namespace Game::GameSystem::Operations {

// Which of the equipped skills a run carries as passives.
class EquipmentSkillOperations {
public:
    // The skill ids of the equipped items, slots in order and each item's skills in order, that
    // have a skill record. With `campaignFilter` the stat bonuses are left out: a campaign run
    // already counts them in its starting stats.
    static std::vector<int32_t> CollectRunSkills(bool campaignFilter);
};

}  // namespace Game::GameSystem::Operations
