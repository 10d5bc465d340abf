/*
 * Plays buffs and debuffs through small battles. Each test builds its own situation, gives stacks
 * to the player or an enemy, offers an event as the game would, then reads back stats, stacks,
 * modifiers or animation clips. Grant also puts a clean-up passive beside some of the passives,
 * held under the negated id, and that one takes stacks away at its own moment. So one raised event
 * may run both the effect and the clean-up, and the expected numbers count both. Rows in a loop
 * get a new situation each, so no stacks or health carry over.
 */
#include <gtest/gtest.h>

#include "config/tables/meta/class_config.h"
#include "content/testing/content_situation.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/player_entity.h"
#include "run/operations/passive_operations.h"

namespace Game::Content::Testing {
namespace {

namespace Ops = Gameplay::Operations;
using Game::Testing::SituationStats;

// Takes stacks away directly instead of through a turn event. The context has type None and names
// the target as the entity that loses them, so a test can look at removal apart from the clean-up
// passives.
void RemoveStacks(BattleSituation& s, const std::shared_ptr<Entity>& target, PassiveType type, int32_t id,
                  int32_t count) {
    s.Offer(EventContext());  // a clean scope
    Ops::PassiveOperations::Remove(s.Data(), type, id, count,
                                   EventContext(EventType::None, s.Player(), target));
}

// Each stack is worth 0.05 of the base attack of 10: four stacks give 12, three give 11.5. The
// modifier has to be rewritten on each removal, or the attack would stay at 12 after the turn end.
TEST(Buffs, AttackUpFollowsItsStackAndKeepsAZeroModifierWhenGone) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Buff, 201, 4, "test");
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10 * 1.2f);
    // One stack per end of the holder's turn, through its clean-up passive.
    Raise(*s, EventType::EndingTurn, enemy);
    EXPECT_EQ(StackOf(*enemy, 201), 3);
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10 * 1.15f);
    RemoveStacks(*s, enemy, PassiveType::Buff, 201, 3);
    EXPECT_EQ(StackOf(*enemy, 201), 0);
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10);
    // Read by key as well as through the stat, since a plain 10 could also come from two modifiers
    // that cancel each other out.
    EXPECT_FLOAT_EQ(enemy->StatManager().GetModifierValue(StatType::Attack, "buff_201"), 0);
}

// The heal is 0.5 x heal amplify 10 x stacks, read before the turn's stack is taken: 15, 10 and 5,
// so health goes 50, 65, 75, 80. Taking the stack first would start with a heal of 10.
TEST(Buffs, ResolvingHealsShrinkWithTheStack) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0, SituationStats{.currentHealth = 50, .healAmplify = 10});
    s->Grant(enemy, PassiveType::Buff, 206, 3, "test");
    for (const float expected : {65.0f, 75.0f, 80.0f}) {
        Raise(*s, EventType::EndingTurn, enemy);
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), expected);
    }
    EXPECT_EQ(StackOf(*enemy, 206), 0);
}

// What a hit of 10 comes to after the holder's input chain.
float Taken(const Entity& entity) {
    // Only the returned damage is looked at. Nothing is dealt, so block and health play no part in
    // the result.
    return entity.InputDamageManager().ModifyDamage(Damage{.Strength = 10}).Strength;
}

TEST(Buffs, InvulnerabilityRegistersOnceAndGoesWithItsLastStack) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Buff, 207, 1, "test");
    s->Grant(enemy, PassiveType::Buff, 207, 1, "test");
    // Looks into the first group of modifiers, which exists only because the grants above
    // registered one. The second grant must not add a second entry, or one would be left behind
    // when the stacks go.
    EXPECT_EQ(enemy->InputDamageManager().DamageModifiers().begin()->second.size(), 1u);
    EXPECT_FLOAT_EQ(Taken(*enemy), 0);
    // The clean-up takes every stack at the holder's turn start, and the modifier with the last.
    Raise(*s, EventType::StartingTurn, enemy);
    EXPECT_EQ(StackOf(*enemy, 207), 0);
    EXPECT_FLOAT_EQ(Taken(*enemy), 10);
}

