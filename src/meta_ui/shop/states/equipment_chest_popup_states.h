#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/values/resource.h"
#include "run/services/ports/popup_controller.h"

namespace Game::MetaUI::Shop {

// The drop rates of one chest: its type (title and icon) and its record in the chest table.
struct EquipmentRatePopupState final : GameSystem::IPopupState {
    EquipmentRatePopupState() = default;
    EquipmentRatePopupState(Config::ChestType chestType_, int32_t configId_)
        : chestType(chestType_), configId(configId_) {}
    Config::ChestType chestType = Config::ChestType::None;
    int32_t configId = 0;
    friend bool operator==(const EquipmentRatePopupState& a, const EquipmentRatePopupState& b) {
        return a.chestType == b.chestType && a.configId == b.configId;
    }
};

// The chests one request opened, in the order they were rolled, and the chest they came from.
struct GachaResultPopupState final : GameSystem::IPopupState {
    GachaResultPopupState() = default;
    GachaResultPopupState(Config::ChestType chestType_, std::vector<Resource> results_)
        : chestType(chestType_), results(std::move(results_)) {}
    Config::ChestType chestType = Config::ChestType::None;
    std::vector<Resource> results;
};

}  // namespace Game::MetaUI::Shop
