/*
 * Pins down rules that the attack items share, whatever their own effect. Most tests run on
 * `situation` from the ItemFamilyTest fixture: they add an item, use it, and read clips, events
 * and console texts from the returned Outcome. Two tests instead call Execute directly on the
 * usage object that Binded holds for a key, so they build the EventContext and reset the trigger
 * scope themselves. Tests with several cases call Begin() before each further one. Some expected
 * numbers follow from the tables in item_data.h, so retuning an item there can change results
 * here.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "claw_machine/items/attack_items.h"
#include "claw_machine/items/attack_side_effect_items.h"
#include "claw_machine/items/testing/item_rows.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/item_config.h"

namespace Game::ClawMachine::Testing {
namespace {

using Quendar::Core::TypeBinder::Binded;
using ContractTest = ItemFamilyTest;

void SetStat(Entity& entity, StatType stat, float value) {
    entity.StatManager().SetStat({stat, value, EventContext()});
}

// Ties three things together for each id: the key, the class bound to it and the config row whose
// triggerAction names it. For 1020 the key must be "item_1020", the bound object an Item_1020 and
// the row's action the same string. A new item needs an entry in the table and a higher expected
// count.
TEST_F(ContractTest, EveryKeyServesItsClassAndTheShippedRowsNameThem) {
    struct Row {
        std::string_view key;
        int32_t id;
        const std::type_info* type;
    };
    const std::vector<Row> rows = {
        {Item_1011::KEY, 1011, &typeid(Item_1011)}, {Item_1020::KEY, 1020, &typeid(Item_1020)},
        {Item_1021::KEY, 1021, &typeid(Item_1021)}, {Item_1025::KEY, 1025, &typeid(Item_1025)},
        {Item_1026::KEY, 1026, &typeid(Item_1026)}, {Item_1027::KEY, 1027, &typeid(Item_1027)},
        {Item_1032::KEY, 1032, &typeid(Item_1032)}, {Item_1034::KEY, 1034, &typeid(Item_1034)},
        {Item_1036::KEY, 1036, &typeid(Item_1036)}, {Item_1037::KEY, 1037, &typeid(Item_1037)},
        {Item_1038::KEY, 1038, &typeid(Item_1038)}, {Item_1041::KEY, 1041, &typeid(Item_1041)},
        {Item_1042::KEY, 1042, &typeid(Item_1042)}, {Item_1043::KEY, 1043, &typeid(Item_1043)},
        {Item_1046::KEY, 1046, &typeid(Item_1046)}, {Item_1047::KEY, 1047, &typeid(Item_1047)},
        {Item_1048::KEY, 1048, &typeid(Item_1048)}, {Item_1051::KEY, 1051, &typeid(Item_1051)},
        {Item_1052::KEY, 1052, &typeid(Item_1052)}, {Item_1053::KEY, 1053, &typeid(Item_1053)},
        {Item_1055::KEY, 1055, &typeid(Item_1055)}, {Item_1056::KEY, 1056, &typeid(Item_1056)},
        {Item_1057::KEY, 1057, &typeid(Item_1057)}, {Item_1058::KEY, 1058, &typeid(Item_1058)},
        {Item_1059::KEY, 1059, &typeid(Item_1059)}, {Item_1061::KEY, 1061, &typeid(Item_1061)},
        {Item_1063::KEY, 1063, &typeid(Item_1063)}, {Item_1066::KEY, 1066, &typeid(Item_1066)},
        {Item_1067::KEY, 1067, &typeid(Item_1067)}, {Item_1068::KEY, 1068, &typeid(Item_1068)},
        {Item_1083::KEY, 1083, &typeid(Item_1083)}, {Item_1090::KEY, 1090, &typeid(Item_1090)},
        {Item_1091::KEY, 1091, &typeid(Item_1091)}, {Item_1092::KEY, 1092, &typeid(Item_1092)},
        {Item_1108::KEY, 1108, &typeid(Item_1108)}, {Item_1116::KEY, 1116, &typeid(Item_1116)},
        {Item_1118::KEY, 1118, &typeid(Item_1118)}, {Item_1121::KEY, 1121, &typeid(Item_1121)},
    };
    ASSERT_EQ(rows.size(), 38u);
    const auto items = Config::Loader::ItemConfig();
    ASSERT_TRUE(items);
    // The ASSERT checks inside the loop guard the dereferences after them. A failed one leaves the
    // whole test, so later rows stay unchecked until it passes.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_EQ(row.key, "item_" + std::to_string(row.id));
        const auto usage = Binded<IItemUsage>::Get(row.key);
        ASSERT_TRUE(usage);
        // typeid gives the dynamic type only for an object of a polymorphic class, so the
        // comparison goes through the object and not through the pointer that holds it.
        const auto& held = *usage;
        EXPECT_EQ(typeid(held), *row.type);
        // One object per key.
        EXPECT_EQ(Binded<IItemUsage>::Get(row.key), usage);
        const Config::ItemRecord* record = (*items)[Id(row.id)];
        ASSERT_TRUE(record);
        EXPECT_EQ(record->triggerAction, row.key);
    }
}

TEST_F(ContractTest, EachTriggerSearchesItsTargetsAgain) {
    // At 5 health the first enemy cannot outlast a base hit: index 0 of Item1020 gives 0.8, which
    // is strength 8 at the factor of 10 seen in the rank test. The second trigger must therefore
    // move on to slot 2 and not strike slot 0 again.
    SetStat(*enemies[0], StatType::CurrentHealth, 5);
    auto item = situation->AddItem(1020);
    item->temporaryData->triggerTimes->SetValue(2);
    const Outcome outcome = situation->Use(item);
    const auto hits = HitsOf(outcome);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].slot, 0);
    EXPECT_EQ(hits[1].slot, 2);
    int32_t triggering = 0, triggered = 0;
    for (EventType type : outcome.EventTypes()) {
        // Adds the bool as 0 or 1, so both sums count events. Two triggers must each open and
        // close with their own event.
        triggering += type == EventType::TriggeringItem;
        triggered += type == EventType::ItemTriggered;
    }
    EXPECT_EQ(triggering, 2);
    EXPECT_EQ(triggered, 2);
}

TEST_F(ContractTest, WithoutAnEnemyAnAttackAddsNothingToTheUse) {
    // Empties the enemy slots 0, 2 and 4 before the item is used. The use must still run to its
    // end and take the item from the pool, with no attack clip in between.
    for (int32_t slot : {0, 2, 4}) situation->Battle().enemyFormation.Set(slot, nullptr);
    const Outcome outcome = situation->Use(situation->AddItem(1067));
    EXPECT_EQ(outcome.Kinds(), (std::vector<Kind>{Kind::UseItem, Kind::RemoveItemFromPool}));
    EXPECT_EQ(outcome.EventTypes(), (std::vector<EventType>{EventType::UsingItem, EventType::TriggeringItem,
                                                            EventType::ItemTriggered, EventType::ItemUsed}));
}

TEST_F(ContractTest, HitsOnSeveralTargetsPlayTogether) {
    const Outcome outcome = situation->Use(situation->AddItem(1067));
    std::vector<std::pair<Kind, AnimationClip::QueueMode>> hits;
    for (const auto& seen : outcome.clips)
        if (seen.kind == Kind::BeforeAttack || seen.kind == Kind::Attack)
            hits.push_back({seen.kind, seen.mode});
    using M = AnimationClip::QueueMode;
    // Three targets give three pairs of clips. Only the first pair is appended to the queue and
    // the other two join it; an Append in a later pair would play the hits one after another.
    EXPECT_EQ(hits, (std::vector<std::pair<Kind, M>>{{Kind::BeforeAttack, M::Append},
                                                     {Kind::Attack, M::Append},
                                                     {Kind::BeforeAttack, M::Join},
                                                     {Kind::Attack, M::Join},
                                                     {Kind::BeforeAttack, M::Join},
                                                     {Kind::Attack, M::Join}}));
    // The use's own trigger carries no hit.
    for (const auto& event : outcome.events)
        if (event.EventType == EventType::ItemTriggered) {
            EXPECT_FALSE(event.Damage);
        }
}

TEST_F(ContractTest, TheUsageContextIsOnlyRead) {
    for (int32_t id : {1020, 1027, 1042, 1048, 1116}) {
        SCOPED_TRACE(id);
        Begin();
        auto item = situation->AddItem(id);
        EventContext context(EventType::TriggeringItem, situation->Player(), item, item);
        // A copy taken before the call, so that a write by Execute to any compared field shows up
        // as a difference afterwards.
        const EventContext before = context;
        Binded<IItemUsage>::Get("item_" + std::to_string(id))->Execute(situation->Data(), context);
        EXPECT_EQ(context, before);
        // Execute ran outside situation->Use, so what it recorded is cleared by hand before the
        // next id.
        situation->Data().triggerScope->Reset();
    }
}

TEST_F(ContractTest, ARankAboveOneActsAsUpgradedWithOneErrorLine) {
    auto item = situation->AddItem(1020, 2);
    const Outcome outcome = situation->Use(item);
    const auto hits = HitsOf(outcome);
    ASSERT_EQ(hits.size(), 1u);
    // The upgraded entry of Item1020 is 1.2, and 1.2 x 10 = 12. The base entry would give 8, so
    // this tells a clamped rank from one that fell back to base.
    EXPECT_NEAR(hits[0].strength, 12, 1e-5);
    const auto errors = outcome.Texts(platform::ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1020"), std::string::npos);
    EXPECT_NE(errors[0].find("2"), std::string::npos);

    // An item of several steps reads its rank once per use.
    Begin();
    const Outcome steps = situation->Use(situation->AddItem(1055, 2));
    EXPECT_EQ(steps.Texts(platform::ConsoleLevel::Error).size(), 1u);
    // Matches GetPassiveStack2At(1) of Item1055, which is 8; the base entry is 6.
    EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(202), 8);

    // The rank tests go through the same clamp: 1061 adds up Block at rank 2 as at rank 1.
    Begin();
    // The 4 Block on this enemy is the only Block set up here, and it is the strength expected
    // below.
    situation->AddEnemy(0, {.currentHealth = 1000, .maxHealth = 1000, .block = 4}, Tier::Tier1, true);
    const auto blockHits = HitsOf(situation->Use(situation->AddItem(1061, 2)));
    ASSERT_EQ(blockHits.size(), 1u);
    EXPECT_NEAR(blockHits[0].strength, 4, 1e-5);
}

TEST_F(ContractTest, NoSourceDoesNothingAndNoBattleHitsNoEnemy) {
    const std::vector<int32_t> ids = {1011, 1020, 1021, 1032, 1034, 1036, 1038, 1042, 1046,
                                      1051, 1052, 1053, 1055, 1056, 1061, 1116, 1118};
    // The flag picks which half is taken away: true keeps the battle but passes a null source,
    // false keeps the player as source but ends the battle.
    for (bool battle : {true, false}) {
        for (int32_t id : ids) {
            SCOPED_TRACE(std::to_string(id) + (battle ? " without source" : " without battle"));
            Begin();
            auto item = situation->AddItem(id);
            EventContext context(EventType::TriggeringItem, battle ? nullptr : situation->Player(), item,
                                 item);
            // Comes after the context is built, so the context still carries the player when
            // Execute runs.
            if (!battle) situation->EndBattle();
            EXPECT_NO_THROW(
                Binded<IItemUsage>::Get("item_" + std::to_string(id))->Execute(situation->Data(), context));
            // Without a battle only the user can still be found (self-harm, Block).
            for (const auto& clip : situation->Data().triggerScope->current().animationClips) {
                // Fails for any clip in the pass without a source, since nothing at all may happen
                // there.
                EXPECT_FALSE(battle) << "a clip without a source";
                if (clip->eventContext.Damage && clip->eventContext.Damage->Receiver) {
                    EXPECT_EQ(clip->eventContext.Damage->Receiver->type, EntityType::Player);
                }
            }
            situation->Data().triggerScope->Reset();
        }
    }
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
