/*
 * Runs the items through a battle situation and checks the stats, error texts and clips that
 * result. Items that change only the player are covered by tables of StatRow, which RunRows plays
 * one at a time from a new Begin(). Small factories such as Player, Grabbed and All build the
 * set-up step of a row. Items that involve enemies, and cases that need clips or a finished
 * battle, have tests of their own.
 */
#include <gtest/gtest.h>

#include "claw_machine/items/testing/item_rows.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/combat_model/combat_state_data.h"
#include "run/item_usage.h"

namespace Game::ClawMachine::Testing {
namespace {

using Quendar::Core::TypeBinder::Binded;
using BlockHealItemsTest = ItemFamilyTest;

// Writes the final value directly under an empty EventContext, so no item or source is tied to the
// set-up.
void SetStat(Entity& entity, StatType stat, float value) {
    entity.StatManager().SetStat({stat, value, EventContext()});
}

float StatOf(const Entity& entity, StatType stat) {
    // The cast is there because StatManager() is called on a non-const entity; the helper itself
    // only reads.
    return const_cast<Entity&>(entity).StatManager().GetStatValue(stat);
}

// One row: the item at a rank after a set-up, and the player's Block and health after its use.
struct StatRow {
    std::string name;
    int32_t item;
    int32_t rank;
    // May be empty. It runs after the item is added and before it is used.
    std::function<void(BattleSituation&)> setup;
    // Both expectations are totals after the use, not gains: 10 Block doubled is written as 20.
    float block;
    float health;
};

class StatRowsTest : public BlockHealItemsTest {
protected:
    void RunRows(const std::vector<StatRow>& rows) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            // Starts every row afresh; otherwise Block or lost health from one row would carry
            // into the next.
            Begin();
            auto item = situation->AddItem(row.item, row.rank);
            // Calling an empty std::function throws, and many rows pass {} for no set-up.
            if (row.setup) row.setup(*situation);
            situation->Use(item);
            // The tolerance absorbs float rounding in values such as 10 / 0.67.
            EXPECT_NEAR(StatOf(*situation->Player(), StatType::Block), row.block, 1e-4);
            EXPECT_NEAR(StatOf(*situation->Player(), StatType::CurrentHealth), row.health, 1e-4);
        }
    }
};

// The values are captured by copy, since the step runs long after this call has returned.
auto Player(StatType stat, float value) {
    return [stat, value](BattleSituation& s) { SetStat(*s.Player(), stat, value); };
}

auto PlayerStacks(PassiveType type, int32_t id, int32_t stacks) {
    return [type, id, stacks](BattleSituation& s) { s.Grant(s.Player(), type, id, stacks, "test"); };
}

auto Grabbed(int32_t count) {
    return [count](BattleSituation& s) {
        ItemList items;
        // The grabbed list holds only these added items, not the item under test, so a count of 3
        // multiplies by exactly 3.
        for (int32_t i = 0; i < count; ++i) items.push_back(s.AddItem(1020));
        s.SetGrabbed(items);
    };
}

// Runs the steps in the order given, which lets one row set health, grabbed items and stacks
// together.
auto All(std::vector<std::function<void(BattleSituation&)>> steps) {
    return [steps](BattleSituation& s) {
        for (const auto& step : steps) step(s);
    };
}

// Player: Defense 5, 100 of 100 health, HealAmplify 1.
TEST_F(StatRowsTest, Block) {
    // Expected Block is the rank's base times the live factors. For 1107 at rank 0 that is 0.8 x 3
    // grabbed x Defense 5 = 12. Rows with no grabbed items, no strength or no Block pin the result
    // at 0.
    RunRows({
        {"1109 r0", 1109, 0, {}, 8, 100},
        {"1109 r1", 1109, 1, {}, 12, 100},
        {"1107 r0, 3 grabbed", 1107, 0, Grabbed(3), 12, 100},
        {"1107 r1, 0 grabbed", 1107, 1, {}, 0, 100},
        {"1019 r1", 1019, 1, {}, 9, 100},
        {"1033 r0 without strength", 1033, 0, {}, 0, 100},
        {"1033 r1, 4 strength", 1033, 1, PlayerStacks(PassiveType::Buff, 201, 4), 6, 100},
        {"1106 r0 at Block 0", 1106, 0, {}, 0, 100},
        {"1106 r0 at Block 10", 1106, 0, Player(StatType::Block, 10), 20, 100},
        {"1106 r1 at Block 10", 1106, 1, Player(StatType::Block, 10), 30, 100},
        {"1120 r1 at 60", 1120, 1, Player(StatType::CurrentHealth, 60), 80, 60},
    });
}

