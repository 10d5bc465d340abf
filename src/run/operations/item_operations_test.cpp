/*
 * Checks how items are created, cloned, classified by their trigger key, found by distance or
 * category, and given stat modifiers. The tests run on the shared rules fixture, whose item
 * records supply the ids used here. Expected guids and table order are compared exactly, so a
 * change to what the fixture creates or loads first shows up in these tests.
 */
#include <gtest/gtest.h>

#include "run/operations/item_operations.h"
#include "run/operations/testing/rules_ii_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

using Testing::RulesFixture;

class ItemOperationsTest : public RulesFixture {};

// The owner is an arbitrary id with no entity made for it here; creation only stores it.
TEST_F(ItemOperationsTest, CreatesTheItemWithItsStatsAndBoundPassives) {
    const EntityId owner(200000009);
    auto item = ItemOperations::CreateEntityFromConfigId(Id(1001), 2, owner);
    EXPECT_EQ(item->guid, EntityId(100000002));  // the player took the first id
    EXPECT_EQ(item->ownerGuid, owner);
    EXPECT_EQ(item->rank, 2);
    EXPECT_EQ(item->StatManager().GetStatValue(StatType::Attack), 1);
    // A missing stat could also read as 0, so its presence is asserted before its value.
    ASSERT_TRUE(item->StatManager().HasStat(StatType::AdditionalDamageTakenPercentage));
    EXPECT_EQ(item->StatManager().GetStatValue(StatType::AdditionalDamageTakenPercentage), 0);
    // Only the key with a logic is given, as a Passive with one stack from the item itself.
    const auto passives = item->Passives();
    ASSERT_EQ(passives.size(), 1u);
    EXPECT_EQ(passives[0]->type, PassiveType::Passive);
    EXPECT_EQ(passives[0]->logic, "item_1018");
    EXPECT_EQ(passives[0]->stackManager.CurrentStack, 1);
}

// Compares the guid counter before and after the failed call. A lookup moved behind the guid would
// still throw but would leave the counter one step further.
TEST_F(ItemOperationsTest, AMissingRecordFailsBeforeAnIdIsTaken) {
    platform::ConsoleCapture console;
    const int32_t before = GuidProvider::CurrentGuid();
    try {
        ItemOperations::CreateEntityFromConfigId(Id(4242), 0, EntityId(1));
        // Reached only if nothing was thrown, so a silent success cannot pass.
        FAIL() << "no failure";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    EXPECT_EQ(GuidProvider::CurrentGuid(), before);
    // The table's own line, once.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"Key 4242 not found in Game.Config.ItemConfig"}));
}

// Trigger times 4 and Attack 7 are set by hand after creation. They differ from a new item's
// state, with its Attack of 1, so a clone that was merely built afresh from the record would fail.
TEST_F(ItemOperationsTest, ACloneHasANewIdAndTheOldState) {
    auto old = ItemOperations::CreateEntityFromConfigId(Id(1002), 3, EntityId(200000001));
    old->temporaryData->triggerTimes->SetValue(4);
    old->StatManager().SetStat({StatType::Attack, 7, EventContext::Empty});
    auto clone = ItemOperations::CloneItem(*old);
    EXPECT_NE(clone->guid, old->guid);
    EXPECT_EQ(clone->configId, old->configId);
    EXPECT_EQ(clone->rank, 3);
    EXPECT_EQ(clone->ownerGuid, old->ownerGuid);
    EXPECT_EQ(clone->temporaryData->triggerTimes->Value(), 4);
    EXPECT_EQ(clone->StatManager().GetStatValue(StatType::Attack), 7);
}

// The cases cover three outcomes: 1001 is both usable and queueable, 1018 is only queueable
// because its key has a passive logic but no usage, and the last two are neither. No item can be
// usable without being queueable, since the second question includes the first.
TEST_F(ItemOperationsTest, UsableAndQueueableFollowTheRegistries) {
    struct Case {
        int32_t id;
        bool usable;
        bool queueable;
    };
    for (const Case& c : {Case{1001, true, true}, Case{1018, false, true}, Case{1012, false, false},
                          Case{1003, false, false}}) {
        auto item = NewItem(c.id);
        // The id is streamed so that a failure inside the loop names its case.
        EXPECT_EQ(ItemOperations::IsUsableItem(item.get()), c.usable) << c.id;
        EXPECT_EQ(ItemOperations::IsQueueableItem(item.get()), c.queueable) << c.id;
    }
    EXPECT_FALSE(ItemOperations::IsUsableItem(nullptr));
    EXPECT_FALSE(ItemOperations::IsQueueableItem(nullptr));
}

// The from item stands at (1, 1). The others are exactly 2 away, 2.01 away, and about 1.41 away at
// (0, 0), so the first and the last are found.
TEST_F(ItemOperationsTest, RangeIsInclusiveKeepsOrderAndLeavesTheFromItemOut) {
    auto from = NewItem(1012);
    from->temporaryData->position = {1, 1};
    auto sameId = ItemOperations::CloneItem(*from);
    sameId->guid = from->guid;  // another object with the from item's id
    auto at2 = NewItem(1012);
    at2->temporaryData->position = {3, 1};
    auto far = NewItem(1012);
    far->temporaryData->position = {1, 3.01f};
    auto near = NewItem(1012);
    near->temporaryData->position = {0, 0};
    // The list is in neither distance nor id order, so the expected result shows that input order
    // is kept.
    const ItemList found = ItemOperations::FindAllItemsInRange(*from, {at2, from, far, sameId, near});
    EXPECT_EQ(found, (ItemList{at2, near}));
}

// Item 1002 appears for All but not for Strength, which shows that the mask filters and does not
// merely look for a category being set.
TEST_F(ItemOperationsTest, CategoriesShareABitInTableOrder) {
    EXPECT_EQ(ItemOperations::GetItemsInCategories(Categories::All),
              (std::vector<Id>{Id(1001), Id(1002), Id(1010)}));
    EXPECT_EQ(ItemOperations::GetItemsInCategories(Categories::Strength),
              (std::vector<Id>{Id(1001), Id(1010)}));
    EXPECT_TRUE(ItemOperations::GetItemsInCategories(Categories::None).empty());
}

// The same modifier is added twice with the same key. The second attempt is refused, so only one
// clip is recorded for two calls.
TEST_F(ItemOperationsTest, AStatModifierShowsTheEffectOnlyWhenAdded) {
    auto item = NewItem(1012);
    const StatModifier modifier(2, StatModifierType::BaseAdditive, LifeTimeType::UseTime, "k");
    EXPECT_TRUE(ItemOperations::TryAddStatModifier(*run, *item, StatType::Attack, modifier, PlayerContext()));
    EXPECT_FALSE(
        ItemOperations::TryAddStatModifier(*run, *item, StatType::Attack, modifier, PlayerContext()));
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateAddItemEffect"}));
}

}  // namespace
}  // namespace Game::Gameplay::Operations
