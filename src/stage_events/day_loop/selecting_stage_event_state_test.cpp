#include "stage_events/day_loop/selecting_stage_event_state.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/tasks/scheduler.h"
#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/triggers.h"
#include "stage_events/day_loop/executing_stage_event_state.h"
#include "stage_events/day_loop/pool_providers.h"
#include "stage_events/day_loop/testing/day_loop_fixture.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

using Modes::Base::SelectingStageEvent::Door::MonoRoute::SelectingStageEventState;

class DaySelector : public DayLoopFixture {
protected:
    // The current chain below the mode, by class or slot name.
    bool InState(const std::string& name) const { return Chain().find(name) != std::string::npos; }
    std::vector<float> Stored(const std::string& key) const {
        const auto& weights = run->randomState.weights;
        auto it = weights.find(key);
        return it == weights.end() ? std::vector<float>{} : it->second;
    }
};

// A drawn day on chapter 0's shipped pools: the stage advances, the choice is recorded and run,
// the group and fortune weights move (every drawn event reports a fortune type), the type weights
// keep their set-up, and each system keeps the mark of its next range.
TEST_F(DaySelector, ADrawnDayMovesGroupAndFortuneWeightsAndRunsTheEvent) {
    platform::ConsoleCapture console;
    StartDayLoop({}, {"RewardingStageEventState"});
    ASSERT_TRUE(InState("ExecutingStageEventState")) << Chain();
    EXPECT_EQ(run->stage, 3);
    ASSERT_TRUE(Loop().currentStageEventData);
    const StageEventType drawn = Loop().currentStageEventData->eventEventType;
    EXPECT_EQ(scripts.entered, std::vector<StageEventType>{drawn});
    EXPECT_FALSE(Loop().currentStageEventData->isInserted);
    EXPECT_TRUE(Loop().selectingStageEvents.empty());
    ASSERT_EQ(Loop().selectedStageEvents.size(), 1u);
    EXPECT_EQ(Loop().selectedStageEvents[0], Loop().currentStageEventData);
    EXPECT_EQ(Loop().lastStageEventTypeAppeared.at(drawn), 3);
    // Seed 7 draws a Combat day; fortune pool 1 (Normal 5, Lucky 3, Bad 2, each sharing by 1) moves
    // away from Normal.
    EXPECT_EQ(drawn, StageEventType::NormalBattle);
    EXPECT_EQ(Stored("FortuneType"), (std::vector<float>{4, 3.5f, 2.5f}));
    EXPECT_NE(Stored("EventGroup"), (std::vector<float>{5, 3.5f, 1.5f}));
    // The type pool keeps the shipped order of the registered types, initial weights unchanged.
    EXPECT_EQ(Stored("EventType"), (std::vector<float>{10, 1.5f, 2, 1, 1.5f, 1.5f, 1}));
    EXPECT_EQ(Loop().stageToChangeWeightStageEventGroup, 21);
    EXPECT_EQ(Loop().stageToChangeWeightStageEventFortune, 31);
    EXPECT_EQ(Loop().stageToChangeWeightStageEventType, 21);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Log, "Enter SelectingStageEventState"));
    EXPECT_EQ(world.RecordedStageEventView().Calls().size(), 0u);  // the stand-ins show nothing
    EXPECT_EQ(storage->texts.size(), 1u);  // only the initialising state's save: choosing saves nothing
}

TEST_F(DaySelector, AForcedEventMovesNoWeightButSetsItsLastAppearedMark) {
    platform::ConsoleCapture console;
    run->stage = 1;  // chapter 0 forces NormalBattle at stage 2
    StartDayLoop({}, {"RewardingStageEventState"});
    ASSERT_TRUE(Loop().currentStageEventData);
    EXPECT_EQ(Loop().currentStageEventData->eventEventType, StageEventType::NormalBattle);
    EXPECT_TRUE(Loop().currentStageEventData->isInserted);
    EXPECT_EQ(Loop().lastStageEventTypeAppeared.at(StageEventType::NormalBattle), 2);
    EXPECT_EQ(Stored("FortuneType"), (std::vector<float>{5, 3, 2}));
    EXPECT_EQ(Stored("EventGroup"), (std::vector<float>{5, 3.5f, 1.5f}));
    for (const auto& text : console.Texts(platform::ConsoleLevel::Log))
        EXPECT_EQ(text.find("Selected event"), std::string::npos) << text;
}