TEST_F(StatRowsTest, HealthIntoBlock) {
    // The 1045 rows cover both directions of the swap and its limit: 30 becomes 70, 70 becomes 30,
    // and 80 stays because the comparison is strict. Block then follows from the health after the
    // swap, so 70 at rank 0 gives 70.
    RunRows({
        {"1115 r1 at 50", 1115, 1, Player(StatType::CurrentHealth, 50), 20, 40},
        {"1115 r0 at 50", 1115, 0, Player(StatType::CurrentHealth, 50), 10 / 0.67f, 40},
        {"1045 r0 at 30", 1045, 0, Player(StatType::CurrentHealth, 30), 30, 70},
        {"1045 r1 at 30", 1045, 1, Player(StatType::CurrentHealth, 30), 60, 70},
        {"1045 r0 at 70", 1045, 0, Player(StatType::CurrentHealth, 70), 70, 30},
        {"1045 r1 at 70", 1045, 1, Player(StatType::CurrentHealth, 70), 140, 30},
        {"1045 r0 at 80", 1045, 0, Player(StatType::CurrentHealth, 80), 20, 80},
        {"1045 r1 at 80", 1045, 1, Player(StatType::CurrentHealth, 80), 40, 80},
    });
}

TEST_F(StatRowsTest, Heals) {
    // The rows at 99.5 and 99 health check that a heal stops at 100. The others check the plain
    // sum: 1003 at rank 0 heals 0.4 x 2 grabbed = 0.8, taking 50 to 50.8.
    RunRows({
        {"1003 r0, 2 grabbed at 50", 1003, 0, All({Player(StatType::CurrentHealth, 50), Grabbed(2)}), 0,
         50.8f},
        {"1003 r1, 2 grabbed at 99.5", 1003, 1, All({Player(StatType::CurrentHealth, 99.5f), Grabbed(2)}), 0,
         100},
        {"1086 r0 without weakness", 1086, 0, All({Player(StatType::CurrentHealth, 50), Grabbed(2)}), 0, 50},
        {"1086 r1, 2 weakness", 1086, 1,
         All({Player(StatType::CurrentHealth, 50), Grabbed(2), PlayerStacks(PassiveType::Debuff, 305, 2)}), 0,
         52.4f},
        {"1022 r1 at 50", 1022, 1, Player(StatType::CurrentHealth, 50), 0, 51.5f},
        {"1040 r0 at full health", 1040, 0, {}, 0, 100},
        {"1040 r0 at 50", 1040, 0, Player(StatType::CurrentHealth, 50), 0, 51},
        {"1040 r1 at 50", 1040, 1, Player(StatType::CurrentHealth, 50), 0, 51.5f},
        {"1054 r0 without strength", 1054, 0, Player(StatType::CurrentHealth, 50), 0, 50},
        {"1054 r1, 10 strength", 1054, 1,
         All({Player(StatType::CurrentHealth, 50), PlayerStacks(PassiveType::Buff, 201, 10)}), 0, 51.5f},
        {"1054 r0, 100 strength at 99", 1054, 0,
         All({Player(StatType::CurrentHealth, 99), PlayerStacks(PassiveType::Buff, 201, 100)}), 0, 100},
        {"1095 r1 at 50", 1095, 1, Player(StatType::CurrentHealth, 50), 0, 50.75f},
        {"1095 r0 poisoned at 50", 1095, 0,
         All({Player(StatType::CurrentHealth, 50), PlayerStacks(PassiveType::Debuff, 301, 4)}), 0, 50},
    });
    // The cure removes every poison stack.
    Begin();
    auto cure = situation->AddItem(1095);
    situation->Grant(situation->Player(), PassiveType::Debuff, 301, 4, "test");
    situation->Use(cure);
    // The poisoned row above shows only that health stayed at 50, so the stack count is read here.
    EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(301), 0);
}

