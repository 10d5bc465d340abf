/*
 * Runs single and multiple attacks against the fixture's enemies and checks what they leave
 * behind: health and block, the clips, the queued events, the pending triggers and the recorded
 * deaths. Scripted passives that answer `Attacking` change the board in the middle of an attack,
 * which shows which numbers were fixed beforehand and which are read late. The lists are compared
 * whole and in order, so a test that attacks more than once either expects the sum of its hits or
 * asks for a fresh scope in between.
 */
#include "run/operations/attack_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/combat_model/clips.h"
#include "run/operations/stat_operations.h"
#include "run/operations/testing/operations_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

using Strings = std::vector<std::string>;

// Adds builders for the two inputs of an attack, the damage record and its context, both naming
// the player as the acting side.
class AttackOperationsTest : public Testing::OperationsFixture {
protected:
    // The source is set to `Passive` on purpose: a test can then tell a source that was kept from
    // one replaced by `Attack`. The owner is the player even when an attacker is passed.
    Damage Hit(const std::shared_ptr<Entity>& receiver, float strength,
               std::shared_ptr<Entity> attacker = nullptr) const {
        Damage damage;
        damage.Owner = data.player;
        damage.Attacker = std::move(attacker);
        damage.Receiver = receiver;
        damage.Strength = strength;
        damage.DamageSource = DamageSource::Passive;
        return damage;
    }
    // Carries `UsingItem` and `item1`, so a test can see that the event type is replaced for
    // `Attacking` while the item stays.
    EventContext ContextOn(const std::shared_ptr<Entity>& target) const {
        EventContext context(EventType::UsingItem, data.player, item1, target);
        return context;
    }
};

TEST_F(AttackOperationsTest, OneHitLeavesClipsEventsAndTriggersInTheOrderOfAHit) {
    struct Case {
        float block;
        float strength;
        float healthAfter;
        float blockAfter;
        Strings clips;
        Strings queue;
        Strings pending;
    };
    // Each case is a hit of 8 on an enemy with 50 health; the block alone varies. The expected
    // numbers follow from it: block 5 lets 3 through (47 left), block 10 lets nothing through and
    // keeps 2, block 0 lets all 8 through (42 left).
    const Case cases[] = {
        // Partly blocked: health falls by the rest, block by what it absorbed.
        {5,
         8,
         47,
         0,
         {"BeforeAttack/Append", "Attack/Append", "ChangeStat/Join/forget", "ChangeStat/Join/forget"},
         {"BeingAttacked", "ChangingStat", "TakingDamage", "ChangingStat"},
         {"DamageTaken"}},
        // Fully blocked: still shown, still attacked, block updated; health untouched.
        {10,
         8,
         50,
         2,
         {"BeforeAttack/Append", "Attack/Append", "ChangeStat/Join/forget"},
         {"BeingAttacked", "ChangingStat"},
         {}},
        // No block: the block update is recorded by 0 all the same.
        {0,
         8,
         42,
         0,
         {"BeforeAttack/Append", "Attack/Append", "ChangeStat/Join/forget", "ChangeStat/Join/forget"},
         {"BeingAttacked", "ChangingStat", "TakingDamage", "ChangingStat"},
         {"DamageTaken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.block));
        // The lists below are compared whole, so clips and events of the previous case must not
        // remain in the scope.
        FreshScope();
        auto enemy = enemies[0];
        SetHealth(*enemy, 50, 50);
        SetStat(*enemy, StatType::Block, c.block);
        EventContext context = ContextOn(enemy);
        EXPECT_TRUE(AttackOperations::TryExecute(data, Hit(enemy, c.strength), context));
        EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), c.healthAfter);
        EXPECT_EQ(StatOf(*enemy, StatType::Block), c.blockAfter);
        EXPECT_EQ(Clips(), c.clips);
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_EQ(Pending(), c.pending);
        // BeingAttacked turns the hit around: the receiver is its source.
        EXPECT_EQ(data.triggerScope->scopeContexts.begin()->Source, enemy);
        EXPECT_EQ(data.triggerScope->scopeContexts.begin()->Target, data.player);
        // Works out the expected changes independently: block 5 gives health -3, then block -5;
        // block 10 gives block -8 alone. For block 0 the block entry is -0, which compares equal
        // to 0.
        const float blocked = c.block < c.strength ? c.block : c.strength;
        const float output = c.strength - blocked;
        auto expected = output > 0
                            ? std::vector<std::pair<StatType, float>>{{StatType::CurrentHealth, -output},
                                                                      {StatType::Block, -blocked}}
                            : std::vector<std::pair<StatType, float>>{{StatType::Block, -blocked}};
        EXPECT_EQ(QueuedStatChanges(), expected);
    }
}

