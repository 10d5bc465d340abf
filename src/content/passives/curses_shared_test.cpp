/*
 * Runs curses and shared passives inside simulated battles: a grant or a raised event goes in,
 * then stats, stacks, claws, hand and inventories are read back. Most table tests build a fresh
 * situation for each row so that no row inherits state; the block echo test reuses one and resets
 * the player's block instead. Direct calls to operations come after an offered context, and where
 * a test runs the trigger scope by hand it does so before reading the results. The last-chance
 * test needs no battle and calls its object directly.
 */
#include <gtest/gtest.h>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/passives/shared/last_chance.h"
#include "content/testing/content_situation.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"
#include "run/entities/stat_manager.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Content::Testing {
namespace {

namespace Ops = Gameplay::Operations;
using Game::Testing::SituationStats;

// Takes stacks away through the same operation the passives use, so the logic's Remove path is
// exercised and not just a stored count. The player is the source of the removal, whoever the
// target is.
void RemoveStacks(BattleSituation& s, const std::shared_ptr<Entity>& target, PassiveType type, int32_t id,
                  int32_t count) {
    s.Offer(EventContext());
    Ops::PassiveOperations::Remove(s.Data(), type, id, count,
                                   EventContext(EventType::None, s.Player(), target));
}

// The fraction 80 / 100 = 0.8 must survive both changes: 0.8 x 70 = 56 on the way down and 0.8 x
// 100 = 80 on the way back. Clamping alone would give 70 and leave it there after the removal.
TEST(Curses, LowerMaxHealthKeepsTheHealthFractionBothWays) {
    auto s = NewSituation(SituationStats{.currentHealth = 80});
    s->Grant(s->Player(), PassiveType::Curse, 2000, 1, "test");
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::MaxHealth), 70);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 56);
    RemoveStacks(*s, s->Player(), PassiveType::Curse, 2000, 1);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::MaxHealth), 100);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 80);
}

// Curse 2000 alone takes 100 to 70, so 40 leaves another 30 points to curse 2001: 100 x (1 - 0.3 -
// 0.3). Two factors of 0.7 applied in turn would give 49.
TEST(Curses, TwoHealthCursesAddUpIntoOneFactor) {
    auto s = NewSituation();
    s->Grant(s->Player(), PassiveType::Curse, 2000, 1, "test");
    s->Grant(s->Player(), PassiveType::Curse, 2001, 1, "test");
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::MaxHealth), 40);
}

TEST(Curses, StrongerEnemiesWriteOnlyTheRunsEnemyTable) {
    auto s = NewSituation();
    s->Grant(s->Player(), PassiveType::Curse, 2002, 1, "test");
    // Two separate grants reach stack 2 and still leave a single modifier under the key, 0.4 or
    // 0.2 per stack.
    s->Grant(s->Player(), PassiveType::Curse, 2002, 1, "test");
    // Stops the test here if the table was not created, since the next line dereferences it.
    ASSERT_TRUE(s->Data().enemyAdditionalStats);
    EXPECT_FLOAT_EQ(s->Data().enemyAdditionalStats->GetModifierValue(StatType::MaxHealth, "curse_2002"),
                    0.4f);
    // The enemies' bonus has the same stat type as the hero's maximum health, so this catches a
    // write to the wrong table.
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::MaxHealth), 100);
}

TEST(Curses, StatCursesWriteTheirKeyedModifierForTheStack) {
    struct Row {
        int32_t id;
        int32_t stacks;
        StatType stat;
        float value;
    };
    // The two-stack rows show the value following the stack: -10 is -5 per stack for curse 2005,
    // and -0.5 is -0.25 per stack for curse 2006.
    for (const Row row :
         {Row{2003, 1, StatType::HealAmplify, -0.5f}, Row{2005, 2, StatType::ItemInPoolCapacity, -10},
          Row{2006, 2, StatType::CriticalChance, -0.5f}}) {
        auto s = NewSituation();
        s->Grant(s->Player(), PassiveType::Curse, row.id, row.stacks, "test");
        EXPECT_FLOAT_EQ(
            s->Player()->StatManager().GetModifierValue(row.stat, "curse_" + std::to_string(row.id)),
            row.value)
            << row.id;
    }
}

