/*
 * Checks item effects that fire from events instead of from the item's own use: countdown bombs,
 * bonuses on kills, and auras over nearby items. Each test puts items into a BattleSituation, then
 * either offers it an event or uses an item, and reads the returned Outcome (clips, events, error
 * texts) next to the state left on the entities. Tests that cover several cases call Begin()
 * before each new one, and enemies and items are fetched again after it. The last test stands
 * apart: it builds its own situations and runs every registered passive logic against every event
 * type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "claw_machine/items/register_bindings.h"
#include "claw_machine/items/testing/item_rows.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "platform/enums/enum.h"
#include "run/combat_model/combat_state_data.h"
#include "run/operations/claw_machine_operations.h"

namespace Game::ClawMachine::Testing {
namespace {

namespace Ops = Game::Gameplay::Operations;
using ItemPassivesTest = ItemFamilyTest;

// Writes the stat with an empty EventContext, so the change has no source, item or target behind
// it.
void SetStat(Entity& entity, StatType stat, float value) {
    entity.StatManager().SetStat({stat, value, EventContext()});
}

// Compares pointers, not config ids: another item of the same kind in the hand does not count as
// this one.
bool InPool(BattleSituation& situation, const std::shared_ptr<ItemEntity>& item) {
    const auto& hand = situation.Battle().hand;
    return std::find(hand.begin(), hand.end(), item) != hand.end();
}

// Keeps the order and the repeats of the clips it lets through, so comparing the result with a
// list checks both sequence and number, while clips of other kinds cannot disturb the test.
std::vector<Kind> Only(const Outcome& outcome, std::initializer_list<Kind> kinds) {
    std::vector<Kind> seen;
    for (const auto& clip : outcome.clips)
        if (std::find(kinds.begin(), kinds.end(), clip.kind) != kinds.end()) seen.push_back(clip.kind);
    return seen;
}

class CountdownTest : public ItemPassivesTest {
protected:
    // The countdown is written straight into the temporary data. A bomb set to N hits on the Nth
    // turn start, and one set to 0 or less hits on the next: 4 shows 3, 2, 1 and then hits, while
    // 1 hits at once.
    std::shared_ptr<ItemEntity> Bomb(int32_t rounds, EntityId owner) {
        auto bomb = situation->AddItem(1018);
        bomb->ownerGuid = owner;
        bomb->temporaryData->lastingRound = rounds;
        return bomb;
    }
    // The player is the source and there is no target, so a bomb has to find its victim by itself.
    Outcome StartTurn() {
        return situation->Offer(EventContext(EventType::StartingTurn, situation->Player(), nullptr));
    }
};

TEST_F(CountdownTest, ShowsThreeTwoOneThenHitsForItsEnemyOutOfThePool) {
    // The owner is an enemy, which makes the player the one who is hit.
    auto bomb = Bomb(4, enemies[2]->guid);
    for (int32_t shown : {3, 2, 1}) {
        SCOPED_TRACE(shown);
        const Outcome outcome = StartTurn();
        EXPECT_EQ(bomb->temporaryData->spriteKey, "icon_item_1018_" + std::to_string(shown));
        // A turn that only counts down gives exactly one sprite change and no attack.
        EXPECT_EQ(Only(outcome, {Kind::UpdateItemSprite, Kind::BeforeAttack}),
                  std::vector<Kind>{Kind::UpdateItemSprite});
        EXPECT_TRUE(InPool(*situation, bomb));
    }
    // Its enemy died meanwhile: the hit still comes, at 3 x that enemy's Attack.
    SetStat(*enemies[2], StatType::Attack, 7);
    // Attack is set before the enemy dies, and the expected 21 is 3 x 7, so the strength must come
    // from the dead enemy's current Attack.
    SetStat(*enemies[2], StatType::CurrentHealth, 0);
    const Outcome outcome = StartTurn();
    const auto hits = HitsOf(outcome);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].slot, kPlayer);
    EXPECT_NEAR(hits[0].strength, 21, 1e-5);
    // The removal clip has to come before the attack clip, and the last turn must not change the
    // sprite again.
    EXPECT_EQ(Only(outcome, {Kind::RemoveItemFromPool, Kind::BeforeAttack, Kind::UpdateItemSprite}),
              (std::vector<Kind>{Kind::RemoveItemFromPool, Kind::BeforeAttack}));
    EXPECT_FALSE(InPool(*situation, bomb));
    // Shows that the hit reaches the player's health and is not just announced by a clip. The
    // exact loss is left open.
    EXPECT_LT(situation->Player()->StatManager().GetStatValue(StatType::CurrentHealth), 100);
}

TEST_F(CountdownTest, TwoBombsBothHitAndAGrabbedOneDoesNothing) {
    auto a = Bomb(0, enemies[0]->guid);
    auto b = Bomb(1, enemies[0]->guid);
    auto grabbed = Bomb(0, enemies[0]->guid);
    // The bomb is taken out directly on the data, outside Offer, so the trigger scope is reset by
    // hand before the next event.
    Ops::ClawMachineOperations::RemoveItemFromPool(situation->Data(), grabbed, false, false);
    situation->Data().triggerScope->Reset();
    const Outcome outcome = StartTurn();
    // The bombs at 0 and 1 both go off on this turn. A third hit would mean that the grabbed bomb
    // still reacts outside the hand.
    EXPECT_EQ(HitsOf(outcome).size(), 2u);
    EXPECT_FALSE(InPool(*situation, a));
    EXPECT_FALSE(InPool(*situation, b));
    // Both bombs leave during one event, so this also covers the hand shrinking while that event
    // is being handled.
    EXPECT_TRUE(situation->Battle().hand.empty());
}

TEST_F(CountdownTest, ANegativeCountdownHits) {
    Bomb(-2, enemies[0]->guid);
    EXPECT_EQ(HitsOf(StartTurn()).size(), 1u);
}

TEST_F(CountdownTest, WithoutItsOwnerItLeavesThePoolWithoutAHitAndOneError) {
    // EntityId(-2) only marks the row whose real id is not known yet: the enemy's guid can be read
    // only after Begin() inside the loop.
    const std::vector<std::pair<std::string, EntityId>> owners = {{"an enemy that left", EntityId(-2)},
                                                                  {"no owner", EntityId::Empty}};
    for (const auto& [name, owner] : owners) {
        SCOPED_TRACE(name);
        Begin();
        EntityId id = owner;
        if (id == EntityId(-2)) {
            // The guid is taken first and the slot emptied after, so the bomb names an enemy that
            // the formation no longer holds.
            id = enemies[4]->guid;
            situation->Battle().enemyFormation.Set(4, nullptr);
        }
        auto bomb = Bomb(0, id);
        // Declared outside the macro because EXPECT_NO_THROW wraps its statement in a scope of its
        // own, and the checks below need the result.
        Outcome outcome;
        EXPECT_NO_THROW(outcome = StartTurn());
        EXPECT_TRUE(HitsOf(outcome).empty());
        EXPECT_FALSE(InPool(*situation, bomb));
        const auto errors = outcome.Texts(platform::ConsoleLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The one error has to name both the item and the owner id that could not be resolved,
        // also when that id is the empty one.
        EXPECT_NE(errors[0].find("1018"), std::string::npos);
        EXPECT_NE(errors[0].find(id.ToString()), std::string::npos);
    }
}

// Reads the single modifier stored under this key, not the whole stat, so the item's base rate and
// other bonuses do not affect the expected values.
float Conversion(const ItemEntity& item, const std::string& key) {
    return item.StatManager().GetModifierValue(StatType::AttackConversionRate, key);
}

TEST_F(ItemPassivesTest, GrowthOnKillsWhileInTheGrab) {
    auto item = situation->AddItem(1090);
    situation->SetGrabbed({item});
    EXPECT_FLOAT_EQ(Conversion(*item, "item_1090"), 0);
    // With 5 health left the enemy dies from the coming hit. The growth hangs on the kill, not on
    // the use.
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    situation->Use(item);
    EXPECT_FLOAT_EQ(Conversion(*item, "item_1090"), 0.3f);
    // A later turn: back in the pool and in the grab.
    situation->Battle().hand.push_back(item);
    situation->SetGrabbed({item});
    // A different enemy this time, since the first one is already dead. The second kill adds to
    // the same modifier: 0.3 + 0.3 = 0.6.
    SetStat(*enemies[2], StatType::CurrentHealth, 5);
    situation->Use(item);
    EXPECT_FLOAT_EQ(Conversion(*item, "item_1090"), 0.6f);

    // Not in the grab: a kill gives nothing.
    Begin();
    auto idle = situation->AddItem(1090);
    auto killer = situation->AddItem(1020);
    // Only the killer is in the grab. The other item lies in the hand, which is not enough to
    // grow.
    situation->SetGrabbed({killer});
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    situation->Use(killer);
    EXPECT_FLOAT_EQ(Conversion(*idle, "item_1090"), 0);
}

TEST_F(ItemPassivesTest, AKillBeforeItsUseRaisesTheHitOf1059) {
    auto killer = situation->AddItem(1020);
    auto grower = situation->AddItem(1059);
    // Both items share one grab, and the killer is used first: the bonus must already be on the
    // second item when its own strength is worked out.
    situation->SetGrabbed({killer, grower});
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    situation->Use(killer);
    EXPECT_FLOAT_EQ(Conversion(*grower, "item_1059"), 0.3f);
    const auto hits = HitsOf(situation->Use(grower));
    ASSERT_EQ(hits.size(), 1u);
    // The enemy with 5 health is dead by now, so the second hit lands on slot 2.
    EXPECT_EQ(hits[0].slot, 2);
    EXPECT_NEAR(hits[0].strength, 9, 1e-5);
}

TEST_F(ItemPassivesTest, TheUserKeepsHalfTheAttackOfWhatItsOwnHitKills) {
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    situation->Use(situation->AddItem(1121));
    EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetModifierValue(StatType::Attack, "item_1121"), 5);

    Begin();
    // This item is only present while another one makes the kill, so the player must gain nothing.
    auto idle = situation->AddItem(1121);
    auto killer = situation->AddItem(1020);
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    situation->Use(killer);
    EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetModifierValue(StatType::Attack, "item_1121"), 0);

    // No owner to give to: an error, nothing added.
    Begin();
    auto ownerless = situation->AddItem(1121);
    ownerless->ownerGuid = EntityId::Empty;
    // The Slain event is built by hand with the ownerless item as its cause, so the missing owner
    // is tested without a use or a hit before it.
    EventContext slain(EventType::Slain, enemies[0], ownerless, enemies[0]);
    const Outcome outcome = situation->Offer(slain);
    EXPECT_EQ(outcome.Texts(platform::ConsoleLevel::Error).size(), 1u);
    EXPECT_FLOAT_EQ(situation->Player()->StatManager().GetModifierValue(StatType::Attack, "item_1121"), 0);
}

class AuraTest : public ItemPassivesTest {
protected:
    Outcome StartTurn() {
        return situation->Offer(EventContext(EventType::StartingTurn, situation->Player(), nullptr));
    }
    // at() throws when the aura never recorded a list under this key, so a missing list fails the
    // test instead of passing as an empty one. The reference points into the aura's own data.
    static const ItemList& Applied(const ItemEntity& aura, const std::string& key) {
        return *aura.temporaryData->auraAppliedItems.at(key);
    }
    // The item-effect grants of a step, by covered item.
    static std::vector<EntityId> Covered(const Outcome& outcome) {
        // Repeats are kept, so an item granted twice in one step shows up twice.
        std::vector<EntityId> ids;
        for (const auto& event : outcome.events)
            if (event.EventType == EventType::PassiveAdded && event.Target) ids.push_back(event.Target->guid);
        return ids;
    }
};

TEST_F(AuraTest, SwordsInRangeOnceWhileListed) {
    for (int32_t rank : {0, 1}) {
        SCOPED_TRACE(rank);
        Begin();
        auto aura = situation->AddItem(1035, rank, {0, 0});
        auto near = situation->AddItem(1020, 0, {2, 0});
        // Range includes its edge: a sword at distance 2 is covered, this one at 2.01 is not.
        situation->AddItem(1020, 0, {2.01f, 0});
        situation->AddItem(1063, 0, {1, 0});  // not a sword
        const Outcome first = StartTurn();
        EXPECT_EQ(Covered(first), std::vector<EntityId>{near->guid});
        for (const auto& event : first.events)
            if (event.EventType == EventType::PassiveAdded) {
                ASSERT_TRUE(event.StatModifier);
                EXPECT_EQ(event.StatModifier->first, StatType::AttackConversionRate);
                // The rank of the aura sets the bonus, not the rank of the sword, which stays 0 in
                // both rounds.
                EXPECT_FLOAT_EQ(event.StatModifier->second.Value, rank == 1 ? 0.9f : 0.6f);
                EXPECT_EQ(event.StatModifier->second.ModifierLifeTimeType, LifeTimeType::UseTime);
                EXPECT_EQ(event.StatModifier->second.Key, "item_aura_1035");
                EXPECT_EQ(event.Item, aura);
            }
        EXPECT_EQ(near->PassiveManager().GetPassiveStack(512), 1);
        // A second turn grants nothing, because the sword is already on the aura's list. Without
        // that memory the bonus would pile up every turn.
        EXPECT_TRUE(Covered(StartTurn()).empty());
        EXPECT_EQ(Applied(*aura, "item_aura_1035"), ItemList{near});
    }
    // Used and dropped again after the clean-up: covered anew.
    Begin();
    situation->AddItem(1035, 0, {0, 0});
    auto sword = situation->AddItem(1020, 0, {1, 0});
    StartTurn();
    Ops::ClawMachineOperations::RemoveItemFromPool(situation->Data(), sword, false, false);
    situation->Data().triggerScope->Reset();
    // This turn passes with the sword out of the pool. It grants nothing, but it lets the aura
    // drop the sword from its list, so that the return below counts as new.
    EXPECT_TRUE(Covered(StartTurn()).empty());
    situation->Battle().hand.push_back(sword);
    // The position is written again so that the sword lies at distance 1 whatever the removal did
    // to it.
    sword->temporaryData->position = {1, 0};
    EXPECT_EQ(Covered(StartTurn()), std::vector<EntityId>{sword->guid});
}

TEST_F(AuraTest, PiercingSkipsIronOnTheUpgradeAndArrowsWidenToAttacks) {
    struct Row {
        int32_t aura, rank;
        std::vector<int32_t> covered;  // of the iron sword 1020 and the wooden arrow 1063
    };
    const std::vector<Row> rows = {
        {1060, 0, {1020, 1063}}, {1060, 1, {1063}}, {1073, 0, {1063}}, {1073, 1, {1020, 1063}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.aura) + " r" + std::to_string(row.rank));
        Begin();
        auto aura = situation->AddItem(row.aura, row.rank, {0, 0});
        situation->AddItem(1020, 0, {1, 0});
        situation->AddItem(1063, 0, {0, 1});
        situation->AddItem(1001, 0, {1, 1});  // no attack, no arrow
        StartTurn();
        std::vector<int32_t> listed;
        for (const auto& item : Applied(*aura, "item_aura_" + std::to_string(row.aura)))
            listed.push_back(item->configId.MainId());
        // An ordered comparison: the list follows the order in which the items were added.
        EXPECT_EQ(listed, row.covered);
        // Effect 511 has no logic: listed, but nothing lands.
        const int32_t effect = row.aura == 1060 ? 510 : 511;
        for (const auto& item : situation->Battle().hand)
            if (item != aura && item->configId.MainId() != 1001) {
                const bool covered = std::find(row.covered.begin(), row.covered.end(),
                                               item->configId.MainId()) != row.covered.end();
                // For aura 1060 a covered item holds one stack and a skipped one none. For 1073
                // the expected count is 0 even for covered items.
                EXPECT_EQ(item->PassiveManager().GetPassiveStack(effect), covered && effect == 510 ? 1 : 0);
            }
    }
}

TEST_F(AuraTest, TheEnemysStartOfTurnIsNoAuraTrigger) {
    auto aura = situation->AddItem(1035, 0, {0, 0});
    situation->AddItem(1020, 0, {1, 0});
    situation->Offer(EventContext(EventType::StartingTurn, enemies[0], nullptr));
    // The key must be absent, which is stricter than an empty list: the aura may not even start
    // its bookkeeping on an enemy's turn.
    EXPECT_FALSE(aura->temporaryData->auraAppliedItems.contains("item_aura_1035"));
}

// Every item and aura logic, held by each kind of entity, offered every event with its source but
// no target (with and without the other members a logic may look for): none may fail.
TEST(ItemPassiveShape, NoLogicFailsOnAnEventWithoutTarget) {
    size_t logics = 0;
    for (const auto& row : Config::PassiveLogicBinder::Types()) {
        const std::string key(row.key);
        for (const auto kind : {EntityType::Player, EntityType::Enemy, EntityType::Item}) {
            // A new situation for each kind of holder, so passives and damage from one round do
            // not reach the next. Within a round, all event types run on the same state.
            BattleSituation s(&Game::ClawMachine::RegisterBindings);
            auto enemy = s.AddEnemy(0);
            auto other = s.AddEnemy(2);
            auto item = s.AddItem(1011);
            // An unbound key leaves the loop before it is counted, so it shows up as a mismatch in
            // the final total.
            if (!Quendar::Core::TypeBinder::Binded<IPassiveLogic>::Get(key)) break;
            // Counted for the first kind only, so that each key adds one and not three.
            if (kind == EntityType::Player) ++logics;
            const std::shared_ptr<Entity> holder =
                kind == EntityType::Player  ? std::shared_ptr<Entity>(s.Player())
                : kind == EntityType::Enemy ? std::shared_ptr<Entity>(enemy)
                                            : std::shared_ptr<Entity>(item);
            ASSERT_TRUE(holder->PassiveManager().TryAddPassive(
                AddingPassiveRequest(PassiveType::ItemEffect, key, 3, "sweep"), holder->guid));
            // The loop takes EnqueuingToken as the last event type. A type added after it would
            // not be offered until this bound moves.
            for (int32_t type = 0; type <= static_cast<int32_t>(EventType::EnqueuingToken); ++type) {
                const auto eventType = static_cast<EventType>(type);
                SCOPED_TRACE(key + " on " + std::string(platform::EnumName(kind)) + " at " +
                             std::string(platform::EnumName(eventType)));
                EXPECT_NO_THROW(s.Offer(EventContext(eventType, holder, nullptr)));
                // The second offer fills in item, damage and stat change but still leaves the
                // target null, which reaches code behind checks for those members.
                EventContext full(eventType, holder, item, nullptr);
                full.Damage = Damage{.Owner = other, .Attacker = other, .Receiver = holder, .Strength = 5};
                full.StatModifier.emplace(
                    StatType::CurrentHealth,
                    StatModifier(-5, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
                EXPECT_NO_THROW(s.Offer(full));
            }
        }
    }
    // Keys no class of this binary serves have stand-ins: every key is offered.
    EXPECT_EQ(logics, Config::PassiveLogicBinder::Types().size());
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