TEST_F(AttackOperationsTest, AttackingIsOfferedAtOnceNamingTheOwnerAndKeepingTheItem) {
    auto enemy = enemies[0];
    std::optional<EventContext> seen;
    // This start value and the 99 below differ from the expected 50 and 0, so they cannot pass for
    // a reading taken inside the action.
    float healthWhenOffered = -1;
    size_t queuedWhenOffered = 99;
    // The passive sits on the receiver, though the event's source is the player: offering
    // `Attacking` reaches the enemy side as well.
    GivePassive(*enemy, "perk_1008", EventType::Attacking);
    script.actions["perk_1008"] = [&](BaseGameplayModeData& d, Entity& owner, EventContext& context) {
        seen = context;
        healthWhenOffered = StatOf(owner, StatType::CurrentHealth);
        queuedWhenOffered = d.triggerScope->scopeContexts.Count();
        // Its effect lands inside its own scope, before the hit goes on.
        StatOperations::Update(d, StatType::Attack, 2,
                               EventContext(EventType::Attacking, enemies[0], enemies[0]), false);
    };
    EventContext context = ContextOn(enemy);
    // The record names the item as its attacker, so the check on `Attacker` below can tell the
    // owner from the item.
    AttackOperations::TryExecute(data, Hit(enemy, 8, item1), context);

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->EventType, EventType::Attacking);
    EXPECT_EQ(seen->Source, data.player);
    EXPECT_EQ(seen->Item, item1);
    EXPECT_EQ(seen->Target, enemy);
    ASSERT_TRUE(seen->Damage);
    EXPECT_EQ(seen->Damage->Attacker, data.player);  // the owner, though an item dealt it
    EXPECT_EQ(seen->Damage->Strength, 8);
    EXPECT_EQ(seen->Damage->DamageSource, DamageSource::Passive);  // TryExecute keeps the source
    // Full health and an empty queue place the offer before `TakingDamage`, which begins by
    // queuing `BeingAttacked`.
    EXPECT_EQ(healthWhenOffered, 50);
    EXPECT_EQ(queuedWhenOffered, 0u);
    // The passive's scope was resolved and its clips moved here as a group of their own.
    EXPECT_EQ(Clips(),
              (Strings{"BeforeAttack/Append", "Attack/Append", "TriggerPassive/Append",
                       "ChangeStat/Join/forget", "ChangeStat/Join/forget", "ChangeStat/Join/forget"}));
    // The two `ChangingStat` entries belong to health and block. The passive's own attack change
    // adds a clip here but no event, because it was queued in the passive's scope.
    EXPECT_EQ(Queue(), (Strings{"BeingAttacked", "ChangingStat", "TakingDamage", "ChangingStat"}));
    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 2);
}

TEST_F(AttackOperationsTest, AKillIsRecordedOnceAndItsEventsFollowTheDamage) {
    auto enemy = enemies[1];
    // With 5 health the first hit of 8 kills; the second one strikes an enemy that is already
    // dead.
    SetHealth(*enemy, 5, 50);
    EventContext context = ContextOn(enemy);
    AttackOperations::TryExecute(data, Hit(enemy, 8), context);
    AttackOperations::TryExecute(data, Hit(enemy, 8), context);
    ASSERT_EQ(data.triggerScope->current().deadEntitiesInScope.size(), 1u);
    EXPECT_EQ(data.triggerScope->current().deadEntitiesInScope[0], enemy);
    // The slaying events come before the block's `ChangingStat`, because the death is recorded
    // inside `TakingDamage` and the block is lowered after it. The second hit queues its damage
    // events again but no second pair of slaying events.
    EXPECT_EQ(Queue(),
              (Strings{"BeingAttacked", "ChangingStat", "TakingDamage", "Slaying", "BeingSlay",
                       "ChangingStat", "BeingAttacked", "ChangingStat", "TakingDamage", "ChangingStat"}));
    EXPECT_EQ(Pending(), (Strings{"DamageTaken", "Slain", "BeenSlain", "DamageTaken"}));
}

