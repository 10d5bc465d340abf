#pragma once

#include <vector>

#include "run/services/ports/equipments_api.h"

namespace Game::RetentionLayer::Progressions::Equipments {

// The run's view of the equipment (Port<IEquipmentsApi>): one entry per filled slot; a slot
// whose guid is no longer owned reports the empty equipment.
class EquipmentsPort final : public GameSystem::IEquipmentsApi {
public:
    std::vector<GameSystem::EquippedItem> GetEquipmentInSlots() const override;
    std::vector<GameSystem::EquippedItem> GetAllEquipmentInSlots() const override;
    float GetHighestStatPower() const override;
    void SaveHighestStatPower(float power) override;
};

}  // namespace Game::RetentionLayer::Progressions::Equipments