// The stacks added are stack x strength rounded down: 2.5 gives 2, and 0.5 gives 0, which must
// leave the holder with no attack up at all.
TEST(Buffs, AttackUpEveryTurnFloorsItsStack) {
    struct Row {
        float strength;
        int32_t added;
    };
    for (const Row row : {Row{1, 1}, Row{0.5f, 0}, Row{2.5f, 2}}) {
        auto s = NewSituation();
        auto enemy = s->AddEnemy(0);
        SetStrength(*enemy, 214, row.strength);
        s->Grant(enemy, PassiveType::Buff, 214, 1, "test");
        Raise(*s, EventType::StartingTurn, enemy);
        EXPECT_EQ(StackOf(*enemy, 201), row.added) << row.strength;
    }
}

// Both buffs act by writing a modifier under their own key, so the test reads those values and not
// the block that results from them.
TEST(Buffs, BlockBuffsWriteTheirTurnStartModifiers) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0, SituationStats{.defense = 5, .block = 8});
    s->Grant(enemy, PassiveType::Buff, 208, 2, "test");
    s->Grant(enemy, PassiveType::Buff, 213, 1, "test");
    Raise(*s, EventType::StartingTurn, enemy);
    // 5 x 0.4 x 2, and a quarter of the block held.
    EXPECT_FLOAT_EQ(enemy->StatManager().GetModifierValue(StatType::BlockGainOnStartTurn, "buff_208"), 4);
    EXPECT_FLOAT_EQ(enemy->StatManager().GetModifierValue(StatType::BlockRetainOnStartTurn, "buff_213"), 2);
}

// The event is raised without the player losing any health. A second one must leave the poison at
// 5 and not 10: the passive reports its limit as reached once it has triggered.
TEST(Buffs, PoisonOnDeathFiresOncePerAddition) {
    auto s = NewSituation();
    auto first = s->AddEnemy(0);
    auto second = s->AddEnemy(2);
    s->Grant(s->Player(), PassiveType::Buff, 218, 1, "test");
    Raise(*s, EventType::BeingSlay, s->Player());
    EXPECT_EQ(StackOf(*first, 301), 5);
    EXPECT_EQ(StackOf(*second, 301), 5);
    Raise(*s, EventType::BeingSlay, s->Player());
    EXPECT_EQ(StackOf(*first, 301), 5);
}

TEST(Buffs, JunkOnDeathRunsTheDropIntentPerStack) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    // One stack at most: the strength stands in for a second.
    SetStrength(*enemy, 219, 2);
    s->Grant(enemy, PassiveType::Buff, 219, 1, "test");
    Raise(*s, EventType::BeingSlay, enemy);
    int32_t junk = 0;
    // One stack at strength 2 runs the intent twice. Four items in all means two from each run.
    for (const auto& item : s->Battle().hand) junk += item->configId == Id(1017) ? 1 : 0;
    EXPECT_EQ(junk, 4);
    Raise(*s, EventType::BeingSlay, enemy);
    // Counts the whole hand, not just the junk, so it also shows that the intent dropped nothing
    // else and that the second death added nothing.
    EXPECT_EQ(s->Battle().hand.size(), 4u);
}

// With two stacks, 40 damage heals 10. The other rows drop one condition each, the item or the
// damage, and must neither heal nor spend a stack.
TEST(Buffs, LifeStealNeedsAnItemOnThePlayerAndRealDamage) {
    struct Row {
        bool withItem;
        float damage;
        float healed;
    };
    for (const Row row : {Row{true, 40, 10}, Row{false, 40, 0}, Row{true, 0, 0}}) {
        auto s = NewSituation(SituationStats{.currentHealth = 50});
        auto enemy = s->AddEnemy(0);
        auto item = s->AddItem(1011);
        s->Grant(s->Player(), PassiveType::Buff, 202, 2, "test");
        EventContext attack(EventType::Attacking, s->Player(), row.withItem ? item : nullptr, enemy);
        // The damage is not a constructor argument, so it is set on the context before the offer.
        // The buff reads the heal's size from it.
        attack.Damage = Damage{.Owner = s->Player(), .Receiver = enemy, .Strength = row.damage};
        s->Offer(attack);
        EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 50 + row.healed) << row.withItem;
        EXPECT_EQ(StackOf(*s->Player(), 202), row.healed > 0 ? 1 : 2);
    }
}

