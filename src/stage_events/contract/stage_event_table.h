/*
 * Fixes, at compile time, what the class of a stage event type has to look like: whether there is
 * one, its group, its fortune and the extra interfaces it carries. The rows are constant data, and
 * StageEventRowOf finds one by comparing types, so a row's position need not follow the enum's
 * numeric values. Two rows have no class, and both carry the same neutral values: Specific, None
 * and no marks.
 */
#pragma once

#include <array>
#include <cstdint>

#include "config/types/stage_event_type.h"

namespace Game::Gameplay::StageEvents {

// The further interfaces an event class carries.
enum StageEventMark : uint8_t {
    // Each mark is its own bit, so a row can join several with | and a reader tests one with &. A
    // battle with rewards is 1 | 2 = 3, and ThievesGang is 1 | 2 | 8 = 11. A new mark must take
    // the next free bit, 32, and the set must still fit the uint8_t of StageEventRow.
    kNoMark = 0,
    // Not the same as the Combat group: Tutorial, MimicSurprise, TrialOfTheStrong and ThievesGang
    // carry this mark in other groups.
    kBattle = 1,            // IBattle
    // Independent of kBattle: CursedAltar has a reward state without a battle, and Tutorial is a
    // battle without a reward state.
    kHasRewardState = 2,    // IHasRewardState
    kChanceBased = 4,       // IChanceBasedStageEvent
    kCombatController = 8,  // ICombatController
    kRerollable = 16,       // IRerollable
};

// What each event type's class must be: every type but None and Alchemist has one, registered
// under the type's name.
struct StageEventRow {
    StageEventType type;
    // False means that no class may be expected under the type's name; the row is still there so
    // that a lookup of the type finds its own entry.
    bool hasClass;
    EventGroup group;
    // Varies between Normal, Bad and Lucky within the Fortune group; rows of the other groups hold
    // Normal or None.
    FortuneType fortuneType;
    uint8_t marks;
};

namespace table_detail {
using T = StageEventType;
using G = EventGroup;
using F = FortuneType;
}  // namespace table_detail

// The size is written out, so a row too many does not compile, but a row too few does: the gap at
// the end is filled with zeroed entries. Change the 33 together with the rows. None must stay
// first, because StageEventRowOf falls back to index 0.
inline constexpr std::array<StageEventRow, 33> kStageEventTable{{
    {table_detail::T::None, false, table_detail::G::Specific, table_detail::F::None, kNoMark},
    {table_detail::T::BeginRun, true, table_detail::G::Specific, table_detail::F::Normal, kNoMark},
    {table_detail::T::Tutorial, true, table_detail::G::Specific, table_detail::F::None,
     kBattle | kCombatController},
    {table_detail::T::NormalBattle, true, table_detail::G::Combat, table_detail::F::Normal,
     kBattle | kHasRewardState},
    {table_detail::T::EliteBattle, true, table_detail::G::Combat, table_detail::F::Normal,
     kBattle | kHasRewardState},
    {table_detail::T::BossBattle, true, table_detail::G::Combat, table_detail::F::Normal,
     kBattle | kHasRewardState},
    {table_detail::T::Campfire, true, table_detail::G::Encounter, table_detail::F::Normal, kNoMark},
    {table_detail::T::Merchant, true, table_detail::G::Encounter, table_detail::F::Normal, kRerollable},
    {table_detail::T::Blacksmith, true, table_detail::G::Encounter, table_detail::F::Normal, kNoMark},
    {table_detail::T::Alchemist, false, table_detail::G::Specific, table_detail::F::None, kNoMark},
    {table_detail::T::Collector, true, table_detail::G::Encounter, table_detail::F::Normal, kNoMark},
    {table_detail::T::MimicSurprise, true, table_detail::G::Encounter, table_detail::F::Normal,
     kChanceBased | kBattle | kHasRewardState},
    {table_detail::T::TrialOfTheStrong, true, table_detail::G::Encounter, table_detail::F::Normal,
     kBattle | kHasRewardState},
    {table_detail::T::ThievesGang, true, table_detail::G::Encounter, table_detail::F::Normal,
     kBattle | kHasRewardState | kCombatController},
    {table_detail::T::MysteryMirror, true, table_detail::G::Encounter, table_detail::F::Normal, kChanceBased},
    {table_detail::T::CursedAltar, true, table_detail::G::Encounter, table_detail::F::Normal,
     kHasRewardState},
    {table_detail::T::MagicFountain, true, table_detail::G::Encounter, table_detail::F::Normal, kChanceBased},
    {table_detail::T::SanctuaryAltar, true, table_detail::G::Encounter, table_detail::F::Normal,
     kHasRewardState},
    {table_detail::T::SanctuaryAltar1, true, table_detail::G::Encounter, table_detail::F::Normal,
     kHasRewardState},
    {table_detail::T::WillOfTheWisp, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::WillOfTheWisp1, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::MysteriousTreasure, true, table_detail::G::Encounter, table_detail::F::Normal,
     kHasRewardState},
    {table_detail::T::MysteriousTreasure1, true, table_detail::G::Encounter, table_detail::F::Normal,
     kHasRewardState},
    {table_detail::T::SpikeTrap, true, table_detail::G::Fortune, table_detail::F::Bad, kNoMark},
    {table_detail::T::HiddenStash, true, table_detail::G::Fortune, table_detail::F::Lucky, kNoMark},
    {table_detail::T::PoisonGas, true, table_detail::G::Fortune, table_detail::F::Bad, kNoMark},
    {table_detail::T::SpiritWhisper, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::ShadowBlade, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::GlowingStone, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::AncientBracelet, true, table_detail::G::Fortune, table_detail::F::Lucky, kNoMark},
    {table_detail::T::HealingLight, true, table_detail::G::Fortune, table_detail::F::Normal, kNoMark},
    {table_detail::T::CursedCoin, true, table_detail::G::Fortune, table_detail::F::Bad, kNoMark},
    {table_detail::T::TheCrossRoads, true, table_detail::G::Encounter, table_detail::F::Normal, kNoMark},
}};

// The row of a type; every value of StageEventType has one.
constexpr const StageEventRow& StageEventRowOf(StageEventType type) {
    // A linear search that returns the first match, so a second row for the same type would never
    // be seen.
    for (const auto& row : kStageEventTable)
        if (row.type == type) return row;
    // Reached for a value that matches no row, such as a number cast to the enum. The caller then
    // gets the None row, with hasClass false, and no error.
    return kStageEventTable[0];
}

}  // namespace Game::Gameplay::StageEvents