// Covers the sum, the doubling and both early returns of item 1062. Enemy Block of 5 and 7 must
// give 12 at rank 0 and 24 at rank 1.
TEST_F(BlockHealItemsTest, EnemyBlockDoublesOnTheUpgradeAndNeedsBothSides) {
    for (int32_t rank : {0, 1}) {
        SCOPED_TRACE(rank);
        Begin();
        SetStat(*enemies[0], StatType::Block, 5);
        SetStat(*enemies[2], StatType::Block, 7);
        situation->Use(situation->AddItem(1062, rank));
        EXPECT_FLOAT_EQ(StatOf(*situation->Player(), StatType::Block), rank == 1 ? 24 : 12);
        // The item copies Block and does not take it, so the enemy still has its 5.
        EXPECT_FLOAT_EQ(StatOf(*enemies[0], StatType::Block), 5);
    }
    Begin();
    // Emptying these slots leaves no enemy to find, so the first search fails and its error is the
    // only one expected.
    for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
    const Outcome outcome = situation->Use(situation->AddItem(1062));
    EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Error), std::vector<std::string>{"No target found"});
    EXPECT_FLOAT_EQ(StatOf(*situation->Player(), StatType::Block), 0);

    // Enemies with block but no one to give it to (the user is down).
    Begin();
    SetStat(*enemies[0], StatType::Block, 5);
    // Zero health keeps the player out of the target search, while the enemy search still
    // succeeds. That leads to the second error.
    SetStat(*situation->Player(), StatType::CurrentHealth, 0);
    const Outcome unbuffed = situation->Use(situation->AddItem(1062));
    EXPECT_EQ(unbuffed.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"No buff target found"});
    EXPECT_FLOAT_EQ(StatOf(*situation->Player(), StatType::Block), 0);
}

TEST_F(BlockHealItemsTest, TheNearestEnemyTakesTheUsersHealthRatio) {
    // The player at full health raises a wounded enemy to full health.
    SetStat(*enemies[0], StatType::CurrentHealth, 100);
    situation->Use(situation->AddItem(1044));
    // A ratio of 1 times 1000 maximum health; the 100 the enemy had plays no part.
    EXPECT_FLOAT_EQ(StatOf(*enemies[0], StatType::CurrentHealth), 1000);
    EXPECT_FLOAT_EQ(StatOf(*enemies[2], StatType::CurrentHealth), 1000);

    Begin();
    SetStat(*situation->Player(), StatType::CurrentHealth, 25);
    situation->Use(situation->AddItem(1044));
    // 25 of 100 health is a ratio of 0.25, so the enemy falls from 1000 to 250.
    EXPECT_FLOAT_EQ(StatOf(*enemies[0], StatType::CurrentHealth), 250);

    Begin();
    for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
    const Outcome outcome = situation->Use(situation->AddItem(1044));
    EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Error), std::vector<std::string>{"No target found"});
}

TEST_F(BlockHealItemsTest, AnAmountOfZeroStillShowsItsClip) {
    // The player has no Block here, so doubling adds 0. An early return for zero amounts in the
    // item would lose the clip and fail this test.
    const Outcome outcome = situation->Use(situation->AddItem(1106));
    int32_t stats = 0;
    // The comparison counts as 1 or 0, so this tallies the ChangeStat clips.
    for (const auto& seen : outcome.clips) stats += seen.kind == Kind::ChangeStat;
    EXPECT_EQ(stats, 1);
}

TEST_F(BlockHealItemsTest, TheBattleHealsDoNothingWithoutABattle) {
    for (int32_t id : {1003, 1040}) {
        SCOPED_TRACE(id);
        Begin();
        auto item = situation->AddItem(id);
        // Health must be below the maximum, or a heal that wrongly ran could not be seen. It is
        // set before the battle ends.
        SetStat(*situation->Player(), StatType::CurrentHealth, 50);
        situation->EndBattle();
        EventContext context(EventType::TriggeringItem, situation->Player(), item, item);
        // Execute is called directly on the bound item, looked up by its key such as item_1003,
        // with a context built by hand in place of situation->Use.
        Binded<IItemUsage>::Get("item_" + std::to_string(id))->Execute(situation->Data(), context);
        EXPECT_TRUE(situation->Data().triggerScope->current().animationClips.empty());
        EXPECT_FLOAT_EQ(StatOf(*situation->Player(), StatType::CurrentHealth), 50);
        // Clears the trigger scope by hand before the next item's turn, as this test bypasses
        // situation->Use.
        situation->Data().triggerScope->Reset();
    }
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
