#pragma once

#include <map>

#include "config/types/stat_type.h"

namespace Game::GameSystem::Operations {

// The hero's strength outside a run: fixed bases, unlocked talents and equipped equipment with
// its skills, and the single power number drawn from them. (The run's own stat rules are
// Game::Gameplay::Operations::StatOperations.)
class StatOperations {
public:
    using Stats = std::map<StatType, float>;

    // The final value of every stat, modifiers included.
    static Stats GetTotalStats();
    // Per stat type, the sum of the unlocked talents whose amount is not negative.
    static Stats GetStatsByTalents();
    // Per stat type, the sum of the stats of the equipped (non-empty) equipment.
    static Stats GetStatsByEquipments();
    static float GetPower();
    // Saves only a strictly greater power.
    static void UpdateHighestPower(float power);
    static float GetHighestPower();
};

}  // namespace Game::GameSystem::Operations