// The draws 0.2 and 0.3 lie on either side of the one-in-four threshold. Three stacks are granted
// on purpose: a chance that grew with the stack would lose the claw at 0.3 too.
TEST(Curses, LostClawOneTurnInFourWhateverTheStack) {
    struct Row {
        float draw;
        bool lost;
    };
    for (const Row row : {Row{0.2f, true}, Row{0.3f, false}}) {
        auto s = NewSituation();
        // One claw must be waiting, otherwise HasNextClaw would be false in both rows and prove
        // nothing.
        s->Player()->ClawManager().EnqueueNewClaw(1);
        s->Grant(s->Player(), PassiveType::Curse, 2004, 3, "test");
        s->Random().floats = {row.draw};
        const Outcome outcome = Raise(*s, EventType::StartingTurn, s->Player());
        EXPECT_EQ(s->Player()->ClawManager().HasNextClaw(), !row.lost) << row.draw;
        EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Log).size(), row.lost ? 1u : 0u);
        // One draw for three stacks: the roll is made per turn, not per stack.
        EXPECT_EQ(s->Random().counters->floatDraws, 1);
    }
}

// The count is 2 x stack x strength, rounded down: 2 x 1 x 1 gives 2 items, while 2 x 1 x 0.25 =
// 0.5 gives none.
TEST(Curses, JunkEveryTurnFloorsTwoPerStack) {
    struct Row {
        float strength;
        size_t items;
    };
    for (const Row row : {Row{1, 2}, Row{0.25f, 0}}) {
        auto s = NewSituation();
        SetStrength(*s->Player(), 2008, row.strength);
        s->Grant(s->Player(), PassiveType::Curse, 2008, 1, "test");
        Raise(*s, EventType::StartingTurn, s->Player());
        ASSERT_EQ(s->Battle().hand.size(), row.items);
        for (const auto& item : s->Battle().hand) {
            EXPECT_EQ(item->configId, Id(1011));
            EXPECT_EQ(item->ownerGuid, s->Player()->guid);
        }
    }
}

TEST(ClassPassive, SetsBothRewardAmountsToThree) {
    auto s = NewSituation();
    // Starting at 5 shows that the amount is replaced: adding 3 would give 8, and a mere minimum
    // of 3 would leave 5.
    s->Player()->StatManager().SetStat({StatType::ItemRewardAmount, 5, EventContext()});
    s->Grant(s->Player(), PassiveType::ClassPassive, 4001, 1, "test");
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::ItemRewardAmount), 3);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::PerkRewardAmount), 3);
}

// Buff 220 starts with three stacks, so reaching 0 after one turn end means the whole buff goes at
// once and not one stack at a time.
TEST(SharedPassives, RestingEndsWholeAtTheHoldersTurnEnd) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Buff, 220, 3, "test");
    ASSERT_TRUE(enemy->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Passive,
                             std::string("passive_remove_resting_buffs_on_being_attacked"), 1, "test"),
        enemy->guid));
    Raise(*s, EventType::EndingTurn, enemy);
    EXPECT_EQ(StackOf(*enemy, 220), 0);
}

// The holder is the enemy and the echo lands on the player. A gain of 10 echoes 5; a loss of block
// and a gain of another stat echo nothing.
TEST(SharedPassives, BlockGainedEchoesHalfOnTheOtherSide) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    ASSERT_TRUE(enemy->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Passive, std::string("passive_enemy_gain_block_on_block_gained"), 1,
                             "test"),
        enemy->guid));
    struct Row {
        StatType stat;
        float amount;
        float echoed;
    };
    for (const Row row :
         {Row{StatType::Block, 10, 5}, Row{StatType::Block, -4, 0}, Row{StatType::Defense, 10, 0}}) {
        // The rows share one situation, so the echo of the row before has to be cleared first.
        s->Player()->StatManager().SetStat({StatType::Block, 0, EventContext()});
        s->Offer(EventContext());
        Ops::StatOperations::Update(s->Data(), row.stat, row.amount,
                                    EventContext(EventType::None, enemy, enemy), false);
        // The echo is read only after the actions waiting in the scope have run.
        BaseGameplayModeData::TriggerAllActionInScope(*s->Data().triggerScope, s->Data());
        EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::Block), row.echoed) << row.amount;
    }
}

