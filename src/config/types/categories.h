#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// Item and perk categories of classes, perks and items.
enum class Categories : int32_t {
    None = 0,
    Starter = 1,
    Strength = 2,
    SwordMaster = 4,
    Berserker = 8,
    Bloodthirst = 16,
    Hoplite = 32,
    Archer = 64,
    Engineer = 128,
    Acrobat = 256,
    Poisoner = 512,
    Assassin = 1024,
    Juggernaut = 2048,
    Hemorrhage = 4096,
    Equipment = 8192,
    Talent = 16384,
    All = 32767,
};
ENUM_FLAGS(Categories, None, Starter, Strength, SwordMaster, Berserker, Bloodthirst, Hoplite, Archer,
           Engineer, Acrobat, Poisoner, Assassin, Juggernaut, Hemorrhage, Equipment, Talent, All)

// Which classes an item or passive belongs to.
enum class ClassType : int32_t {
    None = 0,
    General = 1,
    Enemy = 2,
    Neutral = 4,
    Warrior = 8,
    Mage = 16,
    Rogue = 32,
    All = 63
};
ENUM_FLAGS(ClassType, None, General, Enemy, Neutral, Warrior, Mage, Rogue, All)

}  // namespace Game
