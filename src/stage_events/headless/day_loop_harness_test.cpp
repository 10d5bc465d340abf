#include "stage_events/headless/day_loop_harness.h"

#include <gtest/gtest.h>

#include <mutex>

#include "claw_machine/items/register_bindings.h"
#include "combat/model/triggers.h"
#include "config/binding/type_binder.h"
#include "content/register_bindings.h"
#include "run/mode/ports/fake_states.h"
#include "run/register_bindings.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

// The game's bindings with a stand-in under every event name, once per process.
void RegisterOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Game::Gameplay::RegisterBindings();
        Game::ClawMachine::RegisterBindings();
        Game::Content::RegisterBindings();
        Testing::RegisterStandInStageEvents();
        Game::Config::TypeBinder::Initialize();
    });
}

class DayLoopHarnessFakeDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
    }
    // Scripted day states: the selection goes on to the event, the event sends `trigger`.
    static void InstallDays(std::optional<int32_t> executingTrigger) {
        std::unordered_map<std::string, FakeStateScript> scripts;
        scripts["SelectingStageEventState"] = FakeStateScript{
            [](BaseGameplayModeData& data) {
                data.stageEventData->currentStageEventData =
                    std::make_shared<Data>(StageEventType::NormalBattle);
            },
            [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::Executing); }};
        scripts["ExecutingStageEventState"] =
            FakeStateScript{nullptr, [executingTrigger](BaseGameplayModeData&) { return executingTrigger; }};
        InstallFakeStateSets(std::move(scripts));
    }
};

TEST_F(DayLoopHarnessFakeDaysTest, ADayThatNeverEndsIsStuckNamingItsState) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    options.stillSeconds = 5;
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Stuck) << report.ResultLine();
    EXPECT_NE(report.error.find(
                  "stuck in StageEventState > ExecutingStageEventState at stage 0, last step none: 5 s"),
              std::string::npos)
        << report.error;
    EXPECT_NE(report.error.find("last step none"), std::string::npos) << report.error;
    // The installed states are as they were.
    EXPECT_TRUE(DayLoopStateSet::Installed().presenter);
}

TEST_F(DayLoopHarnessFakeDaysTest, AScriptedLossLosesTheRunThroughTheLostBattlesRule) {
    InstallDays(Triggers::Combats::StartCombat);
    DayLoopOptions options;
    options.policy.winsBattle = [](const BaseGameplayModeData&) { return false; };
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Lose) << report.ResultLine();
    EXPECT_TRUE(report.consoleErrors.empty()) << report.consoleErrors.front();
    ASSERT_EQ(report.days.size(), 1u);
    EXPECT_EQ(report.days[0].Text(), "stage 0 NormalBattle answers [] claims [] health 0 coin 50");
}

TEST_F(DayLoopHarnessFakeDaysTest, AChapterWithoutARowFailsTheSetUpNamingTableAndId) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    options.chapter = 999;
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::SetupFailed);
    EXPECT_NE(report.error.find("no row 999 in Configuration/Campaigns/Chapter"), std::string::npos)
        << report.error;
}

TEST_F(DayLoopHarnessFakeDaysTest, AnUnreadableSnapshotFailsTheSetUp) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    options.resumeFrom = "{ not a run";
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::SetupFailed);
    EXPECT_NE(report.error.find("the saved run cannot be read"), std::string::npos) << report.error;
}

TEST(StuckWatchTest, StillTimeAndAnswersPerDay) {
    StuckWatch watch(120, 200);
    EXPECT_FALSE(watch.Observe(0, "a", 0));
    EXPECT_FALSE(watch.Observe(119.9, "a", 0));
    EXPECT_FALSE(watch.Observe(130, "b", 0));  // a change starts the wait again
    EXPECT_FALSE(watch.Observe(249.9, "b", 0));
    const auto still = watch.Observe(250, "b", 0);
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, "120 s of game time without a change");
    const auto answers = StuckWatch(120, 200).Observe(0, "a", 201);
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers, "201 answers in one day (more than 200)");
    EXPECT_FALSE(StuckWatch(120, 200).Observe(0, "a", 200));
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
