// The tutorial run's record: a new run of chapter 0 before its first day, the Tutorial event set.
#include "stage_events/headless/new_run_record.h"

#include <gtest/gtest.h>

#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/headless/testing/stand_in_bindings.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

TEST(NewTutorialRunRecord, IsChapterZeroBeforeItsFirstDayWithTheTutorialEventPreset) {
    Testing::RegisterStandInBindingsOnce();
    ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    InstallNewPlayerMetaServices(1);
    const auto run = NewTutorialRunRecord(1, 7);
    // Uninstalled before the checks, because a failing `ASSERT` returns at once and would leave
    // the services in place for later tests. The record must therefore hold up without them.
    ResetNewPlayerMetaServices();
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->isPlaying);
    EXPECT_EQ(run->chapterId, 0);
    EXPECT_EQ(run->stage, -1);
    // The goal is compared with the loaded row, not a fixed number, so editing the chapter's
    // timespan does not break the test.
    const auto* chapter = (*Config::Loader::Campaigns::ChapterConfig())[0];
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(run->stageEventData->goalStage, chapter->timespan);
    ASSERT_TRUE(run->stageEventData->currentStageEventData);
    EXPECT_EQ(run->stageEventData->currentStageEventData->eventEventType, StageEventType::Tutorial);
    ASSERT_TRUE(run->player);
    // Health above zero shows that the player was given stats, not merely created.
    EXPECT_GT(run->player->StatManager().GetStatValue(StatType::CurrentHealth), 0);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