TEST_F(AttackOperationsTest, MultipleAttackGroupsItsClipsAndResolvesEveryHitFirst) {
    // Each enemy answers its hit by raising the next one's block; the hits were already resolved.
    for (int i = 0; i < 3; ++i) {
        // Block 2 against strength 10 leaves 8 to take, hence the 42 health expected at the end.
        SetStat(*enemies[static_cast<size_t>(i)], StatType::Block, 2);
    }
    std::vector<Damage> damages;
    std::vector<EventContext> contexts;
    for (const auto& enemy : enemies) {
        damages.push_back(Hit(enemy, 10));
        contexts.push_back(ContextOn(enemy));
    }
    GivePassive(*enemies[0], "perk_1008", EventType::Attacking);
    // The action raises the block of all enemies to 100 when the first hit is offered. Were the
    // later hits computed only then, they would be fully blocked and those enemies would stay at
    // 50.
    script.actions["perk_1008"] = [&](BaseGameplayModeData&, Entity&, EventContext&) {
        for (const auto& enemy : enemies) SetStat(*enemy, StatType::Block, 100);
    };
    EXPECT_TRUE(AttackOperations::TryMultipleExecute(data, damages, contexts));

    Strings attackClips;
    // Drops the stat and passive clips, whose places depend on the reactions, and keeps the attack
    // clips. Both prefixes are needed, since "BeforeAttack" does not begin with "Attack".
    for (const auto& clip : Clips())
        if (clip.rfind("BeforeAttack", 0) == 0 || clip.rfind("Attack", 0) == 0) attackClips.push_back(clip);
    EXPECT_EQ(attackClips, (Strings{"BeforeAttack/Append", "Attack/Append", "BeforeAttack/Join",
                                    "Attack/Join", "BeforeAttack/Join", "Attack/Join"}));
    for (const auto& enemy : enemies) EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 42);
    // Attacking was offered three times (the passive sits on the enemy side for every hit).
    EXPECT_EQ(script.log.size(), 3u);
    // The hits' events carry Attack as their source.
    for (const auto& event : data.triggerScope->scopeContexts)
        if (event.EventType == EventType::TakingDamage) {
            // The records were built with `Passive`, so this holds because the source was replaced
            // on the way.
            EXPECT_EQ(event.Damage->DamageSource, DamageSource::Attack);
        }
}

TEST_F(AttackOperationsTest, BlockNeverFallsBelowZero) {
    // A reaction to Attacking takes the block the hit was computed with: the hit lowers what
    // is left, down to 0.
    auto enemy = enemies[0];
    SetHealth(*enemy, 50, 50);
    SetStat(*enemy, StatType::Block, 5);
    GivePassive(*enemy, "perk_1008", EventType::Attacking);
    // The hit was computed with block 5, so 3 of its 8 still reach health (47). Subtracting the 5
    // from the emptied block would give -5.
    script.actions["perk_1008"] = [&](BaseGameplayModeData&, Entity& owner, EventContext&) {
        SetStat(owner, StatType::Block, 0);
    };
    EventContext context = ContextOn(enemy);
    AttackOperations::TryExecute(data, Hit(enemy, 8), context);
    EXPECT_EQ(StatOf(*enemy, StatType::Block), 0);
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 47);

    // Across the hits of one attack: every hit was computed with block 5, the reaction to the
    // first takes it to 2.
    FreshScope();
    SetHealth(*enemy, 50, 50);
    SetStat(*enemy, StatType::Block, 5);
    script.actions["perk_1008"] = [&](BaseGameplayModeData&, Entity& owner, EventContext&) {
        // The condition keeps the second offer from putting the block back to 2 once the first hit
        // has lowered it to 0.
        if (StatOf(owner, StatType::Block) > 2) SetStat(owner, StatType::Block, 2);
    };
    // Each hit of 4 is fully absorbed by the block of 5 it was computed with, so health stays at
    // 50 although the two add up to 8. The block goes from 5 to 2 by the reaction, then to 0 by
    // the first hit, and the second finds nothing to lower.
    std::vector<Damage> damages{Hit(enemy, 4), Hit(enemy, 4)};
    std::vector<EventContext> contexts{ContextOn(enemy), ContextOn(enemy)};
    EXPECT_TRUE(AttackOperations::TryMultipleExecute(data, damages, contexts));
    EXPECT_EQ(StatOf(*enemy, StatType::Block), 0);
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 50);

    // A fractional block keeps its rounding: 4.5 against 8 absorbs 4 and keeps the half.
    FreshScope();
    // Without its action the passive no longer touches the block, so the half left over comes from
    // the hit alone.
    script.actions.clear();
    SetStat(*enemy, StatType::Block, 4.5f);
    context = ContextOn(enemy);
    AttackOperations::TryExecute(data, Hit(enemy, 8), context);
    EXPECT_FLOAT_EQ(StatOf(*enemy, StatType::Block), 0.5f);
}