// Both sides hold the buff, so an answer that could be answered would show: the enemy's would be
// 0.25 x 40 = 10 and leave the player at 90.
TEST(Buffs, ACounterattackIsNeverCountered) {
    auto s = NewSituation(SituationStats{.attack = 20});
    auto enemy = s->AddEnemy(0, SituationStats{.attack = 40});
    s->Grant(s->Player(), PassiveType::Buff, 203, 1, "test");
    s->Grant(enemy, PassiveType::Buff, 203, 1, "test");
    EventContext attacked(EventType::BeingAttacked, s->Player(), enemy);
    // The offered event only reports a hit. Its strength of 5 is never taken from the player, who
    // therefore stays at 100.
    attacked.Damage = Damage{.Owner = enemy, .Attacker = enemy, .Receiver = s->Player(), .Strength = 5};
    s->Offer(attacked);
    // The player answers once for 0.25 x 20; the enemy does not answer the answer.
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), 95);
    EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), 100);
}

// The event has no other party while its damage still names the enemy. The buff must go by the
// event and not fall back on the damage's attacker, so the enemy keeps its full health.
TEST(Buffs, ACounterattackWithoutAnAttackerIsNoEvent) {
    auto s = NewSituation(SituationStats{.attack = 20});
    auto enemy = s->AddEnemy(0);
    s->Grant(s->Player(), PassiveType::Buff, 203, 1, "test");
    EventContext attacked(EventType::BeingAttacked, s->Player(), nullptr);
    attacked.Damage = Damage{.Owner = enemy, .Attacker = enemy, .Receiver = s->Player(), .Strength = 5};
    EXPECT_NO_THROW(s->Offer(attacked));
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), 100);
}

TEST(Buffs, CriticalSwordsEndWithTheFirstStackTaken) {
    auto s = NewSituation();
    auto sword = s->AddItem(1020);
    auto plain = s->AddItem(1011);
    // Asks the player's output modifiers what a hit with this item would become, without dealing
    // it. The attacker is the item and the owner is the player, which is how a sword is told from
    // other items.
    const auto critical = [&](const std::shared_ptr<Entity>& attacker) {
        const Damage hit = s->Player()->OutputDamageManager().ModifyDamage(
            Damage{.Owner = s->Player(), .Attacker = attacker, .Strength = 10});
        // The type is a set of flags, so the critical bit is masked out first; comparing the whole
        // type would fail as soon as another flag was set.
        return (hit.Type & DamageType::Critical) != DamageType::Normal;
    };
    s->Grant(s->Player(), PassiveType::Buff, 217, 2, "test");
    EXPECT_TRUE(critical(sword));
    EXPECT_FALSE(critical(plain));
    // Its removal always unregisters the modifier, whatever stacks remain; a new stack brings it back.
    Raise(*s, EventType::EndingTurn, s->Player());
    EXPECT_EQ(StackOf(*s->Player(), 217), 1);
    EXPECT_FALSE(critical(sword));
    s->Grant(s->Player(), PassiveType::Buff, 217, 1, "test");
    EXPECT_TRUE(critical(sword));
}

// The heal uses the stacks held before one is spent: 18 takes 50 to 68, then 9 takes it to 77. The
// strength scales the heal only, not the number of stacks spent.
TEST(Buffs, RestingHealsTwiceTheAmplifyPerStackAndSpendsOne) {
    auto s = NewSituation(SituationStats{.currentHealth = 50, .healAmplify = 3});
    SetStrength(*s->Player(), 220, 1.5f);
    s->Grant(s->Player(), PassiveType::Buff, 220, 2, "test");
    // 2 x 3 x 2 stacks x 1.5, then 2 x 3 x 1 x 1.5.
    for (const auto& [health, left] : {std::pair{68.0f, 1}, std::pair{77.0f, 0}}) {
        Raise(*s, EventType::EndingTurn, s->Player());
        EXPECT_FLOAT_EQ(StatOf(*s->Player(), StatType::CurrentHealth), health);
        EXPECT_EQ(StackOf(*s->Player(), 220), left);
    }
}

