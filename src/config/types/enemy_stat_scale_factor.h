#pragma once

#include <map>
#include <vector>

#include "config/types/enemy_types.h"
#include "config/types/stat_type.h"
#include "platform/json/fields.h"

namespace Game {

// How a chapter scales enemy stats by stage and battle difficulty.
struct EnemyStatScaleFactor {
    float chapter = 1;
    std::map<StatType, float> scaleStats;
    std::vector<float> battleDifficulties;  // indexed by BattleDifficulty

    EnemyStatScaleFactor() = default;
    EnemyStatScaleFactor(float c, std::map<StatType, float> stats, std::vector<float> difficulties)
        : chapter(c), scaleStats(std::move(stats)), battleDifficulties(std::move(difficulties)) {}

    // Chapter 1, every scaled stat 1, every difficulty 1.
    static EnemyStatScaleFactor Default();

    // Each stat: chapter × base^stage (in double, narrowed) × the difficulty's factor. A
    // difficulty without a factor scales by 1.
    std::map<StatType, float> GetScale(int stage, BattleDifficulty difficulty) const;

    friend bool operator==(const EnemyStatScaleFactor&, const EnemyStatScaleFactor&) = default;
};
RECORD_FIELDS(EnemyStatScaleFactor, FIELD(chapter), FIELD(scaleStats), FIELD(battleDifficulties))

}  // namespace Game
