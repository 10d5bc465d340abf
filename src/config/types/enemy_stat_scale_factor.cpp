/*
 * Turns a stage and a battle difficulty into one multiplier for each stat listed in scaleStats; a
 * stat not listed gets no entry.
 */
#include "config/types/enemy_stat_scale_factor.h"

#include <cmath>

namespace Game {

EnemyStatScaleFactor EnemyStatScaleFactor::Default() {
    return EnemyStatScaleFactor(
        1,
        {{StatType::Attack, 1}, {StatType::MaxHealth, 1}, {StatType::Defense, 1}, {StatType::HealAmplify, 1}},
        {1, 1, 1});
}

std::map<StatType, float> EnemyStatScaleFactor::GetScale(int stage, BattleDifficulty difficulty) const {
    const size_t index = platform::EnumToInt(difficulty);
    const float factor = index < battleDifficulties.size() ? battleDifficulties[index] : 1.0f;
    std::map<StatType, float> scale;
    for (const auto& [stat, base] : scaleStats) {
        // Chapter 2, base 1.5, stage 2 and factor 1 give 2 × 2.25 × 1 = 4.5; stage 0 makes the
        // power 1.
        float grown = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(stage)));
        scale[stat] = chapter * grown * factor;
    }
    return scale;
}

}  // namespace Game
