#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::GameSystem {

struct LevelInfo {
    int32_t level = 1;
    int32_t currentExp = 0;
    int32_t nextExp = 0;
    int32_t previousExp = 0;
    bool isMaxLevel = false;

    // The fraction of this level done (the differences in integers, divided as floats).
    float GetExpGap() const noexcept {
        return static_cast<float>(static_cast<int64_t>(currentExp) - previousExp) /
               static_cast<float>(static_cast<int64_t>(nextExp) - previousExp);
    }

    // The same level at the same experience; the bounds take no part.
    friend bool operator==(const LevelInfo& a, const LevelInfo& b) noexcept {
        return a.level == b.level && a.currentExp == b.currentExp;
    }
};

// The meta game's experience levels (Experiences.API).
class IExperiencesApi {
public:
    static constexpr std::string_view kPortName = "Experiences.API";
    // In nextExp: there is no next level.
    static constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();
    virtual ~IExperiencesApi() = default;

    // The level reached with `currentExp` over (level, exp needed) steps in order.
    virtual LevelInfo GetLevelInfo(int32_t currentExp,
                                   const std::vector<std::pair<int32_t, int32_t>>& levels) const = 0;

    // The walk the meta game does: every step at or below the exp is reached, the first one
    // above gives the next threshold.
    static LevelInfo Walk(int32_t currentExp, const std::vector<std::pair<int32_t, int32_t>>& levels) {
        int32_t level = 1;
        int32_t previousExp = 0;
        int32_t nextExp = MAX_LEVEL;
        for (const auto& [stepLevel, exp] : levels) {
            if (currentExp >= exp) {
                level = stepLevel;
                previousExp = exp;
                continue;
            }
            nextExp = exp;
            break;
        }
        return {level, currentExp, nextExp, previousExp, nextExp == MAX_LEVEL};
    }
};

}  // namespace Game::GameSystem
