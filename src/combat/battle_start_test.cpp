/*
 * Drives a whole run-mode state tree through the start of one battle, from preparing it to the
 * player's first turn. SetUp installs a small table set, builds a headless scene, and walks the
 * mode to its executing stage event. The test then sends triggers and steps frames until the state
 * chain or the task can be checked. Tasks progress while frames are stepped, so a send followed
 * directly by a check would see the old chain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/install_combat_states.h"
#include "combat_world/headless/headless_world_builder.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "run/combat_model/triggers.h"
#include "run/mode/testing/mode_fixture.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;
using Quendar::RandomGenerators::WeightElement;

// The run mode's own tree with this target's battle states on the headless scene; the day loop
// and the player's turn keep their scripted stand-ins.
class BattleStartTest : public Testing::ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        Config::EnemyRecord enemy;
        enemy.id = Id(10);
        enemy.stats = {{StatType::MaxHealth, 30}};
        auto enemies = std::make_shared<Config::EnemyConfig>();
        EXPECT_FALSE(enemies->SetRecords({enemy}).IsErr());
        auto waves = std::make_shared<Config::EnemyWaveConfig>();
        // Wave 1 uses just its first position, which draws from pool 7, and -1 leaves a position
        // empty. Pool 7 holds a single entry, enemy 10, so the pick does not depend on the seed.
        EXPECT_FALSE(waves->SetRecords({{1, FormationType::OneFrontTwoBack, {7, -1, -1}}}).IsErr());
        auto pools = std::make_shared<Config::EnemyPoolConfig>();
        EXPECT_FALSE(pools->SetRecords({{7, {WeightElement<Id>(Id(10), 1)}}}).IsErr());
        set->EnemyConfig = enemies;
        set->EnemyWaveConfig = waves;
        set->EnemyPoolConfig = pools;
        Config::Loader::Install(set);
        run->randomState = RandomState::WithSeed(1);
        for (auto [stat, value] :
             {std::pair{StatType::MaxHealth, 100.f}, std::pair{StatType::CurrentHealth, 100.f}})
            run->player->StatManager().SetStat({stat, value, EventContext::Empty});

        scene = Headless::HeadlessWorldBuilder().Build();
        auto init = scene->world->InitializeAsync({});
        Settle(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        log = InstallFakeStateSets();
        InstallCombatStates();
        mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, *scene->world);
        auto tree = mode->InitializeTreeAsync();
        Settle(tree);
        ASSERT_TRUE(tree.IsCompletedSuccessfully());
        // Entering is not waited for: the task is kept in the fixture and two frames are enough
        // for the trigger below to be accepted.
        entering = mode->EnterAsync(nullptr, {});
        Frames(2);
        auto executing = mode->SendTriggerAsync(Triggers::StageEvents::Executing);
        Settle(executing);
        ASSERT_EQ(Chain(), "StageEventState > ExecutingStageEventState");
    }
    void TearDown() override {
        // The mode was built with a reference to the scene's world, so it has to go first.
        mode.reset();
        scene.reset();
        ModeFixture::TearDown();
    }

    Machine& Executing() const {
        auto* stageEvents = mode->GetSubState<BaseGameplayMode::StageEventState>();
        return *stageEvents->GetSubState<FakeState<FakeSlots::ExecutingStageEventState>>();
    }
    template <class T>
    void Settle(const platform::Task<T>& task) {
        // The cap of 200 frames turns a task that hangs into a failed check, so callers must still
        // test for completion afterwards.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Frames(1);
    }

    std::unique_ptr<Headless::HeadlessWorld> scene;
    platform::Task<> entering;
};

// The executing state prepares the battle, waits for it, then starts it. The start is found on
// the executing state's own edge even though preparation has replaced it, so it has to be sent
// from the executing state: sent from above, nothing on the active chain takes it.
TEST_F(BattleStartTest, ABattleStartedFromTheExecutingStateReachesTheBattle) {
    run->combatData = std::make_shared<CombatStateData>(
        std::vector<int32_t>{1}, std::map<StatType, float>{{StatType::MaxHealth, 1}},
        platform::RandomStream(3), ItemList{}, BattleDifficulty::Normal);
    auto prepare = Executing().SendTriggerAsync(Triggers::PrepareCombat);
    Settle(prepare);
    ASSERT_TRUE(prepare.IsCompletedSuccessfully());
    const std::string preparing = "StageEventState > PrepareCombatState > SpawnWaveState";
    ASSERT_EQ(Chain(), preparing);
    // This formation puts its first position in slot 1, not slot 0.
    ASSERT_NE(run->combatData->enemyFormation.entities[1], nullptr);

    auto fromMode = mode->SendTriggerAsync(Triggers::Combats::StartCombat);
    Frames(5);
    ASSERT_TRUE(fromMode.IsCompleted());
    EXPECT_TRUE(fromMode.IsFaulted());
    // The fault is the expected answer here, so it is acknowledged once checked.
    fromMode.MarkObserved();
    EXPECT_EQ(Chain(), preparing);
    EXPECT_FALSE(scene->world->IsInCombat());

    auto fromExecuting = Executing().SendTriggerAsync(Triggers::Combats::StartCombat);
    // A fixed number of frames is stepped, and the task is later checked for not having faulted,
    // not for completion.
    Frames(20);
    EXPECT_EQ(Chain(), "StageEventState > CombatState > DroppingItemState");
    EXPECT_TRUE(scene->world->IsInCombat());
    EXPECT_EQ(run->combatData->playerTurnCount, 1);
    // The enemy record from SetUp lists no intent loop, so showing intents leaves the step at -1.
    EXPECT_EQ(run->combatData->enemyFormation.entities[1]->intentManager.CurrentLoopIndex, -1);
    EXPECT_FALSE(fromExecuting.IsFaulted());
}

}  // namespace
}  // namespace Game::Combat