// Each clean-up passive takes its parent's stacks at its holder's own event, and only then.
TEST(Buffs, CleanUpsTakeTheirStacksAtTheirMoment) {
    struct Row {
        PassiveType type;
        int32_t id;
        int32_t stacks;
        EventType moment;
        int32_t left;
    };
    // Debuff 305 loses all its stacks at once and the others lose one, so the last check below
    // sees both a clean-up that stays and one that goes.
    const Row rows[] = {
        {PassiveType::Buff, 203, 3, EventType::StartingTurn, 2},
        {PassiveType::Buff, 208, 3, EventType::EndingTurn, 2},
        {PassiveType::Buff, 217, 3, EventType::EndingTurn, 2},
        {PassiveType::Buff, 220, 3, EventType::BeingAttacked, 2},
        {PassiveType::Debuff, 305, 3, EventType::EndingTurn, 0},
        {PassiveType::Debuff, 311, 3, EventType::ItemTriggered, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto s = NewSituation();
        auto enemy = s->AddEnemy(0);
        auto item = s->AddItem(1011);
        s->Grant(s->Player(), row.type, row.id, row.stacks, "test");
        // An assertion that stops the test, because without the clean-up passive the checks below
        // would say nothing about it.
        ASSERT_EQ(StackOf(*s->Player(), -row.id), 1);
        // The same moment of someone else's changes nothing.
        s->Offer(EventContext(row.moment, enemy, item, s->Player()));
        EXPECT_EQ(StackOf(*s->Player(), row.id), row.stacks);
        s->Offer(EventContext(row.moment, s->Player(), item, enemy));
        EXPECT_EQ(StackOf(*s->Player(), row.id), row.left);
        // The clean-up goes with the last stack.
        EXPECT_EQ(StackOf(*s->Player(), -row.id), row.left > 0 ? 1 : 0);
    }
}

// Each stack deals 2, so five deal 10 and one deals 2, and the block of 50 is left whole. Two
// stacks go each time; a single one ends at 0, not below.
TEST(Debuffs, PoisonPiercesAndLosesTwoStacks) {
    struct Row {
        int32_t stacks;
        float damage;
        int32_t left;
    };
    for (const Row row : {Row{5, 10, 3}, Row{1, 2, 0}}) {
        auto s = NewSituation();
        auto enemy = s->AddEnemy(0, SituationStats{.currentHealth = 200, .maxHealth = 200, .block = 50});
        s->Grant(enemy, PassiveType::Debuff, 301, row.stacks, "test");
        Raise(*s, EventType::StartingTurn, enemy);
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), 200 - row.damage);
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Block), 50);
        EXPECT_EQ(StackOf(*enemy, 301), row.left);
    }
}

// Claws lost are stacks / 5 rounded down, capped by the claw slots of the class. Nine stacks take
// one claw and keep 4. Twenty would pay for four, but the cap of three leaves two claws and 20 -
// 15 = 5 stacks.
TEST(Debuffs, LostClawsTakeFiveStacksPerClawUpToTheClassSlots) {
    struct Row {
        int32_t stacks;
        size_t clawsLeft;
        int32_t stacksLeft;
    };
    // Class 1 has three claw slots.
    for (const Row row : {Row{9, 4, 4}, Row{4, 5, 4}, Row{20, 2, 5}}) {
        auto s = NewSituation();
        for (int32_t claw = 0; claw < 5; ++claw) s->Player()->ClawManager().EnqueueNewClaw(claw);
        s->Grant(s->Player(), PassiveType::Debuff, 303, row.stacks, "test");
        const Outcome outcome = Raise(*s, EventType::EnqueuingToken, s->Player());
        EXPECT_EQ(s->Player()->ClawManager().ClawIndices.size(), row.clawsLeft) << row.stacks;
        EXPECT_EQ(StackOf(*s->Player(), 303), row.stacksLeft) << row.stacks;
        int32_t lostClips = 0;
        for (const auto kind : outcome.Kinds()) lostClips += kind == AnimationClip::Type::LostGrabberTokens;
        // One clip for each claw lost, so the row that loses none must show none.
        EXPECT_EQ(static_cast<size_t>(lostClips), 5 - row.clawsLeft);
    }
}

