#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

// The item entity's enums, declared here for the item records; the entity aliases them as
// ItemEntity::Tag, ItemEntity::Material and ItemEntity::ConsumeType.
namespace Game {

enum class ItemEntityTag : int32_t {
    None = 0,
    Support = 1,
    Attack = 2,
    Defense = 4,
    Arrow = 8,
    Sword = 16,
    Healing = 32,
    Aura = 64,
    Axe = 256,
    Enemy = 512,
};
ENUM_FLAGS(ItemEntityTag, None, Support, Attack, Defense, Arrow, Sword, Healing, Aura, Axe, Enemy)

enum class ItemEntityMaterial : uint8_t {
    None = 0,
    Wood = 1,
    Iron = 2,
    Gold = 3,
    Glass = 4,
    LeatherFabric = 5,
    Fluffy = 6,
    Organic = 7,
};
ENUM_NAMES(ItemEntityMaterial, None, Wood, Iron, Gold, Glass, LeatherFabric, Fluffy, Organic)

enum class ItemEntityConsumeType : uint8_t { None = 0, Battle = 1 };
ENUM_NAMES(ItemEntityConsumeType, None, Battle)

}  // namespace Game
