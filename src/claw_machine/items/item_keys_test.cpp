/*
 * Checks item logic keys against the binder registries and then runs the logic found there. The
 * first two tests work on the tables: shipped keys must resolve, listed keys must lead to the
 * expected classes, and bad keys must be reported. The others play items through the fixture's
 * `situation`, covering removal from the pool, a missing source or battle, and ranks above one.
 * The last two call Begin() between their cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "claw_machine/items/attack_items.h"
#include "claw_machine/items/block_heal_items.h"
#include "claw_machine/items/grant_items.h"
#include "claw_machine/items/item_key_check.h"
#include "claw_machine/items/item_passives.h"
#include "claw_machine/items/pool_items.h"
#include "claw_machine/items/testing/item_rows.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/item_config.h"
#include "run/combat_model/combat_state_data.h"
#include "run/operations/claw_machine_operations.h"

namespace Game::ClawMachine::Testing {
namespace {

using Quendar::Core::TypeBinder::Binded;
using ItemKeysTest = ItemFamilyTest;

// std::type_info cannot be copied, so the row holds its address, which stays valid because
// type_info objects live until the program ends.
struct KeyRow {
    std::string_view key;
    const std::type_info* type;
};

template <class T>
KeyRow Of() {
    // Key and type come from the same class, so a row cannot pair one class with another's key.
    return {T::KEY, &typeid(T)};
}

TEST_F(ItemKeysTest, EveryKeyServesItsClassAndEveryShippedRowResolves) {
    const std::vector<KeyRow> usages = {
        Of<Item_1001>(), Of<Item_1002>(), Of<Item_1003>(), Of<Item_1004>(), Of<Item_1005>(), Of<Item_1006>(),
        Of<Item_1007>(), Of<Item_1008>(), Of<Item_1009>(), Of<Item_1012>(), Of<Item_1013>(), Of<Item_1014>(),
        Of<Item_1016>(), Of<Item_1019>(), Of<Item_1022>(), Of<Item_1023>(), Of<Item_1024>(), Of<Item_1028>(),
        Of<Item_1029>(), Of<Item_1030>(), Of<Item_1031>(), Of<Item_1033>(), Of<Item_1039>(), Of<Item_1040>(),
        Of<Item_1044>(), Of<Item_1045>(), Of<Item_1049>(), Of<Item_1050>(), Of<Item_1054>(), Of<Item_1062>(),
        Of<Item_1064>(), Of<Item_1065>(), Of<Item_1069>(), Of<Item_1070>(), Of<Item_1071>(), Of<Item_1072>(),
        Of<Item_1080>(), Of<Item_1084>(), Of<Item_1086>(), Of<Item_1089>(), Of<Item_1093>(), Of<Item_1094>(),
        Of<Item_1095>(), Of<Item_1103>(), Of<Item_1104>(), Of<Item_1105>(), Of<Item_1106>(), Of<Item_1107>(),
        Of<Item_1109>(), Of<Item_1110>(), Of<Item_1111>(), Of<Item_1115>(), Of<Item_1117>(), Of<Item_1119>(),
        Of<Item_1120>(), Of<Item_1122>(),
    };
    // These 56 classes are fewer than the 94 distinct usage keys counted below. A key outside this
    // list is checked here for being registered, not for the class behind it.
    ASSERT_EQ(usages.size(), 56u);
    for (const auto& row : usages) {
        SCOPED_TRACE(std::string(row.key));
        const auto usage = Binded<IItemUsage>::Get(row.key);
        ASSERT_TRUE(usage);
        // typeid needs the object itself to report its dynamic class; given the pointer, it would
        // name the pointer type.
        const auto& held = *usage;
        EXPECT_EQ(typeid(held), *row.type);
    }
    const std::vector<KeyRow> passives = {Of<Item_1018>(), Of<Item_1059>(), Of<Item_1090>(), Of<Item_1121>(),
                                          Of<Item_1035>(), Of<Item_1060>(), Of<Item_1073>()};
    for (const auto& row : passives) {
        SCOPED_TRACE(std::string(row.key));
        const auto logic = Binded<IPassiveLogic>::Get(row.key);
        ASSERT_TRUE(logic);
        const auto& held = *logic;
        EXPECT_EQ(typeid(held), *row.type);
    }
    // Two lookups give the same pointer, so the items with that key share one logic object. State
    // that belongs to one item must therefore sit on the item, as the aura list does.
    EXPECT_EQ(Binded<IPassiveLogic>::Get("item_aura_1035"), Binded<IPassiveLogic>::Get("item_aura_1035"));

    // Every shipped key resolves; 94 usage keys in all, and only the fillers name no logic.
    const auto items = Config::Loader::ItemConfig();
    ASSERT_TRUE(items);
    EXPECT_TRUE(CheckItemKeys(*items).empty()) << ::testing::PrintToString(CheckItemKeys(*items));
    std::set<std::string> usageKeys;
    std::vector<int32_t> inert;
    for (const auto& [id, record] : items->Records()) {
        if (!record.triggerAction.empty()) usageKeys.insert(record.triggerAction);
        if (record.triggerAction.empty() && record.passives.empty()) inert.push_back(id.MainId());
    }
    EXPECT_EQ(usageKeys.size(), 94u);
    EXPECT_EQ(inert, (std::vector<int32_t>{1010, 1017}));
}

TEST_F(ItemKeysTest, AnUnregisteredKeyIsNamedWithItsRowAndCell) {
    BattleSituation::ReplaceTable<Config::ItemConfig>(
        "id,classTypes,categories,material,rarity,triggerAction,triggerVisualAction,passives,consumeType,"
        "tags,"
        "maxRank\n"
        "1020,General,Starter,Iron,Common,item_9999,item_visual_poke,,None,Attack,1\n"
        "1018,Neutral;Enemy,,Iron,Common,,item_visual_default,item_1018;item_aura_9,None,Enemy,0\n",
        [](Config::TableSet& set, std::shared_ptr<const Config::ItemConfig> table) {
            set.ItemConfig = table;
        });
    const auto faults = CheckItemKeys(*Config::Loader::ItemConfig());
    // Three keys are written but two are faulty: item_1018 is registered, and the empty cells are
    // skipped. The text puts row 1020 first, yet 1018 must be reported first.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    // In row order.
    EXPECT_NE(faults[0].find("row 1018"), std::string::npos);
    EXPECT_NE(faults[0].find("passives"), std::string::npos);
    EXPECT_NE(faults[0].find("item_aura_9"), std::string::npos);
    EXPECT_NE(faults[1].find("row 1020"), std::string::npos);
    EXPECT_NE(faults[1].find("triggerAction"), std::string::npos);
    EXPECT_NE(faults[1].find("item_9999"), std::string::npos);
}

TEST_F(ItemKeysTest, AGrabbedBombLandsOnNoPile) {
    auto bomb = situation->AddItem(1018);
    auto& deck = *situation->Battle().deck;
    // Sizes are compared with those from before the removal, so the deck need not start empty.
    // Both removals below pass the same flags; the different outcome comes from the item.
    const auto discarded = deck.DiscardPile().size();
    const auto consumed = deck.ConsumedPile().size();
    Gameplay::Operations::ClawMachineOperations::RemoveItemFromPool(situation->Data(), bomb, true, false);
    EXPECT_EQ(deck.DiscardPile().size(), discarded);
    EXPECT_EQ(deck.ConsumedPile().size(), consumed);
    // An enemy-only item of the pool goes back to the deck.
    auto other = situation->AddItem(1011);
    Gameplay::Operations::ClawMachineOperations::RemoveItemFromPool(situation->Data(), other, true, false);
    EXPECT_EQ(deck.DiscardPile().size(), discarded + 1);
}

TEST_F(ItemKeysTest, NoSourceDoesNothingAndNoBattleNeverFails) {
    const auto items = Config::Loader::ItemConfig();
    ASSERT_TRUE(items);
    for (bool battle : {true, false}) {
        for (const auto& [id, record] : items->Records()) {
            if (record.triggerAction.empty()) continue;
            SCOPED_TRACE(record.triggerAction + (battle ? " without source" : " without battle"));
            Begin();
            auto item = situation->AddItem(id.MainId());
            // The player is looked up before EndBattle() below, so in the second pass the context
            // still names a source and the battle is what is missing.
            EventContext context(EventType::TriggeringItem, battle ? nullptr : situation->Player(), item,
                                 item);
            if (!battle) situation->EndBattle();
            EXPECT_NO_THROW(
                Binded<IItemUsage>::Get(record.triggerAction)->Execute(situation->Data(), context));
            if (battle) {
                // An empty clip list shows that the usage queued nothing to play. Without a
                // battle, the test asks only that nothing is thrown.
                EXPECT_TRUE(situation->Data().triggerScope->current().animationClips.empty());
            }
            situation->Data().triggerScope->Reset();
        }
    }
}

TEST_F(ItemKeysTest, RanksAboveOneActAsUpgraded) {
    // AddItem takes the rank second. Ranks 2 and 3 have no tuning of their own, so these cases
    // expect the rank 1 results.
    situation->Use(situation->AddItem(1004, 2));
    EXPECT_EQ(situation->Player()->PassiveManager().GetPassiveStack(208), 5);

    Begin();
    situation->Random().ints = {0};
    situation->Use(situation->AddItem(1023, 3));
    EXPECT_EQ(situation->Player()->ClawManager().ClawIndices.size(), 2u);

    Begin();
    situation->Use(situation->AddItem(1002, 2));
    EXPECT_EQ(situation->Battle().hand.size(), 10u);

    Begin();
    auto aura = situation->AddItem(1060, 2, {0, 0});
    situation->AddItem(1020, 0, {1, 0});  // iron: not covered when upgraded
    situation->Offer(EventContext(EventType::StartingTurn, situation->Player(), nullptr));
    // at() throws if the key is missing, and the aura creates its list on its first run, so an
    // empty list means it ran and turned the iron item down.
    EXPECT_TRUE(aura->temporaryData->auraAppliedItems.at("item_aura_1060")->empty());
}

}  // namespace
}  // namespace Game::ClawMachine::Testing
