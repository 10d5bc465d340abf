/*
 * Gives stage events, event groups and fortune outcomes fixed numeric values. An ENUM_NAMES list
 * after each enumeration repeats its enumerators in the same order, so a new value has to be
 * entered in both places.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// A stage event's kind; its name is the key of its event in the stage-event and battle registries.
enum class StageEventType : int32_t {
    // Negative, so it stays apart from BeginRun, which owns zero. A value-initialized
    // StageEventType is therefore BeginRun, not None.
    None = -1,
    BeginRun = 0,
    Tutorial = 1,
    // From here on the kinds step by ten, and a variant takes the next number after its base:
    // SanctuaryAltar is 150 and SanctuaryAltar1 is 151.
    NormalBattle = 10,
    EliteBattle = 20,
    BossBattle = 30,
    Campfire = 40,
    Merchant = 50,
    Blacksmith = 60,
    Alchemist = 70,
    Collector = 80,
    MimicSurprise = 90,
    TrialOfTheStrong = 100,
    ThievesGang = 110,
    MysteryMirror = 120,
    CursedAltar = 130,
    MagicFountain = 140,
    SanctuaryAltar = 150,
    SanctuaryAltar1 = 151,
    WillOfTheWisp = 160,
    WillOfTheWisp1 = 161,
    MysteriousTreasure = 170,
    MysteriousTreasure1 = 171,
    SpikeTrap = 180,
    HiddenStash = 190,
    PoisonGas = 200,
    SpiritWhisper = 210,
    ShadowBlade = 220,
    GlowingStone = 230,
    AncientBracelet = 240,
    HealingLight = 250,
    CursedCoin = 260,
    TheCrossRoads = 270,
};
ENUM_NAMES(StageEventType, None, BeginRun, Tutorial, NormalBattle, EliteBattle, BossBattle, Campfire,
           Merchant, Blacksmith, Alchemist, Collector, MimicSurprise, TrialOfTheStrong, ThievesGang,
           MysteryMirror, CursedAltar, MagicFountain, SanctuaryAltar, SanctuaryAltar1, WillOfTheWisp,
           WillOfTheWisp1, MysteriousTreasure, MysteriousTreasure1, SpikeTrap, HiddenStash, PoisonGas,
           SpiritWhisper, ShadowBlade, GlowingStone, AncientBracelet, HealingLight, CursedCoin, TheCrossRoads)

enum class EventGroup : uint8_t { Specific = 0, Combat = 1, Fortune = 2, Encounter = 3 };
// Unlike the other two enumerations here, EventGroup has no None; its zero value is Specific.
ENUM_NAMES(EventGroup, Specific, Combat, Fortune, Encounter)

enum class FortuneType : uint8_t { None = 0, Bad = 1, Normal = 2, Lucky = 3 };
ENUM_NAMES(FortuneType, None, Bad, Normal, Lucky)

}  // namespace Game
