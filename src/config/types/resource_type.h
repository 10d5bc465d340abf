#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// What a resource is; values from 1000 up are things of a run.
enum class ResourceType : int32_t {
    Currency = 0,
    Stamina = 1,
    Experience = 2,
    Progression = 3,
    Gacha = 4,
    Cache = 5,
    Consumable = 6,
    Equipment = 100,
    Ads = 101,
    GameCurrency = 1000,
    Stat = 1001,
    ItemWithConfigId = 1002,
    ItemWithGuid = 1003,
    ItemFromRarity = 1004,
};
ENUM_NAMES(ResourceType, Currency, Stamina, Experience, Progression, Gacha, Cache, Consumable, Equipment, Ads,
           GameCurrency, Stat, ItemWithConfigId, ItemWithGuid, ItemFromRarity)

}  // namespace Game