// The cap comes from the config table, not from a constant. With two slots, twenty stacks take
// only two of the five claws. The second table has no record for class 1: no claw is taken and an
// error is logged, although its class 2 record would have allowed three.
TEST(Debuffs, LostClawsFollowTheClassRecordOfTheHero) {
    struct Row {
        const char* classRow;
        size_t clawsLeft;
        bool logged;
    };
    for (const Row row : {Row{"1,1;1,1017,,Starter,Starter,1,class-unlock-default", 3, false},
                          Row{"2,1;1;1,1017,,Starter,Starter,1,class-unlock-default", 5, true}}) {
        SCOPED_TRACE(row.classRow);
        auto s = NewSituation();
        BattleSituation::ReplaceTable<Config::ClassConfig>(
            std::string(
                "id,grabberIndices,perkIndices,initialItems,itemCategories,perkCategories,recipeIndices,"
                "unlockCondition\n") +
                row.classRow + "\n",
            [](Config::TableSet& set, std::shared_ptr<const Config::ClassConfig> table) {
                set.Class.Config = table;
            });
        for (int32_t claw = 0; claw < 5; ++claw) s->Player()->ClawManager().EnqueueNewClaw(claw);
        s->Grant(s->Player(), PassiveType::Debuff, 303, 20, "test");
        const Outcome outcome = Raise(*s, EventType::EnqueuingToken, s->Player());
        EXPECT_EQ(s->Player()->ClawManager().ClawIndices.size(), row.clawsLeft);
        EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Error).empty(), !row.logged);
    }
}

// The limit is strict: the end of turn 13 changes nothing, the end of turn 14 loses the battle.
TEST(Debuffs, DoomLosesTheBattleOnlyAfterTurnThirteen) {
    auto s = NewSituation();
    s->Data().stage = 7;
    s->Grant(s->Player(), PassiveType::Debuff, 304, 1, "test");
    s->Battle().playerTurnCount = 13;
    Raise(*s, EventType::EndingTurn, s->Player());
    EXPECT_FALSE(s->Battle().battleResult);
    s->Battle().playerTurnCount = 14;
    Raise(*s, EventType::EndingTurn, s->Player());
    // Has to stop the test on failure, since the lines after it dereference the result.
    ASSERT_TRUE(s->Battle().battleResult);
    EXPECT_EQ(*s->Battle().battleResult, BattleResult(BattleResultOutcome::Lose, 7));
    // The result is built from stage 7 but stores 6, one less than the stage of the run.
    EXPECT_EQ(s->Battle().battleResult->stage, 6);
}

TEST(Debuffs, DoomStartsTheControllersBattleOverAsALoss) {
    // Records how each battle end was reported and finishes at once, so the calls can be read
    // right after the event without waiting.
    struct Controller : ICombatController {
        platform::Task<> OnCombatOverAsync(BaseGameplayModeData&, bool isWin,
                                           platform::CancellationToken) override {
            calls.push_back(isWin);
            return platform::CompletedTask();
        }
        std::vector<bool> calls;
    };
    auto s = NewSituation();
    auto controller = std::make_shared<Controller>();
    s->Data().combatController = controller;
    s->Grant(s->Player(), PassiveType::Debuff, 304, 1, "test");
    s->Battle().playerTurnCount = 14;
    Raise(*s, EventType::EndingTurn, s->Player());
    // The run's data lets go of the controller first. The local pointer keeps it alive, so its
    // calls can still be checked.
    s->Data().combatController = nullptr;
    // Compares the whole list, so a second call would fail the test just as a reported win would.
    EXPECT_EQ(controller->calls, std::vector<bool>{false});
}

