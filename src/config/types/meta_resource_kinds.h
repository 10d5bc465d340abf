/*
 * Defines the meta game's resource kinds as small enums, each paired with a name table. Every enum
 * counts up from 0 without gaps, so its values can serve as indices, and renumbering one would
 * move its entries. The same number recurs across enums: 0 is Gold, Energy and Account alike, so a
 * value means something only together with its enum type.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

// The kinds of meta resources; each value is also the kind's index in the wallet.
namespace Game::RetentionLayer {

// Inside this namespace the unqualified name hides Game::CurrencyType, whose 0 is Coin.
enum class CurrencyType : uint8_t { Gold = 0, Diamond = 1 };
ENUM_NAMES(CurrencyType, Gold, Diamond)

enum class StaminaType : uint8_t { Energy = 0, TowerTicket = 1 };
ENUM_NAMES(StaminaType, Energy, TowerTicket)

enum class RegenerateType : uint8_t { Regenerating = 0, ScheduledRefill = 1 };
ENUM_NAMES(RegenerateType, Regenerating, ScheduledRefill)

enum class ExperienceType : uint8_t { Account = 0, Encounter = 1, Class = 2, Event = 3 };
ENUM_NAMES(ExperienceType, Account, Encounter, Class, Event)

enum class ClassExpType : int8_t { Player = 0, Warrior = 1, Rogue = 2, Mage = 3 };
// Numbered apart from the ClassType flags: Rogue is 2 here but 32 there, and Mage comes after it,
// so a cast between the two gives wrong classes.
ENUM_NAMES(ClassExpType, Player, Warrior, Rogue, Mage)

enum class EventEXPType : int8_t { SevenQuest = 0 };
ENUM_NAMES(EventEXPType, SevenQuest)

enum class ProgressionType : uint8_t { EquipEnhanceMaterials = 0 };
ENUM_NAMES(ProgressionType, EquipEnhanceMaterials)

enum class GachaType : uint8_t { EquipmentChestKey = 0 };
ENUM_NAMES(GachaType, EquipmentChestKey)

enum class EquipmentChestKeyType : uint8_t { Standard = 0, Limited = 1 };
ENUM_NAMES(EquipmentChestKeyType, Standard, Limited)

enum class StandardChestsType : uint8_t { Silver = 0, Golden = 1, Legendary = 2 };
ENUM_NAMES(StandardChestsType, Silver, Golden, Legendary)

enum class LimitedChestsType : int32_t { Rotate = 0 };
ENUM_NAMES(LimitedChestsType, Rotate)

enum class CacheType : uint8_t { Random = 0, Selectable = 1 };
ENUM_NAMES(CacheType, Random, Selectable)

}  // namespace Game::RetentionLayer
