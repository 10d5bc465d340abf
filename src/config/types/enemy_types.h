/*
 * Defines the small enums that describe enemies and their battles, each with a name table.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// An enemy's body size; the enemy aliases it as Enemy::Size.
enum class EnemySize : uint8_t { Small = 0, Normal = 1, Medium = 2, Big = 3, VeryBig = 4 };
ENUM_NAMES(EnemySize, Small, Normal, Medium, Big, VeryBig)

enum class Tier : uint8_t { Tier1 = 0, Tier2 = 1, Tier3 = 2, Tier4 = 3 };
ENUM_NAMES(Tier, Tier1, Tier2, Tier3, Tier4)

enum class FormationType : uint8_t { OneFrontTwoBack = 1, TwoFrontOneBack = 2 };
// Numbering starts at 1, so a zero-initialised value matches no enumerator.
ENUM_NAMES(FormationType, OneFrontTwoBack, TwoFrontOneBack)

enum class BattleDifficulty : uint8_t { Normal = 0, Elite = 1, Boss = 2 };
// The values index EnemyStatScaleFactor::battleDifficulties, so Boss reads the third factor.
ENUM_NAMES(BattleDifficulty, Normal, Elite, Boss)

}  // namespace Game
