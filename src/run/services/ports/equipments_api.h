#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/types/stat_model.h"

namespace Game::GameSystem {

// One filled slot as the meta equipment reports it: whether the slot or the equipment is the
// empty value, the equipment's stats for its rarity and the skill ids its rarity unlocks.
struct EquippedItem {
    bool isEmptySlot = false;
    bool isEmptyEquipment = false;
    std::vector<StatModel> stats;
    std::vector<int32_t> skills;
};

// The meta game's equipment (Equipments.API and its persisted record).
class IEquipmentsApi {
public:
    static constexpr std::string_view kPortName = "Equipments.API";
    virtual ~IEquipmentsApi() = default;

    virtual std::vector<EquippedItem> GetEquipmentInSlots() const = 0;
    virtual float GetHighestStatPower() const = 0;
    // Stores the value in the equipment record and saves the record.
    virtual void SaveHighestStatPower(float power) = 0;
};

}  // namespace Game::GameSystem