// Past the goal the choice is made, counted and kept, never run: the run is won.
TEST_F(DaySelector, TheDayPastTheGoalWinsTheRun) {
    run->stage = 60;
    StartDayLoop({}, {"RewardingStageEventState"});
    EXPECT_EQ(run->stage, 61);
    EXPECT_TRUE(dynamic_cast<BaseGameplayMode::WinState*>(mode->CurrentSubState())) << Chain();
    EXPECT_TRUE(scripts.entered.empty());
    EXPECT_FALSE(Loop().currentStageEventData);
    EXPECT_EQ(Loop().selectingStageEvents.size(), 1u);
}

// A resumed day: the reward only after a battle with a result and a reward to give; else the
// event again. Neither the entering log, the spell tick nor the weights' set-up runs.
TEST_F(DaySelector, AResumedDayGoesToItsEventOrToItsReward) {
    struct Row {
        bool battle, result, reward;
        const char* next;
    };
    const Row rows[] = {{false, false, false, "ExecutingStageEventState"},
                        {false, false, true, "ExecutingStageEventState"},
                        {true, false, true, "ExecutingStageEventState"},
                        {true, true, false, "ExecutingStageEventState"},
                        {true, true, true, "RewardingStageEventState"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.next) + (row.battle ? " battle" : "") + (row.result ? " result" : "") +
                     (row.reward ? " reward" : ""));
        NewRun();
        run->randomState = RandomState::WithSeed(7);
        run->stage = 5;
        auto day = std::make_shared<Data>(StageEventType::Campfire);
        if (row.reward) day->reward->currencies.push_back(Resource::GameCurrency(CurrencyType::Coin, 3));
        run->stageEventData->currentStageEventData = day;
        if (row.battle) {
            run->combatData = std::make_shared<CombatStateData>();
            if (row.result) run->combatData->battleResult = BattleResult(BattleResultOutcome::Win, 5);
        }
        scripts.entered.clear();
        const auto weights = run->randomState.weights;
        platform::ConsoleCapture console;
        StartDayLoop({}, {"RewardingStageEventState"});
        EXPECT_TRUE(InState(row.next)) << Chain();
        EXPECT_EQ(run->stage, 5);
        EXPECT_FALSE(console.Contains(platform::ConsoleLevel::Log, "Enter SelectingStageEventState"));
        EXPECT_EQ(run->randomState.weights, weights);
        mode.reset();
    }
}

// Days on end: every event ends its day a frame after it opens; chapter 0's forced days come at
// 58 (Merchant, which has no class here and is skipped), 59 and 60, and the day past 60 wins.
TEST_F(DaySelector, DaysFollowEachOtherUntilTheRunIsWon) {
    auto later = [](IStageEventExecuter& e) {
        [](IStageEventExecuter* executer) -> platform::Task<> {
            co_await platform::NextFrameTask();
            executer->EndDay();
        }(&e)
                                                 .Forget();
    };
    for (auto type : {StageEventType::Campfire, StageEventType::HealingLight, StageEventType::PoisonGas,
                      StageEventType::NormalBattle, StageEventType::BossBattle, StageEventType::MimicSurprise,
                      StageEventType::EliteBattle, StageEventType::ThievesGang})
        scripts.onEnter[type] = [later](IStageEventExecuter& e, const std::shared_ptr<Data>&) { later(e); };
    run->stage = 54;
    StartDayLoop({}, {"RewardingStageEventState"});
    Frames(30);
    EXPECT_TRUE(dynamic_cast<BaseGameplayMode::WinState*>(mode->CurrentSubState())) << Chain();
    EXPECT_EQ(run->stage, 61);
    ASSERT_EQ(scripts.entered.size(), 5u);  // 55, 56, 57, 59, 60
    EXPECT_EQ(scripts.entered[3], StageEventType::Campfire);
    EXPECT_EQ(scripts.entered[4], StageEventType::BossBattle);
    EXPECT_EQ(Loop().selectedStageEvents.size(), 7u);
    EXPECT_EQ(storage->texts.size(), 7u);  // the initialising state's, then one per finished day
}

