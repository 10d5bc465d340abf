// Whole runs of chapter 0 (the shipped tables) on the game's day states, with a stand-in under
// every event name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "combat/install_combat_states.h"
#include "core/json/json_convert_data.h"
#include "platform/json/record_json.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/headless/testing/stand_in_bindings.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

class DayLoopRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::RegisterStandInBindingsOnce();
        Game::Combat::InstallCombatStates();
        InstallDayLoopStates();
        // `LoadTables` answers with an error text, empty on success. A fatal failure here makes
        // GoogleTest skip the test body, so no run is played without its tables.
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
    }

    // The report as failure text: the result, the days up to the end and the console errors,
    // enough to see where a run went wrong.
    static std::string Lines(const DayLoopReport& report) {
        std::string text = report.ResultLine() + "\n" + report.DaysText();
        for (const auto& error : report.consoleErrors) text += "error: " + error + "\n";
        return text;
    }
};

TEST_F(DayLoopRunsTest, ChapterZeroPlaysItsSixtyDaysToAWinTwiceToOneHash) {
    const auto first = DayLoopHarness::Play({});
    // Asserted first because the checks below read the first and last day.
    ASSERT_EQ(first.result, DayLoopResult::Win) << Lines(first);
    EXPECT_TRUE(first.consoleErrors.empty()) << Lines(first);
    ASSERT_FALSE(first.days.empty());
    EXPECT_EQ(first.days.front().stage, 1) << Lines(first);
    EXPECT_EQ(first.days.back().stage, 60) << Lines(first);
    // The last day's event runs; its reward is never shown or granted.
    EXPECT_TRUE(first.days.back().claims.empty()) << Lines(first);
    if (std::getenv("DAY_LOOP_PRINT")) std::printf("%s", Lines(first).c_str());
    // Played in the same process, so state left over from the first run would show up as a
    // different hash. Comparing the day lines as well tells whether a difference lies in the days
    // or just in the final record.
    const auto second = DayLoopHarness::Play({});
    EXPECT_EQ(second.hash, first.hash) << Lines(second);
    EXPECT_EQ(second.DaysText(), first.DaysText());
}

TEST_F(DayLoopRunsTest, AScriptedLossLosesTheRun) {
    DayLoopOptions options;
    // Only the battle outcome is replaced; the rest of the policy keeps the defaults of
    // `DayLoopOptions`.
    options.policy.winsBattle = [](const BaseGameplayModeData&) { return false; };
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Lose) << Lines(report);
}

TEST_F(DayLoopRunsTest, ADayThatNeverEndsIsStuckNamingItsState) {
    auto* campfire = Testing::StandIn("BeginRun");
    ASSERT_NE(campfire, nullptr);
    auto day = Testing::ScriptedDay::Default(StageEventType::BeginRun);
    // The opening choice can still be sent but does nothing, so answering it doesn't move the day
    // on.
    day.steps[0].choices[0].action = Testing::ScriptedAction::Nothing;
    campfire->SetDay(day);
    DayLoopOptions options;
    // A short limit in game time, so the run is given up soon after it stops moving.
    options.stillSeconds = 10;
    const auto report = DayLoopHarness::Play(options);
    // Put back right after the run and ahead of the expectations, since `StandIn` hands out a
    // shared object that other tests play too.
    campfire->SetDay(Testing::ScriptedDay::Default(StageEventType::BeginRun));
    EXPECT_EQ(report.result, DayLoopResult::Stuck) << Lines(report);
    // The error has to name both the state path and the last step, which is what a maintainer
    // needs to find the day that hangs.
    EXPECT_NE(report.error.find("stuck in StageEventState > ExecutingStageEventState"), std::string::npos)
        << report.error;
    EXPECT_NE(report.error.find("last step \"stand_in_BeginRun_open\""), std::string::npos) << report.error;
}

TEST_F(DayLoopRunsTest, EverySnapshotResumesAtItsStepAndPlaysToAnEnd) {
    const auto played = DayLoopHarness::Play({});
    ASSERT_EQ(played.result, DayLoopResult::Win) << Lines(played);
    // The chapter ends at stage 60, so more than 60 snapshots means that some stage was saved more
    // than once, at different steps of its day.
    ASSERT_GT(played.snapshots.size(), 60u);
    for (size_t i = 0; i < played.snapshots.size(); ++i) {
        const RunSnapshot& snapshot = played.snapshots[i];
        // Names the snapshot in every failure below, as the loop plays a whole run for each one.
        SCOPED_TRACE("snapshot " + std::to_string(i) + " at stage " + std::to_string(snapshot.stage) +
                     " in " + snapshot.statePath);
        auto saved = SnapshotRunStorage::Read(snapshot.text);
        ASSERT_FALSE(saved.IsErr()) << saved.Message.value_or("");
        const BaseGameplayModeData& record = saved.Unwrap();
        // Borrowed from `record`, which lives to the end of this pass. Null means the save was
        // made with no day in progress.
        const auto* day = record.stageEventData->currentStageEventData.get();

        DayLoopOptions options;
        options.resumeFrom = snapshot.text;
        std::string streamsAtStart;
        size_t logAtStart = 0;
        // No real stage, so the comparison below also fails if `beforeRun` is never called.
        int32_t stageAtStart = -1;
        // Captures the record as restored, before play changes it. The final result alone wouldn't
        // show a resume that began from slightly wrong data.
        options.beforeRun = [&](BaseGameplayModeData& run) {
            stageAtStart = run.stage;
            logAtStart = run.dialogueStates.size();
            streamsAtStart =
                platform::json::ToJson(run.randomState, Quendar::Core::JsonConvertData::Settings());
        };
        const auto resumed = DayLoopHarness::Play(options);
        ASSERT_EQ(resumed.result, DayLoopResult::Win) << Lines(resumed);
        EXPECT_TRUE(resumed.consoleErrors.empty()) << Lines(resumed);
        EXPECT_EQ(stageAtStart, snapshot.stage);
        EXPECT_EQ(logAtStart, record.dialogueStates.size());
        // The random streams are compared as JSON written with the same settings on both sides; a
        // stream restored wrongly could still lead to a win.
        EXPECT_EQ(streamsAtStart,
                  platform::json::ToJson(record.randomState, Quendar::Core::JsonConvertData::Settings()));
        ASSERT_FALSE(resumed.days.empty());
        // A saved day goes back to its event; a finished one (or none) goes on to a new day.
        if (day) {
            EXPECT_EQ(resumed.days.front().stage, snapshot.stage);
            EXPECT_EQ(resumed.days.front().type, day->eventEventType);
        } else {
            EXPECT_EQ(resumed.days.front().stage, snapshot.stage + 1);
        }
        EXPECT_EQ(resumed.days.back().stage, 60);
    }
}

TEST_F(DayLoopRunsTest, OneSnapshotResumedTwicePlaysToOneHash) {
    const auto played = DayLoopHarness::Play({});
    ASSERT_GT(played.snapshots.size(), 20u);
    DayLoopOptions options;
    // Snapshot 20 is an arbitrary point inside the run, and the size check above keeps the index
    // in range.
    options.resumeFrom = played.snapshots[20].text;
    const auto first = DayLoopHarness::Play(options);
    const auto second = DayLoopHarness::Play(options);
    ASSERT_EQ(first.result, DayLoopResult::Win) << Lines(first);
    EXPECT_EQ(first.hash, second.hash);
    // The hash already covers the final record; comparing the text too makes a mismatch readable.
    EXPECT_EQ(first.finalRecord, second.finalRecord);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
