/*
 * Checks which slots the attack items hit, with which damage type and strength, and how many hit
 * clips result. Most cases are table rows giving a name, an item number, a rank, an optional
 * setup, the expected hits and the clips; Run plays each row. The standard situation has enemies
 * in slots 0, 2 and 4 with 1000 health each, and a player with attack 10 and 100 health, so a base
 * of 0.8 shows up as 8. The last cases use the situation directly, to check a kill and an error
 * message that rows do not cover.
 */
#include <gtest/gtest.h>

#include "claw_machine/items/testing/item_rows.h"
#include "run/entities/enemy_entity.h"

namespace Game::ClawMachine::Testing {
namespace {

// Short names for the tables below. The types are flags, so a row can also expect a combination
// such as Pierce | CC.
constexpr DamageType CC = DamageType::CanBeCritical;
constexpr DamageType Pierce = DamageType::Pierce;

using ItemsTest = ItemFamilyTest;

// Sets one stat of an entity directly.
void SetStat(Entity& entity, StatType stat, float value) {
    // No event lies behind the change, so the entry carries a default EventContext.
    entity.StatManager().SetStat({stat, value, EventContext()});
}

TEST_F(ItemsTest, PlainAttacks) {
    // A hit reads as slot, damage type and strength. Nearest items expect slot 0, front line items
    // 0 and 2, furthest items 4, and items for all enemies 0, 2 and 4; the clip count equals the
    // number of hits.
    const std::vector<ItemRow> rows = {
        {"1020 r0", 1020, 0, {}, {{0, CC, 8}}, {}, HitClips(1)},
        {"1020 r1", 1020, 1, {}, {{0, CC, 12}}, {}, HitClips(1)},
        {"1025 r0", 1025, 0, {}, {{0, CC, 8.5f}, {2, CC, 8.5f}}, {}, HitClips(2)},
        {"1025 r1", 1025, 1, {}, {{0, CC, 13}, {2, CC, 13}}, {}, HitClips(2)},
        {"1026 r0", 1026, 0, {}, {{0, CC, 15}, {2, CC, 15}}, {}, HitClips(2)},
        {"1026 r1", 1026, 1, {}, {{0, CC, 22.5f}, {2, CC, 22.5f}}, {}, HitClips(2)},
        {"1057 r0", 1057, 0, {}, {{0, Pierce, 7}}, {}, HitClips(1)},
        {"1057 r1", 1057, 1, {}, {{0, Pierce, 10.5f}}, {}, HitClips(1)},
        {"1058 r0", 1058, 0, {}, {{0, Pierce, 5}, {2, Pierce, 5}, {4, Pierce, 5}}, {}, HitClips(3)},
        {"1058 r1", 1058, 1, {}, {{0, Pierce, 7.5f}, {2, Pierce, 7.5f}, {4, Pierce, 7.5f}}, {}, HitClips(3)},
        {"1059 r0", 1059, 0, {}, {{0, Pierce, 6}}, {}, HitClips(1)},
        {"1059 r1", 1059, 1, {}, {{0, Pierce, 6}}, {}, HitClips(1)},
        {"1063 r0", 1063, 0, {}, {{4, CC, 7}}, {}, HitClips(1)},
        {"1063 r1", 1063, 1, {}, {{4, CC, 10.5f}}, {}, HitClips(1)},
        {"1066 r0", 1066, 0, {}, {{4, CC, 8}}, {}, HitClips(1)},
        {"1066 r1", 1066, 1, {}, {{4, CC, 12}}, {}, HitClips(1)},
        {"1067 r0", 1067, 0, {}, {{0, CC, 6}, {2, CC, 6}, {4, CC, 6}}, {}, HitClips(3)},
        {"1067 r1", 1067, 1, {}, {{0, CC, 9}, {2, CC, 9}, {4, CC, 9}}, {}, HitClips(3)},
        {"1090 r0", 1090, 0, {}, {{0, Pierce, 8}}, {}, HitClips(1)},
        {"1090 r1", 1090, 1, {}, {{0, Pierce, 12}}, {}, HitClips(1)},
        {"1121 r0", 1121, 0, {}, {{0, CC, 20}}, {}, HitClips(1)},
        {"1121 r1", 1121, 1, {}, {{0, CC, 20}}, {}, HitClips(1)},
        // Conversion enters every hit; an item's own Pierce joins each record it makes.
        {"1020 r0, conversion 0.3",
         1020,
         0,
         [](BattleSituation&, const auto& item) { SetStat(*item, StatType::AttackConversionRate, 0.3f); },
         {{0, CC, 11}},
         {},
         HitClips(1)},
        {"1067 r0, a Pierce item",
         1067,
         0,
         [](BattleSituation&, const auto& item) { item->temporaryData->damageType = Pierce; },
         {{0, Pierce | CC, 6}, {2, Pierce | CC, 6}, {4, Pierce | CC, 6}},
         {},
         HitClips(3)},
        // A taunting enemy is the nearest one.
        {"1020 r0, slot 2 taunts",
         1020,
         0,
         [](BattleSituation& s, const auto&) {
             // Slot 0 is still occupied, so the hit on slot 2 can only come from the taunt.
             s.Battle().enemyFormation.entities[2]->tag = EntityTag::Taunt;
         },
         {{2, CC, 8}},
         {},
         HitClips(1)},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(ItemsTest, SituationalAttacks) {
    // Grabs the tested item together with one other, whose kind decides whether the tested item is
    // still the only one used.
    auto grabWith = [](int32_t otherId) {
        return [otherId](BattleSituation& s, const std::shared_ptr<ItemEntity>& item) {
            s.SetGrabbed({item, s.AddItem(otherId)});
        };
    };
    // The count includes the tested item, so grabbed(1) is that item alone and grabbed(3) adds two
    // more.
    auto grabbed = [](int32_t count) {
        return [count](BattleSituation& s, const std::shared_ptr<ItemEntity>& item) {
            ItemList items{item};
            while (static_cast<int32_t>(items.size()) < count) items.push_back(s.AddItem(1020));
            s.SetGrabbed(items);
        };
    };
    // Adds swords to the pool without grabbing them. The tested item is a Sword too, so
    // swordsBeside(3) makes four.
    auto swordsBeside = [](int32_t count) {
        return [count](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            for (int32_t i = 0; i < count; ++i) s.AddItem(1020);
        };
    };
    // Sets health in points; the player's maximum is 100, so the number is also the percentage
    // left.
    auto player = [](float health) {
        return [health](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            SetStat(*s.Player(), StatType::CurrentHealth, health);
        };
    };
    // Puts an enemy of the given tier in slot 0, the one the nearest attack picks, and sets the
    // player's health so that both conditions of an execution are controlled.
    auto tierAndPlayer = [](Tier tier, float health) {
        return [tier, health](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            s.AddEnemy(0, {.currentHealth = 1000, .maxHealth = 1000}, tier);
            SetStat(*s.Player(), StatType::CurrentHealth, health);
        };
    };
    // The strengths follow from attack 10. For 1034 at rank 0 with three grabbed, 0.4 x 3 x 10 =
    // 12. For 1038 with three swords, 1.2 x 3 x 10 = 36, even though that row uses rank 1. For
    // 1043 at rank 0 with 60 health, (0.5 + 40 x 0.05) x 10 = 25.
    const std::vector<ItemRow> rows = {
        // 1021: the one usable item of its grab hits harder; a passive-only item does not count.
        {"1021 r0 alone", 1021, 0, grabbed(1), {{0, CC, 15}}, {}, HitClips(1)},
        {"1021 r0 with a usable item", 1021, 0, grabWith(1020), {{0, CC, 9}}, {}, HitClips(1)},
        {"1021 r1 with a usable item", 1021, 1, grabWith(1020), {{0, CC, 14}}, {}, HitClips(1)},
        {"1021 r1 with a passive-only item", 1021, 1, grabWith(1018), {{0, CC, 22}}, {}, HitClips(1)},
        {"1034 r0, three grabbed", 1034, 0, grabbed(3), {{0, CC, 12}, {2, CC, 12}}, {}, HitClips(2)},
        {"1034 r1, one grabbed", 1034, 1, grabbed(1), {{0, CC, 6}, {2, CC, 6}}, {}, HitClips(2)},
        // 1036 counts the Sword items of the pool, itself included, and switches at five.
        {"1036 r0, four swords", 1036, 0, swordsBeside(3), {{0, CC, 15}, {2, CC, 15}}, {}, HitClips(2)},
        {"1036 r0, five swords", 1036, 0, swordsBeside(4), {{0, CC, 35}, {2, CC, 35}}, {}, HitClips(2)},
        {"1036 r1, four swords", 1036, 1, swordsBeside(3), {{0, CC, 22.5f}, {2, CC, 22.5f}}, {}, HitClips(2)},
        {"1036 r1, five swords", 1036, 1, swordsBeside(4), {{0, CC, 47.5f}, {2, CC, 47.5f}}, {}, HitClips(2)},
        {"1038, itself the one sword", 1038, 0, {}, {{0, CC, 12}, {2, CC, 12}, {4, CC, 12}}, {}, HitClips(3)},
        {"1038, three swords",
         1038,
         1,
         swordsBeside(2),
         {{0, CC, 36}, {2, CC, 36}, {4, CC, 36}},
         {},
         HitClips(3)},
        {"1038, no sword",
         1038,
         0,
         [](BattleSituation&, const auto& item) { item->temporaryData->tags = ItemEntityTag::Attack; },
         {{0, CC, 0}, {2, CC, 0}, {4, CC, 0}},
         {},
         HitClips(3)},
        // 1041 doubles only when the target stands strictly better than the player.
        {"1041 r0, both unhurt", 1041, 0, {}, {{0, CC, 7}}, {}, HitClips(1)},
        {"1041 r1, both unhurt", 1041, 1, {}, {{0, CC, 10.5f}}, {}, HitClips(1)},
        {"1041 r0, enemy 80 %, player 50 %",
         1041,
         0,
         [](BattleSituation& s, const auto&) {
             SetStat(*s.Player(), StatType::CurrentHealth, 50);
             // 800 of 1000 is 0.8, above the player's 0.5, so the single strength of 7 doubles to
             // 14.
             SetStat(*s.Battle().enemyFormation.entities[0], StatType::CurrentHealth, 800);
         },
         {{0, CC, 14}},
         {},
         HitClips(1)},
        {"1041 r1, enemy 50 %, player 50 %",
         1041,
         1,
         [](BattleSituation& s, const auto&) {
             SetStat(*s.Player(), StatType::CurrentHealth, 50);
             // Both sides stand at exactly 0.5, which pins the strict comparison: the strength
             // stays at 10.5 and does not become 21.
             SetStat(*s.Battle().enemyFormation.entities[0], StatType::CurrentHealth, 500);
         },
         {{0, CC, 10.5f}},
         {},
         HitClips(1)},
        {"1043 r0, unhurt", 1043, 0, {}, {{0, CC, 5}}, {}, HitClips(1)},
        {"1043 r0, at 60 health", 1043, 0, player(60), {{0, CC, 25}}, {}, HitClips(1)},
        {"1043 r1, at 60 health", 1043, 1, player(60), {{0, CC, 35}}, {}, HitClips(1)},
        // 1046 executes a lesser enemy while the player is low, strictly below the threshold.
        {"1046 r0, Tier2, player 20",
         1046,
         0,
         tierAndPlayer(Tier::Tier2, 20),
         {{0, DamageType::Execute, 1}},
         {},
         HitClips(1)},
        {"1046 r0, Tier2, player 25",
         1046,
         0,
         tierAndPlayer(Tier::Tier2, 25),
         {{0, DamageType::Normal, 25}},
         {},
         HitClips(1)},
        {"1046 r0, Tier3, player 20",
         1046,
         0,
         tierAndPlayer(Tier::Tier3, 20),
         {{0, DamageType::Normal, 25}},
         {},
         HitClips(1)},
        {"1046 r1, Tier4, player 20",
         1046,
         1,
         tierAndPlayer(Tier::Tier4, 20),
         {{0, DamageType::Normal, 30}},
         {},
         HitClips(1)},
        {"1046 r1, Tier1, player 29",
         1046,
         1,
         tierAndPlayer(Tier::Tier1, 29),
         {{0, DamageType::Execute, 1}},
         {},
         HitClips(1)},
        {"1046 r1, unhurt", 1046, 1, {}, {{0, DamageType::Normal, 30}}, {}, HitClips(1)},
        {"1046 r0, enemy without record",
         1046,
         0,
         [](BattleSituation& s, const auto&) {
             // No record exists for this id. The player is low enough for an execution, so the
             // missing record is what leads to the ordinary hit of 25.
             s.AddEnemyOfId(0, 99999, {.currentHealth = 1000, .maxHealth = 1000});
             SetStat(*s.Player(), StatType::CurrentHealth, 20);
         },
         {{0, DamageType::Normal, 25}},
         {},
         HitClips(1)},
        // 1061 hits with Block alone: the largest at rank 0, the sum at rank 1.
        {"1061 r0, no Block", 1061, 0, {}, {{0, Pierce, 0}}, {}, HitClips(1)},
        {"1061 r0, Block 7",
         1061,
         0,
         [](BattleSituation& s, const auto&) {
             SetStat(*s.Battle().enemyFormation.entities[0], StatType::Block, 7);
         },
         {{0, Pierce, 7}},
         {},
         HitClips(1)},
        {"1061 r1, Block 7, conversion 0.3",
         1061,
         1,
         [](BattleSituation& s, const auto& item) {
             SetStat(*s.Battle().enemyFormation.entities[0], StatType::Block, 7);
             // With attack 10 this conversion would add 3 to an ordinary attack; the expected 7
             // shows that it is ignored here.
             SetStat(*item, StatType::AttackConversionRate, 0.3f);
         },
         {{0, Pierce, 7}},
         {},
         HitClips(1)},
    };
    for (const auto& row : rows) Run(row);
}

// The rows above only show a record of type Execute with strength 1. This checks its effect: an
// enemy with 700 health left does not survive it.
TEST_F(ItemsTest, ExecuteKillsWhateverTheStrength) {
    situation->AddEnemy(0, {.currentHealth = 700, .maxHealth = 1000}, Tier::Tier2);
    SetStat(*situation->Player(), StatType::CurrentHealth, 20);
    // Taken out of the slot before the use, so the check reads this enemy whatever the slot holds
    // afterwards.
    auto enemy = situation->Battle().enemyFormation.entities[0];
    situation->Use(situation->AddItem(1046));
    // Health may end at zero or below it; either counts as dead.
    EXPECT_LE(enemy->StatManager().GetStatValue(StatType::CurrentHealth), 0);
}

TEST_F(ItemsTest, RepeatedAttacks) {
    // Grants the player the stacks of buff 201 that Item_1032 turns into extra hits.
    auto strength = [](int32_t stacks) {
        return [stacks](BattleSituation& s, const std::shared_ptr<ItemEntity>&) {
            s.Grant(s.Player(), PassiveType::Buff, 201, stacks, "test");
        };
    };
    // A repeated attack is expected as n equal hits on the same slot.
    auto times = [](int32_t n, Hit hit) { return std::vector<Hit>(static_cast<size_t>(n), hit); };
    // The 1032 rows sit on both sides of a step in the integer division: 2 + 5 / 3 = 3 hits, but 2
    // + 6 / 3 = 4. The last row gives the enemy 3 health against hits of 4, so the second hit
    // lands on one that is already dead.
    const std::vector<ItemRow> rows = {
        {"1032 r0, no strength", 1032, 0, {}, times(2, {0, CC, 4}), {}, HitClips(2)},
        {"1032 r0, 5 strength", 1032, 0, strength(5), times(3, {0, CC, 4}), {}, HitClips(3)},
        {"1032 r1, 6 strength", 1032, 1, strength(6), times(4, {0, CC, 6}), {}, HitClips(4)},
        {"1056 r0", 1056, 0, {}, times(3, {0, Pierce, 4}), {}, HitClips(3)},
        {"1056 r1", 1056, 1, {}, times(4, {0, Pierce, 5}), {}, HitClips(4)},
        // A later repetition still hits the receiver an earlier one killed.
        {"1032 r0, the first hit kills",
         1032,
         0,
         [](BattleSituation& s, const auto&) { s.AddEnemy(0, {.currentHealth = 3, .maxHealth = 1000}); },
         times(2, {0, CC, 4}),
         {},
         HitClips(2)},
    };
    for (const auto& row : rows) Run(row);
}

TEST_F(ItemsTest, Item1056SaysWhenItFindsNoTarget) {
    // Empties all the occupied slots, so the target search finds nothing.
    for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
    const Outcome outcome = situation->Use(situation->AddItem(1056));
    EXPECT_TRUE(HitsOf(outcome).empty());
    // The whole list of error texts is compared, so a second error would fail the test as surely
    // as a missing one.
    EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Error), std::vector<std::string>{"No target found"});
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
