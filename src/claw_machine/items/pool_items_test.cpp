/*
 * Uses pool, claw, water and coin items in a simulated battle and checks the state they leave
 * behind as well as the clips and events they cause. Each case starts from a fresh situation, adds
 * items to the hand, uses one and reads the result. Rank 0 is the plain item, rank 1 the upgraded
 * one. The last test calls the usage through its key instead of Use(), because its battle has
 * already ended.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "claw_machine/items/testing/item_rows.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/combat_model/combat_state_data.h"
#include "run/item_usage.h"

namespace Game::ClawMachine::Testing {
namespace {

using Quendar::Core::TypeBinder::Binded;
using PoolItemsTest = ItemFamilyTest;

// Counts clips, not the items they carry: ten sponges falling in together count as 1.
int32_t CountKind(const Outcome& outcome, Kind kind) {
    return static_cast<int32_t>(std::count_if(outcome.clips.begin(), outcome.clips.end(),
                                              [kind](const auto& seen) { return seen.kind == kind; }));
}

int32_t CountConfig(const ItemList& items, int32_t configId) {
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [configId](const auto& item) {
        return item && item->configId.MainId() == configId;
    }));
}

// Runs the item's usage directly, outside any grab (for the paths the grab cannot reach).
void ExecuteDirectly(BattleSituation& situation, const std::shared_ptr<ItemEntity>& item) {
    EventContext context(EventType::TriggeringItem, situation.Player(), item, item);
    // The key is rebuilt from the item's main id, so it must match the KEY its class was
    // registered under; id 1039 gives "item_1039".
    Binded<IItemUsage>::Get("item_" + std::to_string(item->configId.MainId()))
        ->Execute(situation.Data(), context);
}

// The filler is converted in place, so the pointer taken before the use sees its id change from
// 1010 to 1012.
TEST_F(PoolItemsTest, WaterTurnsTheFillersIntoSpongesAndTheUpgradeAddsTen) {
    for (int32_t rank : {0, 1}) {
        SCOPED_TRACE(rank);
        Begin();
        auto filler = situation->AddItem(1010);
        const Outcome outcome = situation->Use(situation->AddItem(1002, rank));
        EXPECT_EQ(situation->Battle().clawMachineWaterLevel, 4);
        EXPECT_EQ(filler->configId.MainId(), 1012);
        EXPECT_EQ(CountKind(outcome, Kind::AddWaterToPool), 1);
        const ItemList& hand = situation->Battle().hand;
        EXPECT_EQ(CountConfig(hand, 1012), rank == 1 ? 11 : 1);
        EXPECT_EQ(CountKind(outcome, Kind::DropItemToPool), rank == 1 ? 1 : 0);
        for (const auto& item : hand) {
            if (item == filler) continue;
            // The sponges keep their record's consume type and belong to the user.
            EXPECT_EQ(item->temporaryData->consumeType, item->Config()->consumeType);
            EXPECT_EQ(item->ownerGuid, situation->Player()->guid);
            EXPECT_EQ(item->rank, 0);
        }
    }
}

TEST_F(PoolItemsTest, NewItemsAreSingleBattleRankZeroAndFallInOneDrop) {
    struct Row {
        int32_t item, rank, config, count;
    };
    // Upgrading 1039 raises the count from three to five of the same config, while upgrading 1069
    // keeps four and changes the config from 1063 to 1066.
    for (const Row& row :
         std::vector<Row>{{1039, 0, 1026, 3}, {1039, 1, 1026, 5}, {1069, 0, 1063, 4}, {1069, 1, 1066, 4}}) {
        SCOPED_TRACE(std::to_string(row.item) + " r" + std::to_string(row.rank));
        Begin();
        const Outcome outcome = situation->Use(situation->AddItem(row.item, row.rank));
        const ItemList& hand = situation->Battle().hand;
        // The used item has left the hand, so the size is exactly the number of new ones.
        ASSERT_EQ(static_cast<int32_t>(hand.size()), row.count);
        for (const auto& item : hand) {
            EXPECT_EQ(item->configId.MainId(), row.config);
            EXPECT_EQ(item->rank, 0);
            EXPECT_EQ(item->ownerGuid, situation->Player()->guid);
            EXPECT_EQ(item->temporaryData->consumeType, ItemEntityConsumeType::Battle);
        }
        EXPECT_EQ(CountKind(outcome, Kind::DropItemToPool), 1);
    }
}

// Rank 0 makes up to three copies, rank 1 up to five. Solid items go first, the used 1119 counting
// as one of them, and fluffy ones take the places left over. With 1119, one 1020 and five 1012 at
// rank 0, both solid items are copied and one 1012 fills the third place. No item is copied twice
// to fill up, so a lone 1119 yields a single copy.
TEST_F(PoolItemsTest, CopiesTakeSolidItemsFirstAndFillWithFluffyOnes) {
    struct Row {
        std::string name;
        int32_t solidOthers;  // besides 1119 itself
        int32_t fluffy;
        int32_t rank;
        int32_t solidCopies, fluffyCopies;
    };
    const std::vector<Row> rows = {
        {"two solid, five fluffy", 1, 5, 0, 2, 1}, {"four solid", 3, 5, 0, 3, 0},
        {"exactly three solid", 2, 5, 0, 3, 0},    {"upgraded, two solid", 1, 5, 1, 2, 3},
        {"only itself, no fluffy", 0, 0, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Begin();
        auto copier = situation->AddItem(1119, row.rank);
        std::vector<std::shared_ptr<ItemEntity>> solid{copier};
        for (int32_t i = 0; i < row.solidOthers; ++i) solid.push_back(situation->AddItem(1020, 1));
        for (int32_t i = 0; i < row.fluffy; ++i) situation->AddItem(1012);
        const size_t before = situation->Battle().hand.size();
        const Outcome outcome = situation->Use(copier);
        const ItemList& hand = situation->Battle().hand;
        // The used 1119 left the pool as consumed; the copies came in.
        ASSERT_EQ(hand.size(), before - 1 + static_cast<size_t>(row.solidCopies + row.fluffyCopies));
        // New items are appended and the used one is gone, so the copies start at index before -
        // 1. In the first row before is 7 and the hand ends at 9, leaving indices 6 to 8. The size
        // check has to stop the test first, or this offset could pass the end.
        const ItemList copies(hand.begin() + static_cast<std::ptrdiff_t>(before - 1), hand.end());
        int32_t fluffy = 0;
        for (const auto& copy : copies) {
            EXPECT_EQ(copy->temporaryData->consumeType, ItemEntityConsumeType::Battle);
            EXPECT_EQ(copy->ownerGuid, situation->Player()->guid);
            fluffy += copy->configId.MainId() == 1012;
            if (copy->configId.MainId() == 1020) {
                EXPECT_EQ(copy->rank, 1);
            }
        }
        EXPECT_EQ(fluffy, row.fluffyCopies);
        // Which solid items are picked is left open: with four of them and three places, either
        // 1119 or a 1020 may be left out.
        EXPECT_EQ(CountConfig(copies, 1119) + CountConfig(copies, 1020), row.solidCopies);
        EXPECT_EQ(CountKind(outcome, Kind::DropItemToPool), 1);
    }
    // A copy keeps the rank, owner and passives of the item it copies.
    Begin();
    auto copier = situation->AddItem(1119);
    auto original = situation->AddItem(1020, 1);
    situation->Grant(original, PassiveType::ItemEffect, 510, 1, "test");
    situation->Use(copier);
    std::shared_ptr<ItemEntity> copy;
    // The original stays in the hand beside its copy, so the two are told apart by pointer, not by
    // id.
    for (const auto& item : situation->Battle().hand)
        if (item != original && item->configId.MainId() == 1020) copy = item;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->rank, 1);
    EXPECT_EQ(copy->PassiveManager().GetPassiveStack(510), 1);
}

// A draw of 0 grants the second claw, but only at rank 1. Rank 0 draws as well and ignores the
// result, so the random sequence advances by one either way. For 1023 at rank 1, draw 0 queues {1,
// 1} and draw 1 just {1}.
TEST_F(PoolItemsTest, ClawsJoinTheQueueAndAnUpgradeMayAddASecond) {
    struct Row {
        int32_t item, rank;
        std::vector<int32_t> script;
        std::deque<int32_t> claws;
    };
    const std::vector<Row> rows = {
        {1023, 0, {0}, {1}},    {1023, 1, {0}, {1, 1}}, {1023, 1, {1}, {1}}, {1023, 0, {1}, {1}},
        {1065, 1, {0}, {2, 2}}, {1105, 1, {0}, {3, 3}}, {1105, 0, {0}, {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.item) + " r" + std::to_string(row.rank) + " draw " +
                     std::to_string(row.script[0]));
        Begin();
        // Scripted after Begin(), which replaces the situation and with it the random source.
        situation->Random().ints.assign(row.script.begin(), row.script.end());
        const int before = situation->Random().counters->intDraws;
        const Outcome outcome = situation->Use(situation->AddItem(row.item, row.rank));
        EXPECT_EQ(situation->Player()->ClawManager().ClawIndices, row.claws);
        EXPECT_EQ(situation->Random().counters->intDraws - before, 1);
        EXPECT_EQ(situation->Random().counters->lastIntMin, 0);
        EXPECT_EQ(situation->Random().counters->lastIntMax, 2);
        EXPECT_EQ(CountKind(outcome, Kind::PushGrabberTokens), static_cast<int32_t>(row.claws.size()));
    }
}

TEST_F(PoolItemsTest, WaterTypeIsWrittenAndShownEachUse) {
    const std::vector<std::pair<int32_t, WaterType>> rows = {{1005, WaterType::Toxic},
                                                             {1006, WaterType::Hot},
                                                             {1007, WaterType::Charged},
                                                             {1008, WaterType::Chill}};
    for (const auto& [id, type] : rows) {
        SCOPED_TRACE(id);
        Begin();
        const Outcome outcome = situation->Use(situation->AddItem(id));
        EXPECT_EQ(situation->Battle().waterType, type);
        EXPECT_EQ(CountKind(outcome, Kind::ChangePoolWaterType), 1);
        // Setting the type leaves the level alone; it stays at its starting 0.
        EXPECT_EQ(situation->Battle().clawMachineWaterLevel, 0);
    }
    // Using the same type twice still shows two clips, though the second use leaves the type at
    // Hot.
    Begin();
    auto first = situation->AddItem(1006);
    auto second = situation->AddItem(1006);
    const Outcome a = situation->Use(first);
    const Outcome b = situation->Use(second);
    EXPECT_EQ(CountKind(a, Kind::ChangePoolWaterType) + CountKind(b, Kind::ChangePoolWaterType), 2);
    EXPECT_EQ(situation->Battle().waterType, WaterType::Hot);
}

TEST_F(PoolItemsTest, ACoinIsOneCurrencyChange) {
    const Outcome outcome = situation->Use(situation->AddItem(1009));
    EXPECT_EQ(CountKind(outcome, Kind::UpdateCurrency), 1);
    int32_t changes = 0;
    for (const auto& event : outcome.events)
        if (event.EventType == EventType::CurrencyChanged) {
            ++changes;
            EXPECT_EQ(event.CurrencyChanged.CurrencyType, CurrencyType::Coin);
            EXPECT_EQ(event.CurrencyChanged.Amount, 1);
        }
    EXPECT_EQ(changes, 1);
}

TEST_F(PoolItemsTest, WithoutABattleTheBattleItemsDoNothing) {
    for (int32_t id : {1002, 1039, 1069, 1119, 1005, 1006, 1007, 1008}) {
        SCOPED_TRACE(id);
        Begin();
        // The item is added while the battle still exists and the battle ends afterwards, so the
        // usage runs with a real item but no battle to act on.
        auto item = situation->AddItem(id);
        situation->EndBattle();
        EXPECT_NO_THROW(ExecuteDirectly(*situation, item));
        EXPECT_TRUE(situation->Data().triggerScope->current().animationClips.empty());
        situation->Data().triggerScope->Reset();
    }
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
