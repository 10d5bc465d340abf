/*
 * Numbers the kinds of event that an EventContext can carry and registers their names through
 * ENUM_NAMES. The values are written out and run from 0 to 36 without a gap, with None outside
 * that range at -1.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The events of a run.
enum class EventType : int32_t {
    // Zero is a real event, so a value-initialised EventType reads as StartingAdventure, not None;
    // EventContext therefore sets None explicitly as its default.
    None = -1,
    StartingAdventure = 0,
    StartingStage = 1,
    StartingCombat = 2,
    Attacking = 3,
    BeingAttacked = 4,
    TakingDamage = 5,
    DamageTaken = 6,
    Slaying = 7,
    Slain = 8,
    BeingSlay = 9,
    BeenSlain = 10,
    StartingGrab = 11,
    ItemGrabbed = 12,
    UsingItem = 13,
    ItemUsed = 14,
    TriggeringItem = 15,
    ItemTriggered = 16,
    GrabEnded = 17,
    PassiveAdded = 18,
    StartingTurn = 19,
    EndingTurn = 20,
    StageEventEntered = 21,
    StageEventTriggered = 22,
    DoneNothingInStageEvent = 23,
    AddingAura = 24,
    ChangingStat = 25,
    CurrencyChanged = 26,
    PassiveTriggered = 27,
    EnemyIntentTriggering = 28,
    LosingCombat = 29,
    CombatEnded = 30,
    ItemRewardSkipped = 31,
    ItemUpgrading = 32,
    UserInput = 33,
    Debugging = 34,
    CastingSpell = 35,
    EnqueuingToken = 36,
};
// Repeats the enumerators by hand in the order of the enum, so a new one has to be added in both
// places.
ENUM_NAMES(EventType, None, StartingAdventure, StartingStage, StartingCombat, Attacking, BeingAttacked,
           TakingDamage, DamageTaken, Slaying, Slain, BeingSlay, BeenSlain, StartingGrab, ItemGrabbed,
           UsingItem, ItemUsed, TriggeringItem, ItemTriggered, GrabEnded, PassiveAdded, StartingTurn,
           EndingTurn, StageEventEntered, StageEventTriggered, DoneNothingInStageEvent, AddingAura,
           ChangingStat, CurrencyChanged, PassiveTriggered, EnemyIntentTriggering, LosingCombat, CombatEnded,
           ItemRewardSkipped, ItemUpgrading, UserInput, Debugging, CastingSpell, EnqueuingToken)

}  // namespace Game
