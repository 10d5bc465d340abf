/*
 * Builds two clips through the clip factories, adds them to one trace and compares the whole
 * lines, so a change in field order, number format or payload layout fails here.
 */
#include "app/headless/battle_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "run/combat_model/clips.h"
#include "run/entities/enemy_entity.h"

namespace Game::App::Headless {
namespace {

// A trace line can be checked against the rules: which stat changed, which intents were shown.
TEST(BattleTraceTest, ClipLinesNameTheChangedStatAndTheShownIntents) {
    const auto enemy = std::make_shared<EnemyEntity>();
    enemy->guid = EntityId(300000001);
    AnimationClip changeStat(AnimationClip::Type::ChangeStat);
    changeStat.data = Clips::ChangeStat(AnimationClip::ChangeType::Add, EntityId(200000001), StatType::Block,
                                        5, 3, true, true)
                          .ToData();
    AnimationClip intents(AnimationClip::Type::ShowEnemiesIntents);
    intents.data = Clips::ShowEnemiesIntents(enemy, {"102", "117"}).ToData();

    BattleTrace trace;
    trace.AddClip(1, changeStat);
    trace.AddClip(2, intents);
    ASSERT_EQ(trace.Lines().size(), 2u);
    // After "from 0" come the delay 0 and the length 1; the arguments 5 and 3 are expected as 5
    // and 8, followed by the guid.
    EXPECT_EQ(trace.Lines()[0],
              "clip 1 group 1 event None source 0 target 0 from 0 0 1 5 8 200000001 stat Block");
    // The enemy's guid is not expected in the line, only the two intent ids.
    EXPECT_EQ(trace.Lines()[1], "clip 22 group 2 event None source 0 target 0 from 0 0 0 102 117");
}

}  // namespace
}  // namespace Game::App::Headless
