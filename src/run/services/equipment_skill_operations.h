#pragma once

#include <cstdint>
#include <vector>

namespace Game::GameSystem::Operations {

// Which of the equipped skills a run carries as passives.
class EquipmentSkillOperations {
public:
    // The skill ids of the equipped items, slots in order and each item's skills in order. With
    // `campaignFilter` only those with a skill record and without a stat bonus are kept: a campaign
    // run already counts the bonuses in its starting stats. The tutorial run carries them all.
    static std::vector<int32_t> CollectRunSkills(bool campaignFilter);
};

}  // namespace Game::GameSystem::Operations
