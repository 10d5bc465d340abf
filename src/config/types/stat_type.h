/*
 * Numbers the entity stats and the two ways a modifier can apply to one. StatId combines both
 * enumerations into a key, and StatModel pairs a stat with an amount. Each ENUM_NAMES list mirrors
 * its enumeration and has to change with it.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The thirty entity stats.
enum class StatType : int32_t {
    // Zero, so a value-initialized StatType is None, which is also the default that StatId and
    // StatModel start from.
    None = 0,
    CurrentHealth = 1,
    MaxHealth = 2,
    CurrentMana = 3,
    MaxMana = 4,
    Defense = 5,
    HealAmplify = 6,
    CriticalChance = 7,
    CriticalDamage = 8,
    Block = 9,
    ItemDropInPoolEachTurnQuantity = 10,
    ItemInPoolCapacity = 11,
    NeutralItemInPoolCapacity = 12,
    Attack = 13,
    Evasion = 14,
    ItemReroll = 15,
    PerkReroll = 16,
    NormalClawSize = 17,
    AdditionalDamageTakenPercentage = 18,
    BlockGainOnStartTurn = 19,
    BlockRetainOnStartTurn = 20,
    AttackConversionRate = 21,
    UpgradeItemSuccessRate = 22,
    UpgradeItemFailedRefundCoinPercent = 23,
    UpgradeItemSuccessBonusCoinAmount = 24,
    NonBossCoinDropMultiplier = 25,
    BattleWinCoinInterest = 26,
    SkipItemRewardCoin = 27,
    ItemRewardAmount = 28,
    // The values run from 0 to 29 without a gap; a new stat appended here takes 30 and leaves the
    // existing numbers as they are.
    PerkRewardAmount = 29,
};
ENUM_NAMES(StatType, None, CurrentHealth, MaxHealth, CurrentMana, MaxMana, Defense, HealAmplify,
           CriticalChance, CriticalDamage, Block, ItemDropInPoolEachTurnQuantity, ItemInPoolCapacity,
           NeutralItemInPoolCapacity, Attack, Evasion, ItemReroll, PerkReroll, NormalClawSize,
           AdditionalDamageTakenPercentage, BlockGainOnStartTurn, BlockRetainOnStartTurn,
           AttackConversionRate, UpgradeItemSuccessRate, UpgradeItemFailedRefundCoinPercent,
           UpgradeItemSuccessBonusCoinAmount, NonBossCoinDropMultiplier, BattleWinCoinInterest,
           SkipItemRewardCoin, ItemRewardAmount, PerkRewardAmount)

// How a stat modifier applies; the stat class aliases it as Stat::StatAddType.
enum class StatAddType : uint8_t { Add = 0, Subtract = 1 };
// std::hash for StatId doubles the stat number and adds this value, which relies on Add being 0
// and Subtract being 1.
ENUM_NAMES(StatAddType, Add, Subtract)

}  // namespace Game