TEST(DayPoolProviders, AStageBeforeTheFirstRangeTakesItAndTheLastRangeNeverEnds) {
    platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
    Config::Loader::Install(Config::Loader::BuildSet(store));
    WeightSystemByEventGroups::RandomFortuneTypePoolProvider fortunes({{5, 1}, {10, 2}});
    int32_t next = 0;
    auto pool = fortunes.GetWeightElementsByStage(0, next);
    EXPECT_EQ(next, 10);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[1].initialWeight, 3);  // pool 1's Lucky
    pool = fortunes.GetWeightElementsByStage(12, next);
    EXPECT_EQ(next, INT32_MAX);
    EXPECT_EQ(pool[1].initialWeight, 2.5f);  // pool 2's Lucky
    // A pool id without a row: the table says so and the pool is empty, which the draw refuses.
    platform::ConsoleCapture console;
    WeightSystemByEventGroups::RandomStageEventGroupPoolProvider groups({{1, 99}});
    EXPECT_TRUE(groups.GetWeightElementsByStage(3, next).empty());
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
    Config::Loader::ResetForTesting();
}

// The run keeps a copy of the weights after every change, under the stream's name, and the mark.
TEST_F(DaySelector, FortunePoolOneAfterANormalEventStoresFourThreeAndAHalfTwoAndAHalf) {
    using Modes::Base::SelectingStageEvent::Door::MonoRoute::FortuneUnstableWeightSystem;
    WeightSystemByEventGroups::RandomFortuneTypePoolProvider pools({{1, 1}, {31, 2}});
    FortuneUnstableWeightSystem fortunes(pools, *run);
    fortunes.SetupRandomEvent(3, true);
    EXPECT_EQ(Loop().stageToChangeWeightStageEventFortune, 31);
    EXPECT_EQ(Stored("FortuneType"), (std::vector<float>{5, 3, 2}));
    fortunes.ChangeWeight(FortuneType::Normal);
    EXPECT_EQ(Stored("FortuneType"), (std::vector<float>{4, 3.5f, 2.5f}));
    fortunes.ChangeWeight(FortuneType::None);  // moves nothing
    EXPECT_EQ(Stored("FortuneType"), (std::vector<float>{4, 3.5f, 2.5f}));
    // A resumed run's fortune system starts from the initial weights (its picker exists from
    // construction, so its set-up drops what was stored).
    FortuneUnstableWeightSystem resumed(pools, *run);
    resumed.SetupRandomEvent(4, false);
    EXPECT_EQ(resumed.Weights(), (std::vector<float>{5, 3, 2}));
}

TEST_F(DaySelector, OnlyTypesWithAnEventClassEnterTheTypePool) {
    WeightSystemByEventGroups::RandomStageEventTypePoolProvider types({{1, 1}});
    int32_t next = 0;
    std::vector<StageEventType> keys;
    for (const auto& e : types.GetWeightElementsByStage(1, next)) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<StageEventType>{StageEventType::NormalBattle, StageEventType::EliteBattle,
                                                 StageEventType::Campfire, StageEventType::MimicSurprise,
                                                 StageEventType::ThievesGang, StageEventType::HealingLight,
                                                 StageEventType::PoisonGas}));
}

TEST_F(DaySelector, ARunWithoutItsChapterRowFailsBuildingTheTree) {
    run->chapterId = 99;
    log = InstallFakeStateSets();
    InstallDayLoopStates();
    try {
        RogueLikeGameplayMode failing(nullptr, run, world);
        ADD_FAILURE() << "built";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Configuration/Campaigns/Chapter has no row 99"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Testing
