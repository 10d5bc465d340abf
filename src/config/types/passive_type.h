#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The passive families, each with its own table.
enum class PassiveType : int32_t {
    Buff = 0,
    Debuff = 1,
    Passive = 2,
    Curse = 3,
    Perk = 4,
    ItemEffect = 5,
    Talent = 6,
    EquipmentSkill = 7,
    ClassPassive = 8,
};
ENUM_NAMES(PassiveType, Buff, Debuff, Passive, Curse, Perk, ItemEffect, Talent, EquipmentSkill, ClassPassive)

}  // namespace Game
