#include "meta/equipment/equipments_port.h"

#include "meta/equipment/equipments_api.h"

namespace Game::RetentionLayer::Progressions::Equipments {

std::vector<GameSystem::EquippedItem> EquipmentsPort::GetEquipmentInSlots() const {
    std::vector<GameSystem::EquippedItem> items;
    for (const auto& [slot, item] : API::GetEquipmentInSlots()) {
        GameSystem::EquippedItem entry;
        entry.isEmptySlot = slot.IsEmpty();
        entry.isEmptyEquipment = item.IsEmpty();
        if (!entry.isEmptyEquipment) {
            entry.stats = item.GetEquipmentStats();
            entry.skills = item.GetEquipmentSkills();
        }
        items.push_back(std::move(entry));
    }
    return items;
}

float EquipmentsPort::GetHighestStatPower() const {
    const auto data = API::GetData();
    return data ? data->highestStatPower : 0.0f;
}

void EquipmentsPort::SaveHighestStatPower(float power) {
    if (!API::GetData()) return;
    API::GetData()->highestStatPower = power;
    API::Slot::Save();
}

}  // namespace Game::RetentionLayer::Progressions::Equipments