TEST(Debuffs, SelfDamageMeetsTheBlockAndStays) {
    // 302: stack x 1 % of the maximum; 311: stack x 1 % of the current health. Both are normal
    // hits of the holder on itself: block takes its share; neither removes itself.
    struct Row {
        int32_t id;
        int32_t stacks;
        float health;
        float block;
    };
    // 302 deals 5 x 1 % of 200 = 10 and 311 deals 8 x 1 % of 150 = 12. The block takes 1 of each,
    // leaving 141 and 139. Current and maximum health differ so that mixing up the two bases would
    // show.
    for (const Row row : {Row{302, 5, 141, 0}, Row{311, 8, 139, 0}}) {
        SCOPED_TRACE(row.id);
        auto s = NewSituation();
        auto enemy = s->AddEnemy(0, SituationStats{.currentHealth = 150, .maxHealth = 200, .block = 1});
        s->Grant(enemy, PassiveType::Debuff, row.id, row.stacks, "test");
        Raise(*s, EventType::StartingTurn, enemy);
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), row.health);
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Block), row.block);
        EXPECT_EQ(StackOf(*enemy, row.id), row.stacks);
        // The player's turn start must not trigger a debuff that the enemy holds.
        Raise(*s, EventType::StartingTurn, s->Player());
        EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), row.health);
    }
}

// Each stack takes 0.1 of the base attack. The second grant must replace the modifier with one for
// three stacks; adding to it would give 0.2 + 0.3 and an attack of 5. The turn end then takes all
// three stacks together.
TEST(Debuffs, WeaknessFollowsItsStackUntilItsTurnEnd) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Debuff, 305, 2, "test");
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10 * 0.8f);
    s->Grant(enemy, PassiveType::Debuff, 305, 1, "test");
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10 * 0.7f);
    Raise(*s, EventType::EndingTurn, enemy);
    EXPECT_EQ(StackOf(*enemy, 305), 0);
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Attack), 10);
    EXPECT_FLOAT_EQ(enemy->StatManager().GetModifierValue(StatType::Attack, "debuff_305"), 0);
}

// Three stacks at 0.05 each on top of a base of 1.
TEST(Debuffs, VulnerabilityScalesDamageTaken) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Debuff, 306, 3, "test");
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::AdditionalDamageTakenPercentage), 1.15f);
}

// Five stacks lose 3, two lose 1, and the last one goes too. Rounding down would leave a single
// stack forever.
TEST(Debuffs, RecoilLosesHalfItsStacksRoundedUpEachTurnEnd) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Debuff, 307, 5, "test");
    for (const int32_t left : {2, 1, 0}) {
        Raise(*s, EventType::EndingTurn, enemy);
        EXPECT_EQ(StackOf(*enemy, 307), left);
    }
}

// The attacker takes 1 damage per stack, ten here, and only if the target is on the other side.
// The attack on the ally comes first and must leave the health at 100.
TEST(Debuffs, RecoilHurtsOnlyWhenAttackingTheOtherSide) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    auto ally = s->AddEnemy(2);
    s->Grant(enemy, PassiveType::Debuff, 307, 10, "test");
    Raise(*s, EventType::Attacking, enemy, ally);
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), 100);
    Raise(*s, EventType::Attacking, enemy, s->Player());
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::CurrentHealth), 90);
}

TEST(Debuffs, DrainTakesFourAttackStacksPerStackThenItself) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    // Attack up without its own clean-up, so only the drain counts.
    ASSERT_TRUE(enemy->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Buff, 201, 10, "test"), enemy->guid));
    // Two stacks take 2 x 4 = 8 of the ten and are then used up. With its clean-up present, attack
    // up would lose one more at the same turn end and stand at 1.
    s->Grant(enemy, PassiveType::Debuff, 314, 2, "test");
    Raise(*s, EventType::EndingTurn, enemy);
    EXPECT_EQ(StackOf(*enemy, 201), 2);
    EXPECT_EQ(StackOf(*enemy, 314), 0);
}

TEST(Debuffs, WetnessNeverReacts) {
    auto s = NewSituation();
    auto enemy = s->AddEnemy(0);
    s->Grant(enemy, PassiveType::Debuff, 313, 5, "test");
    // The enemy is both subject and other party, so each of these events is its own. Neither a
    // clip nor a lost stack may follow.
    for (const auto type : {EventType::StartingTurn, EventType::EndingTurn, EventType::PassiveAdded})
        EXPECT_TRUE(Raise(*s, type, enemy, enemy).clips.empty());
    EXPECT_EQ(StackOf(*enemy, 313), 5);
}

}  // namespace
}  // namespace Game::Content::Testing
