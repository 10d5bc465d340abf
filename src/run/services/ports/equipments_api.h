#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/types/equipment_types.h"
#include "config/types/stat_model.h"

namespace Game::GameSystem {

// One slot as the meta equipment reports it: whether the slot or the equipment is the empty
// value, the equipment's stats for its rarity, the skill ids its rarity unlocks, its config id and
// rarity, and the slot's level.
struct EquippedItem {
    bool isEmptySlot = false;
    bool isEmptyEquipment = false;
    std::vector<StatModel> stats;
    std::vector<int32_t> skills;
    int32_t configId = -1;
    RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::None;
    int32_t level = 1;
};

// The meta game's equipment (Equipments.API and its persisted record).
class IEquipmentsApi {
public:
    static constexpr std::string_view kPortName = "Equipments.API";
    virtual ~IEquipmentsApi() = default;

    // The slots that hold an item, in slot order.
    virtual std::vector<EquippedItem> GetEquipmentInSlots() const = 0;
    // All six slots in slot order, the empty ones included.
    virtual std::vector<EquippedItem> GetAllEquipmentInSlots() const = 0;
    virtual float GetHighestStatPower() const = 0;
    // Stores the value in the equipment record and saves the record.
    virtual void SaveHighestStatPower(float power) = 0;
};

}  // namespace Game::GameSystem