// Theft moves the item from the player's inventory and hand to the thief and leaves one stack of
// passive -120 on it. The thief's death must undo the move and use that stack up.
TEST(SharedPassives, AThiefsDeathGivesTheItemBackAndDropsItsInventory) {
    auto s = NewSituation();
    auto thief = s->AddEnemy(0);
    auto item = s->AddItem(1011);
    (void)s->Player()->Inventory().AddItem(item);
    auto steal = Quendar::Core::TypeBinder::Binded<IIntent>::Get("120");
    ASSERT_TRUE(steal);
    s->Offer(EventContext());
    EventContext intent(EventType::EnemyIntentTriggering, thief, nullptr);
    steal->Execute(s->Data(), intent);
    BaseGameplayModeData::TriggerAllActionInScope(*s->Data().triggerScope, s->Data());
    EXPECT_TRUE(s->Battle().hand.empty());
    EXPECT_EQ(thief->Inventory().Count(), 1);
    EXPECT_EQ(s->Player()->Inventory().Count(), 0);
    EXPECT_EQ(StackOf(*thief, -120), 1);

    Raise(*s, EventType::BeingSlay, thief);
    EXPECT_EQ(s->Player()->Inventory().Count(), 1);
    ASSERT_EQ(s->Battle().hand.size(), 1u);
    // Compares the item itself, not its config id, so a newly made item 1011 would not pass.
    EXPECT_EQ(s->Battle().hand.front(), item);
    EXPECT_EQ(StackOf(*thief, -120), 0);
}

TEST(SharedPassives, AThiefHoldingOnlyItsOwnItemsGivesNothingBack) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    auto own = s->AddItem(1011);
    // Ownership is what tells loot from belongings: an item carrying the enemy's own guid was not
    // stolen.
    own->ownerGuid = enemy->guid;
    (void)enemy->Inventory().AddItem(own);
    s->Battle().hand.clear();
    s->Grant(enemy, PassiveType::Passive, -120, 1, "test");
    Raise(*s, EventType::BeingSlay, enemy);
    EXPECT_TRUE(s->Battle().hand.empty());
    // The stack stays, unlike in the theft test, because there was nothing to return.
    EXPECT_EQ(StackOf(*enemy, -120), 1);
}

// With 10 health and 5 block a normal hit is fatal from 15 on and is cut to 10 + 5 - 1 = 14, using
// up the block. A pierce hit passes the block by, so 20 is cut to 10 - 1 = 9 and the block stays
// 5. Hits of 12 normal or 9 pierce are not fatal and keep their strength.
TEST(LastChance, CapsOnlyAFatalHit) {
    struct Row {
        DamageType type;
        float strength;
        bool fatal;
        float newStrength;
        float newBlock;
    };
    Passives::LastChance chance(0, nullptr);
    for (const Row row : {Row{DamageType::Normal, 20, true, 14, 0}, Row{DamageType::Normal, 12, false, 12, 5},
                          Row{DamageType::Pierce, 20, true, 9, 5}, Row{DamageType::Pierce, 9, false, 9, 5}}) {
        Damage damage{.Strength = row.strength, .Type = row.type};
        // Starting at -1, a value no row expects for the block, reveals an output that Invoke left
        // unwritten.
        float newHealth = -1, newBlock = -1;
        Damage last, next;
        EXPECT_EQ(chance.Invoke(damage, 10, 5, newHealth, newBlock, last, next), row.fatal) << row.strength;
        EXPECT_FLOAT_EQ(next.Strength, row.newStrength);
        EXPECT_FLOAT_EQ(newBlock, row.newBlock);
        EXPECT_FLOAT_EQ(newHealth, row.fatal ? 10 - row.newStrength : 10);
        EXPECT_FLOAT_EQ(last.Strength, 0);
    }
    EXPECT_FALSE(chance.IsActive());
}

}  // namespace
}  // namespace Game::Content::Testing
