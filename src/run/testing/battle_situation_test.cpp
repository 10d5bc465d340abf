/*
 * Checks the battle fixture itself: that grants land without a logic class, that the spy sees
 * offered events, that a replaced table stays apart from the shipped set, and that stepping moves
 * time by a fixed amount. Each test builds its own BattleSituation, since the registries behind it
 * are process-wide.
 */
#include "run/testing/battle_situation.h"

#include <gtest/gtest.h>

#include "config/tables/battle/item_config.h"
#include "platform/frame_loop.h"
#include "run/operations/passive_operations.h"

namespace Game::Testing {
namespace {

TEST(BattleSituation, AGrantOfAnUnservedKeyLandsAndItsRemovalIsCounted) {
    BattleSituation situation;
    auto enemy = situation.AddEnemy(0);
    const Outcome outcome = situation.Grant(enemy, PassiveType::Debuff, 301, 2, "item_1091");
    EXPECT_EQ(enemy->PassiveManager().GetPassiveStack(301), 2);
    EXPECT_EQ(BattleSituation::GrantsOn(*enemy, PassiveType::Debuff, 301),
              (std::vector<BattleSituation::GrantedStack>{{2, "item_1091"}}));
    // Its add-passive clip and the trail-less grant (no item in the context).
    EXPECT_EQ(outcome.Kinds(), std::vector<AnimationClip::Type>{AnimationClip::Type::ChangePassive});
    EXPECT_EQ(outcome.EventTypes(), std::vector<EventType>{EventType::PassiveAdded});

    // The grant named only type and id; the logic key looked up for them is debuff_301. The
    // item_1091 above is the request key, which marks the stack and selects no logic.
    auto standIn = situation.StandIn("debuff_301");
    ASSERT_TRUE(standIn);
    EventContext removal(EventType::None, situation.Player(), enemy);
    Gameplay::Operations::PassiveOperations::Remove(situation.Data(), PassiveType::Debuff, 301, 2, removal);
    // Two stacks go in one Remove call, so the count is 1 and not 2.
    EXPECT_EQ(standIn->removes, 1);
    EXPECT_EQ(enemy->PassiveManager().GetPassiveStack(301), 0);
}

// The enemy is the source and the player the target; the list must hold exactly one event, so a
// second offer to the spy would fail.
TEST(BattleSituation, AnOfferReachesThePlayersSpyOnce) {
    BattleSituation situation;
    auto enemy = situation.AddEnemy(2);
    const Outcome outcome =
        situation.Offer(EventContext(EventType::StartingCombat, enemy, situation.Player()));
    EXPECT_EQ(outcome.EventTypes(), std::vector<EventType>{EventType::StartingCombat});
}

TEST(BattleSituation, ReplaceTableSwapsOneTableOfACopy) {
    BattleSituation situation;
    const auto shipped = Config::Loader::Current();
    BattleSituation::ReplaceTable<Config::ItemConfig>(
        "id,classTypes,categories,material,rarity,triggerAction,triggerVisualAction,passives,consumeType,"
        "tags,"
        "maxRank\n1020,General,Starter,Iron,Common,item_1067,item_visual_poke,,Battle,Attack,1\n",
        [](Config::TableSet& set, std::shared_ptr<const Config::ItemConfig> table) {
            set.ItemConfig = table;
        });
    const auto items = Config::Loader::ItemConfig();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Records().size(), 1u);
    EXPECT_EQ((*items)[Id(1020)]->triggerAction, "item_1067");
    // Compares pointers: the copied set shares the tables that were not replaced.
    EXPECT_EQ(Config::Loader::EnemyConfig(), shipped->EnemyConfig);
    // The shipped set itself is untouched.
    EXPECT_GT(BattleSituation::ShippedTables()->ItemConfig->Records().size(), 1u);
}

TEST(BattleSituation, StepRunsTheFrameLoopAtAFixedDelta) {
    BattleSituation situation;
    // The main loop outlives each test, so only the difference counts: 30 frames of 1/60 second
    // make 0.5, with a tolerance for rounding in the sum.
    const double before = platform::FrameLoop::Main().Time();
    situation.Step(30);
    EXPECT_NEAR(platform::FrameLoop::Main().Time() - before, 0.5, 1e-9);
}

}  // namespace
}  // namespace Game::Testing
