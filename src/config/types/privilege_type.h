#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer {

// The privileges a card grants.
enum class PrivilegeType : int32_t { None = 0, X3 = 1, X4 = 2, AdFree = 4, SkipIdle = 8, Max20Energy = 16 };
ENUM_FLAGS(PrivilegeType, None, X3, X4, AdFree, SkipIdle, Max20Energy)

// The meta features that unlock; the feature facade aliases it as Features::Type.
enum class FeaturesType : int32_t {
    None = 0,
    UnlockEquipment = 1,
    UnlockTalent = 2,
    UnlockAdventure = 3,
    UnlockSevenDaysQuest = 4,
    UnlockShop = 5,
    UnlockChapterPack = 6,
    UnlockPrivilegeCard = 7,
    UnlockIdleReward = 8,
    UnlockAlchemist = 9,
};
ENUM_NAMES(FeaturesType, None, UnlockEquipment, UnlockTalent, UnlockAdventure, UnlockSevenDaysQuest,
           UnlockShop, UnlockChapterPack, UnlockPrivilegeCard, UnlockIdleReward, UnlockAlchemist)

}  // namespace Game::RetentionLayer
