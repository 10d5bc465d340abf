#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer::QuestSystems {

// What a game event that quests may count is about.
enum class QuestType : int32_t {
    CompleteCampaignChapter = 0,
    CountEquipmentChestOpened = 1,
    ConsumeStamina = 2,
    CountPurchasedItemsInDailyShop = 3,
    ReachAccountLevel = 4,
    ReachCombatPower = 5,
    CountUnlockedTalents = 6,
};
ENUM_NAMES(QuestType, CompleteCampaignChapter, CountEquipmentChestOpened, ConsumeStamina,
           CountPurchasedItemsInDailyShop, ReachAccountLevel, ReachCombatPower, CountUnlockedTalents)

}  // namespace Game::RetentionLayer::QuestSystems