// No passive reacts here, so the list shows the bare pattern: two clips per hit, followed by its
// health and block changes.
TEST_F(AttackOperationsTest, MultipleAttackOnAQuietBoardShowsTwoGroups) {
    std::vector<Damage> damages;
    std::vector<EventContext> contexts;
    for (const auto& enemy : enemies) {
        damages.push_back(Hit(enemy, 10));
        contexts.push_back(ContextOn(enemy));
    }
    EXPECT_TRUE(AttackOperations::TryMultipleExecute(data, damages, contexts));
    // [BA0] [A0, its stat clips, BA1, A1, ..., BA2, A2, ...]: the stat clips join the group.
    EXPECT_EQ(Clips(), (Strings{"BeforeAttack/Append", "Attack/Append", "ChangeStat/Join/forget",
                                "ChangeStat/Join/forget", "BeforeAttack/Join", "Attack/Join",
                                "ChangeStat/Join/forget", "ChangeStat/Join/forget", "BeforeAttack/Join",
                                "Attack/Join", "ChangeStat/Join/forget", "ChangeStat/Join/forget"}));
    EXPECT_EQ(Pending(), (Strings{"DamageTaken", "DamageTaken", "DamageTaken"}));
}

TEST_F(AttackOperationsTest, MultipleAttackChecksItsLengths) {
    std::vector<Damage> two{Hit(enemies[0], 5), Hit(enemies[1], 5)};
    std::vector<EventContext> three{ContextOn(enemies[0]), ContextOn(enemies[1]), ContextOn(enemies[2])};
    EXPECT_FALSE(AttackOperations::TryMultipleExecute(data, two, three));
    // Two empty lists have equal lengths and count as success with nothing to do, so the checks
    // below hold for both calls.
    EXPECT_TRUE(AttackOperations::TryMultipleExecute(data, {}, {}));
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(StatOf(*enemies[0], StatType::CurrentHealth), 50);
}

TEST_F(AttackOperationsTest, ARecordWithoutOwnerFailsBeforeAnyChange) {
    Damage orphan = Hit(enemies[0], 5);
    // Everything else in the record is valid, so the missing owner is the one thing that can raise
    // the error.
    orphan.Owner = nullptr;
    EventContext context = ContextOn(enemies[0]);
    EXPECT_THROW(AttackOperations::TryExecute(data, orphan, context), platform::Exception);

    // In a multiple attack the bad second record stops the first pass: no hit lands.
    std::vector<Damage> damages{Hit(enemies[0], 5), orphan};
    std::vector<EventContext> contexts{ContextOn(enemies[0]), ContextOn(enemies[0])};
    EXPECT_THROW(AttackOperations::TryMultipleExecute(data, damages, contexts), platform::Exception);
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(StatOf(*enemies[0], StatType::CurrentHealth), 50);
}

// Covers both ways to carry no damage: a record with strength 0, and no record at all.
TEST_F(AttackOperationsTest, TakingDamageWithoutStrengthQueuesOnlyBeingAttacked) {
    EventContext event(EventType::UsingItem, data.player, enemies[0]);
    Damage damage = Hit(enemies[0], 0);
    event.Damage = damage;
    data.TakingDamage(event);
    event.Damage.reset();
    data.TakingDamage(event);
    // Called with `true`, the listing also names both sides, which shows that source and target
    // are swapped in either case.
    EXPECT_EQ(Queue(true),
              (Strings{"BeingAttacked(300000010>200000001)", "BeingAttacked(300000010>200000001)"}));
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(StatOf(*enemies[0], StatType::CurrentHealth), 50);
}

}  // namespace
}  // namespace Game::Gameplay::Operations
