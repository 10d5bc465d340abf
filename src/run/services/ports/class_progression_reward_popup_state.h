#pragma once

#include <cstdint>
#include <string>

#include "run/services/ports/experiences_api.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The state of the class-progression reward popup.
class ClassProgressionRewardPopupState final : public IPopupState {
public:
    ClassProgressionRewardPopupState(int32_t classId_, std::string heroType_, LevelInfo classLevelInfo_)
        : classId(classId_), heroType(std::move(heroType_)), classLevelInfo(classLevelInfo_) {}

    int32_t classId = 0;
    std::string heroType;
    LevelInfo classLevelInfo;

    // Every field of the level record counts here, its bounds too (LevelInfo's own == skips them).
    friend bool operator==(const ClassProgressionRewardPopupState& a,
                           const ClassProgressionRewardPopupState& b) noexcept {
        const LevelInfo& x = a.classLevelInfo;
        const LevelInfo& y = b.classLevelInfo;
        return a.classId == b.classId && a.heroType == b.heroType && x.level == y.level &&
               x.currentExp == y.currentExp && x.nextExp == y.nextExp && x.previousExp == y.previousExp &&
               x.isMaxLevel == y.isMaxLevel;
    }
};

}  // namespace Game::GameSystem
