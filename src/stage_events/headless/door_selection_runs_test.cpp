// Whole runs of chapter 0 with the day chosen among doors instead of drawn along the route.
#include <gtest/gtest.h>

#include <set>

#include "combat/install_combat_states.h"
#include "config/loader/loader.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "core/json/json_convert_data.h"
#include "platform/json/writer.h"
#include "stage_events/day_loop/door_selecting_stage_event_state.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/day_loop/stage_event_selecting_popup_state.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/headless/snapshot_run_storage.h"
#include "stage_events/headless/testing/stand_in_bindings.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

namespace Doors = Modes::Base::SelectingStageEvent::Door::DoorSelections;
using GameSystem::PopupIndex;

// One line per door, so two offers give equal text only when their doors print the same in the
// same order, and a mismatch can be read in the test output.
std::string DoorsText(const std::vector<Data>& doors) {
    std::string text;
    for (const auto& d : doors) text += d.ToString() + "\n";
    return text;
}

class DoorSelectionRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::RegisterStandInBindingsOnce();
        Game::Combat::InstallCombatStates();
        InstallDayLoopStates();
        // The set is copied after `InstallDayLoopStates`, changed in one slot and installed again.
        // Taken any earlier, the copy would lack the states just installed, and installing it
        // would put the older ones back.
        DayLoopStateSet set = DayLoopStateSet::Installed();
        set.selecting = Doors::MakeDoorSelectingSlot();
        DayLoopStateSet::Install(std::move(set));
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }
    // The installed sets outlive the fixture, so they are reset here; otherwise the door slot
    // would reach whatever test runs next.
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
    }

    // Door 0 of every offer; each offer is kept, and at `captureAt` the run's record is written
    // while the popup waits.
    DayLoopOptions Options() {
        DayLoopOptions options;
        // The popup answerer is not handed the run, so the pointer is kept here. The resumed run
        // gets the same hook and replaces the pointer with its own record.
        options.beforeRun = [this](BaseGameplayModeData& run) { run_ = &run; };
        options.onFrame = [this](BaseGameplayModeData& run, int64_t) { lastStage = run.stage; };
        options.policy.popupAnswerers[PopupIndex::StageEventSelecting] =
            [this](const std::shared_ptr<GameSystem::IPopupState>& state, GameSystem::IPopupController&,
                   platform::CancellationToken) -> std::optional<PopupAnswer> {
            auto doors = std::dynamic_pointer_cast<Doors::StageEventSelectingPopupState>(state);
            // No answer is given unless this is the door popup, with at least one door and a
            // callback to receive the choice.
            if (!doors || doors->selections.empty() || !doors->selectedId) return std::nullopt;
            offers.push_back(doors->selections);
            // The size already counts this offer, so with `captureAt` at 12 the twelfth offer is
            // captured, which is `offers[11]`. A value of -1 matches no size and turns capturing
            // off.
            if (run_ && static_cast<int32_t>(offers.size()) == captureAt) {
                platform::json::RecordKeyScope scope("GameplayData");
                captured = Quendar::Core::JsonConvertData().Serialize(*run_);
            }
            // The choice is made after the record is written, so the saved text still holds the
            // doors on offer.
            doors->selectedId(0);
            return PopupAnswer{"Door:0", platform::CompletedTask()};
        };
        return options;
    }

    static std::string Lines(const DayLoopReport& report) {
        std::string text = report.ResultLine() + "\n" + report.DaysText();
        for (const auto& error : report.consoleErrors) text += "error: " + error + "\n";
        return text;
    }

    BaseGameplayModeData* run_ = nullptr;
    std::vector<std::vector<Data>> offers;
    int32_t captureAt = 12;
    std::string captured;
    int32_t lastStage = -1;
};

TEST_F(DoorSelectionRunsTest, ChapterZeroIsWonByDoorsAndAWaitingOfferResumesAsSaved) {
    const auto report = DayLoopHarness::Play(Options());
    ASSERT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    EXPECT_EQ(lastStage, 60);
    ASSERT_FALSE(report.days.empty());
    // The door chosen on the way to 60 wins the run: the last day played is 59's.
    EXPECT_EQ(report.days.back().stage, 59) << Lines(report);
    // This also makes `offers[11]`, read further down, a valid index.
    ASSERT_GE(offers.size(), 59u);

    // Every drawn battle door fights one of the first battle pool's battles, with its waves
    // (forced ones carry what the chapter names).
    const auto pools = Config::Loader::BattlePoolConfig();
    const auto battles = Config::Loader::BattleConfig();
    ASSERT_TRUE(pools && battles && pools->Records().Count() > 0);
    const auto& pool = pools->Records().begin()->second;
    // Each element is one whole index list of a battle, so a door passes only if its
    // `specialIndices` equals such a list entirely, in the same order. Pool entries whose battle
    // has no row add nothing.
    std::set<std::vector<int32_t>> waves;
    for (const auto* list : {&pool.normalPools, &pool.elitePools, &pool.bossPools})
        for (const auto& entry : *list)
            if (const auto* battle = battles->Records().Find(entry.data))
                for (const auto& w : battle->pools) waves.insert(w.data);
    int32_t battleDoors = 0;
    for (const auto& offer : offers) {
        EXPECT_LE(offer.size(), 3u);
        for (const auto& door : offer) {
            const auto t = door.eventEventType;
            if (door.isInserted || (t != StageEventType::NormalBattle && t != StageEventType::EliteBattle &&
                                    t != StageEventType::BossBattle))
                continue;
            ++battleDoors;
            EXPECT_TRUE(waves.contains(door.specialIndices)) << door.ToString();
        }
    }
    // Guards the loop above, which would pass without checking a single wave list if no battle
    // door had been drawn.
    EXPECT_GT(battleDoors, 0);

    // No save point falls while the popup waits; the record written there resumes with its doors.
    for (const auto& snapshot : report.snapshots) {
        auto saved = SnapshotRunStorage::Read(snapshot.text);
        ASSERT_FALSE(saved.IsErr());
        EXPECT_TRUE(saved.Unwrap().stageEventData->selectingStageEvents.empty()) << snapshot.statePath;
    }
    ASSERT_FALSE(captured.empty());
    // Taken before `offers` is cleared; index 11 is the twelfth offer, the one the record was
    // written at.
    const std::string expected = DoorsText(offers[static_cast<std::size_t>(captureAt - 1)]);
    // Emptied so that `front()` is the first offer of the resumed run. Capturing is switched off
    // as well, so that this second run, which uses the same callbacks, leaves `captured` alone.
    offers.clear();
    captureAt = -1;
    DayLoopOptions resumed = Options();
    resumed.resumeFrom = captured;
    const auto again = DayLoopHarness::Play(resumed);
    ASSERT_EQ(again.result, DayLoopResult::Win) << Lines(again);
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(DoorsText(offers.front()), expected);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
