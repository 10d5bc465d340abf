/*
 * Holds the bonuses of a run as plain values that compare member by member, and lists their
 * members for the JSON code so they are saved with the run.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/types/equipment_types.h"
#include "platform/json/fields.h"

namespace Game {

// What the meta game brings into a run.
struct BonusPlayerData {
    // An equipped item; its text form is "configId~rarity~level" with the rarity as its number.
    struct Equipment {
        int32_t configId = -1;
        RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::None;
        int32_t level = 0;

        static Equipment Empty() { return {}; }
        // Goes by the id alone: the default -1 and a 0 both count as empty, whatever the rarity
        // and level.
        bool IsEmpty() const noexcept { return configId < 1; }
        // Id 1201, Epic (3) and level 5 give "1201~3~5".
        std::string ToString() const {
            return std::to_string(configId) + "~" + std::to_string(static_cast<int32_t>(rarity)) + "~" +
                   std::to_string(level);
        }
        friend bool operator==(const Equipment&, const Equipment&) = default;
    };

    std::vector<int32_t> talentPassives;
    std::vector<int32_t> equipmentSkills;
    std::vector<int32_t> classPassives;
    std::vector<Equipment> equipmentModels;
    float power = 0;

    friend bool operator==(const BonusPlayerData&, const BonusPlayerData&) = default;
};

// A member added to either struct has to be listed here too, or it is left out of the record.
RECORD_FIELDS(BonusPlayerData::Equipment, FIELD(configId), FIELD(rarity), FIELD(level))
RECORD_FIELDS(BonusPlayerData, FIELD(talentPassives), FIELD(equipmentSkills), FIELD(classPassives),
              FIELD(equipmentModels), FIELD(power))

}  // namespace Game
