/*
 * Turns slots and items into the plain entries the run reads, and gives it access to the highest
 * power. Both slot queries go through Report, which works out stats and skills at the moment of
 * the call, so an entry does not follow later changes.
 */
#include "meta/equipment/equipments_port.h"

#include "meta/equipment/equipments_api.h"

namespace Game::RetentionLayer::Progressions::Equipments {

namespace {

std::vector<GameSystem::EquippedItem> Report(const std::vector<std::pair<SlotModel, EquipmentModel>>& slots) {
    std::vector<GameSystem::EquippedItem> items;
    for (const auto& [slot, item] : slots) {
        GameSystem::EquippedItem entry;
        entry.isEmptySlot = slot.IsEmpty();
        entry.isEmptyEquipment = item.IsEmpty();
        entry.level = slot.level;
        // An empty item has nothing to look up; its entry still carries the slot's level.
        if (!entry.isEmptyEquipment) {
            entry.configId = item.configId;
            entry.rarity = item.rarity;
            entry.stats = item.GetEquipmentStats();
            entry.skills = item.GetEquipmentSkills();
        }
        items.push_back(std::move(entry));
    }
    return items;
}

}  // namespace

std::vector<GameSystem::EquippedItem> EquipmentsPort::GetEquipmentInSlots() const {
    return Report(API::GetEquipmentInSlots());
}

std::vector<GameSystem::EquippedItem> EquipmentsPort::GetAllEquipmentInSlots() const {
    return Report(API::GetAllEquipmentInSlots());
}

float EquipmentsPort::GetHighestStatPower() const {
    const auto data = API::GetData();
    return data ? data->highestStatPower : 0.0f;
}

void EquipmentsPort::SaveHighestStatPower(float power) {
    // Before the start-up there is no record to write to, so the power is dropped.
    if (!API::GetData()) return;
    API::GetData()->highestStatPower = power;
    API::Slot::Save();
}

}  // namespace Game::RetentionLayer::Progressions::Equipments
