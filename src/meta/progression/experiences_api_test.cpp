#include "meta/progression/experiences_api.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "meta/testing/progression_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "run/services/ports/level_up_popup_state.h"

namespace Game::RetentionLayer::Experiences {
namespace {

using GameSystem::PopupIndex;
using Popup = GameSystem::LevelUpPopup::State;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Compares all five fields. The equality of LevelInfo itself passes over the thresholds and the
// maximum flag, so comparing the structs directly would miss a wrong one.
auto Fields(const LevelInfo& info) {
    return std::tuple(info.level, info.currentExp, info.nextExp, info.previousExp, info.isMaxLevel);
}

class ExperiencesTest : public Testing::ProgressionFixture {
protected:
    void AddExp(int32_t amount) { Inventories::AddResource(Resource::Exp(ExperienceType::Account, amount)); }
    // Only the account level events, in the order sent; events of other quest types are left out.
    std::vector<float> LevelFilters() const {
        std::vector<float> amounts;
        for (const auto& f : quests->filters)
            if (f.questType == QuestSystems::QuestType::ReachAccountLevel) amounts.push_back(f.amount);
        return amounts;
    }
    // Popups of other kinds are skipped. The states are shared with the waiting flow, so a test
    // can close a popup by calling its onClose.
    std::vector<std::shared_ptr<Popup>> LevelUps() const {
        std::vector<std::shared_ptr<Popup>> shown;
        for (const auto& s : popups->shown)
            if (s.index == PopupIndex::LevelUp) shown.push_back(std::dynamic_pointer_cast<Popup>(s.state));
        return shown;
    }
    // One step of the main loop, enough for a waiting popup flow to look at the overlay once.
    static void Frame() { platform::FrameLoop::Main().Step(1.0 / 60.0); }
};

TEST_F(ExperiencesTest, LevelsOnTheShippedTable) {
    Start();
    API::Initialize();
    // 59 and 60 stand on either side of the threshold of level 2, and 62608 is exactly the start
    // of the last level, where the next threshold becomes kMax.
    const struct {
        int32_t exp;
        std::tuple<int32_t, int32_t, int32_t, int32_t, bool> info;
    } rows[] = {
        {0, {1, 0, 60, 0, false}},
        {59, {1, 59, 60, 0, false}},
        {60, {2, 60, 152, 60, false}},
        {62608, {40, 62608, kMax, 62608, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.exp);
        Inventories::SetResource(Resource::Exp(ExperienceType::Account, row.exp));
        EXPECT_EQ(Fields(API::GetAccountLevelInfo()), row.info);
        // The level and the level info are worked out by separate loops, so their agreement is
        // checked on each row.
        EXPECT_EQ(API::GetAccountLevel(), std::get<0>(row.info));
    }
    // Asked by level instead of by experience, the bar is full: level 1 gives 60 of 60, and level
    // 40 gives kMax of kMax.
    EXPECT_EQ(Fields(API::GetAccountLevelInfo(40)), std::tuple(40, kMax, kMax, 62608, true));
    EXPECT_EQ(Fields(API::GetAccountLevelInfo(1)), std::tuple(1, 60, 60, 0, false));
}

TEST_F(ExperiencesTest, ALevelOutsideTheTableIsAnInvalidArgument) {
    Start();
    API::Initialize();
    // Set up before the call, because the table lookup logs its own error before the exception is
    // thrown.
    platform::ConsoleCapture capture;
    try {
        (void)API::GetAccountLevelInfo(41);
        // Unlike FAIL this does not leave the test, so the console check below still runs.
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        EXPECT_STREQ(e.what(), "No account level 41 in Configuration/Users/LevelConfig");
    }
    EXPECT_TRUE(
        capture.Contains(platform::ConsoleLevel::Error, "Key 41 not found in Game.Config.UserLevelConfig"));
}

TEST_F(ExperiencesTest, BelowTheFirstRowIsLevelOneAndEqualityIgnoresTheBounds) {
    Testing::InstallProgressionTables("level,exp\n1,10\n2,20\n");
    Start();
    API::Initialize();
    AddExp(5);
    // With 5 experience the next threshold is the 10 of level 1's own row, not the 20 of level 2.
    EXPECT_EQ(Fields(API::GetAccountLevelInfo()), std::tuple(1, 5, 10, 0, false));
    EXPECT_EQ(API::GetAccountLevel(), 1);
    // Level and current experience decide equality: other thresholds still compare equal, while
    // 106 against 107 does not.
    EXPECT_EQ((LevelInfo{2, 106, 152, 60, false}), (LevelInfo{2, 106, kMax, 0, true}));
    EXPECT_NE((LevelInfo{2, 106, 152, 60, false}), (LevelInfo{2, 107, 152, 60, false}));
    // The share of the way through the level: (106 - 60) / (152 - 60) = 46 / 92 = 0.5.
    EXPECT_FLOAT_EQ((LevelInfo{2, 106, 152, 60, false}).GetExpGap(), 0.5f);
}

TEST_F(ExperiencesTest, GainingLevelsOpensOnePopupAndOneQuestEvent) {
    Start();
    API::Initialize();
    EXPECT_TRUE(LevelUps().empty());
    // Passes the thresholds 60 and 152 in one go, from level 1 to 3, and must still give a single
    // popup and a single quest event carrying the 3.
    AddExp(152);
    const auto shown = LevelUps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->characterId, 1);
    EXPECT_EQ(shown[0]->oldLevel, 1);  // shown before the commit
    EXPECT_EQ(shown[0]->newLevel, 3);
    EXPECT_EQ(LevelFilters(), (std::vector<float>{3}));
    EXPECT_EQ(API::GetData()->tempAccountLevel, 3);
    EXPECT_FALSE(API::IsCanTriggerLevelUp());
    EXPECT_NE(Stored("ExperienceData")->find(R"("tempAccountLevel":3)"), std::string::npos);
    // Completes the wait of the popup flow, so it does not outlast the test.
    shown[0]->onClose();
}

TEST_F(ExperiencesTest, WhilePausedTheLevelUpWaits) {
    Start();
    API::Initialize();
    // Set after Initialize, so the subscription is live and it is the flag alone that holds the
    // level-up back.
    API::TemporaryPauseTriggerUILevelUp = true;
    AddExp(152);
    EXPECT_TRUE(LevelUps().empty());
    EXPECT_TRUE(LevelFilters().empty());
    EXPECT_EQ(API::GetData()->tempAccountLevel, 1);
    EXPECT_TRUE(API::IsCanTriggerLevelUp());
    API::TemporaryPauseTriggerUILevelUp = false;
    // Clearing the flag does nothing by itself; the pending level is committed by this call.
    API::TriggerLevelUp();
    EXPECT_EQ(API::GetData()->tempAccountLevel, 3);
    EXPECT_FALSE(API::IsCanTriggerLevelUp());
}

TEST_F(ExperiencesTest, AStartUpWithAPendingLevelUpRunsItDuringTheStartUp) {
    Start();
    AddExp(152);  // granted while the level was not listening
    API::Initialize();
    ASSERT_EQ(LevelUps().size(), 1u);
    EXPECT_EQ(LevelUps()[0]->oldLevel, 1);
    EXPECT_EQ(LevelUps()[0]->newLevel, 3);
    EXPECT_EQ(LevelFilters(), (std::vector<float>{3}));
    EXPECT_EQ(API::GetData()->tempAccountLevel, 3);
    EXPECT_FALSE(API::IsCanTriggerLevelUp());
}

TEST_F(ExperiencesTest, WithTheOverlayRunningThePopupFollowsIt) {
    Start();
    API::Initialize();
    // Set before the experience is added, because the flow looks for a running tutorial as soon as
    // it starts.
    overlay->running = true;
    AddExp(152);
    Frame();
    Frame();
    EXPECT_TRUE(LevelUps().empty());
    // The commit does not wait for the popup: the level is already recorded while the overlay
    // still runs.
    EXPECT_EQ(API::GetData()->tempAccountLevel, 3);
    overlay->running = false;  // stopped but not finished (a run still settling): still waiting
    Frame();
    EXPECT_TRUE(LevelUps().empty());
    overlay->finish = true;
    Frame();
    ASSERT_EQ(LevelUps().size(), 1u);
    // The old level is read on opening, after the commit, so both sides show 3.
    EXPECT_EQ(LevelUps()[0]->oldLevel, 3);
    EXPECT_EQ(LevelUps()[0]->newLevel, 3);
    LevelUps()[0]->onClose();
}

TEST_F(ExperiencesTest, ALoadedWalletShowsNoLevelUpAndTheDebugLevels) {
    Start();
    API::Initialize();
    // A copy of the present wallet, so the account experience is the only thing that differs.
    auto loaded = std::make_shared<Economy::Inventories::PlayerInventory>(*Inventories::GetData());
    loaded->experiences.Set(ExperienceType::Account, 300);
    API::TemporaryPauseTriggerUILevelUp = true;  // as the cloud load's own flow
    Inventories::OverrideData(loaded);
    // 300 experience is level 4, and replacing the wallet writes it to the record as already
    // acknowledged.
    EXPECT_EQ(API::GetData()->tempAccountLevel, 4);
    API::TemporaryPauseTriggerUILevelUp = false;

    API::CheatLevel(6);
    EXPECT_EQ(API::GetAccountLevel(), 6);
    API::CheatLevel(2);  // lower: nothing
    EXPECT_EQ(API::GetAccountLevel(), 6);
    API::ResetLevel();
    EXPECT_EQ(API::GetAccountLevel(), 1);
}

}  // namespace
}  // namespace Game::RetentionLayer::Experiences
