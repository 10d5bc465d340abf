// The first whole run: the shipped tables, the real fighting days and the real battle on the
// headless combat scene, a stand-in under every other event name, the first choice always.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/register_all_bindings.h"
#include "combat/world/combat_world.h"
#include "combat/world/headless/headless_world_builder.h"
#include "combat/world/headless/scripted_claw_machine.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "platform/frame_loop.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/state_sets.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

void RegisterOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Game::App::RegisterAllBindings([] {
            using Quendar::Core::TypeBinder::Binder;
            std::vector<std::string> names;
            for (const auto& name : Testing::StandInStageEventNames())
                if (!Binder<IStageEvent>::IsRegistered(name)) names.push_back(name);
            Testing::RegisterStandInStageEvents(names);
        });
    });
}

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
        using GameSystem::Port;
        tutorials = std::make_shared<GameSystem::RecordingTutorialsApi>();
        overlay = std::make_shared<GameSystem::RecordingTutorialsController>();
        Port<GameSystem::ITutorialsApi>::Install(tutorials);
        Port<GameSystem::ITutorialsController>::Install(overlay);
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::ITutorialsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
        overlay->view = nullptr;
        scene.reset();
    }

    // The options of a run on the real battle: the scene is built once the harness has its fresh
    // frame loop, before the run starts, and handed over through the options.
    DayLoopOptions RealBattle(int32_t chapter) {
        DayLoopOptions options;
        options.chapter = chapter;
        options.classId = 1;
        options.battleStates = BattleStateSet::Installed();
        return options;
    }
    DayLoopReport Play(DayLoopOptions options, std::function<void(BaseGameplayModeData&)> hero = {}) {
        DayLoopOptions* live = &options;
        results.clear();
        auto userFrame = options.onFrame;
        options.onFrame = [this, userFrame](BaseGameplayModeData& run, int64_t frame) {
            if (userFrame) userFrame(run, frame);
            results.clear();
            if (resultsPort)
                for (const auto& call : resultsPort->calls) results.push_back(call.result);
        };
        options.beforeRun = [this, live, hero](BaseGameplayModeData& run) {
            scene = Game::Headless::HeadlessWorldBuilder().Build();
            scene->scriptedMachine->picksFromPool = 3;
            auto init = scene->world->InitializeAsync({});
            for (int i = 0; i < 600 && !init.IsCompleted(); ++i)
                platform::FrameLoop::Main().Step(DayLoopHarness::kFrameSeconds);
            ASSERT_TRUE(init.IsCompletedSuccessfully());
            live->world = scene->world;
            // A new run starts before its first day: the selector makes that day stage 0.
            run.stage = -1;
            resultsPort =
                &dynamic_cast<RecordingRunResultOperations&>(RunResultOperations::Get("RunResultOperations"));
            overlay->view = &scene->world->StageEventView();
            if (hero) hero(run);
        };
        auto report = DayLoopHarness::Play(options);
        overlay->view = nullptr;
        resultsPort = nullptr;
        scene.reset();
        return report;
    }
    static std::string Lines(const DayLoopReport& report) {
        std::string text = report.ResultLine() + "\n" + report.error + "\n" + report.DaysText();
        for (const auto& error : report.consoleErrors) text += "error: " + error + "\n";
        return text;
    }

    std::shared_ptr<GameSystem::RecordingTutorialsApi> tutorials;
    std::shared_ptr<GameSystem::RecordingTutorialsController> overlay;
    std::unique_ptr<Game::Headless::HeadlessWorld> scene;
    RecordingRunResultOperations* resultsPort = nullptr;
    // What the run sent to the run-result service.
    std::vector<BattleResult> results;
};

// What each day's record held while it ran, by stage.
struct DayRecord {
    StageEventType type = StageEventType::None;
    std::vector<int32_t> waves;
    bool inserted = false;
    int32_t coinReward = 0;
};

TEST_F(FirstRunTest, ChapterZeroIsWonByAStrongHeroThroughEveryFixedDay) {
    std::map<int32_t, DayRecord> records;
    auto options = RealBattle(0);
    options.onFrame = [&records](BaseGameplayModeData& run, int64_t) {
        const auto* day = run.stageEventData ? run.stageEventData->currentStageEventData.get() : nullptr;
        if (!day || records.count(run.stage)) return;
        DayRecord& record = records[run.stage];
        record.type = day->eventEventType;
        record.waves = day->specialIndices;
        record.inserted = day->isInserted;
        if (day->reward)
            for (const auto& currency : day->reward->currencies)
                if (currency == Resource::GameCurrency(CurrencyType::Coin, 0))
                    record.coinReward += currency.amount;
    };
    const auto report = Play(options, [](BaseGameplayModeData& run) {
        auto& stats = run.player->StatManager();
        stats.SetStat({StatType::Attack, stats.GetStatValue(StatType::Attack) * 10, {}});
    });
    if (std::getenv("FIRST_RUN_PRINT")) std::printf("%s", Lines(report).c_str());
    ASSERT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    ASSERT_EQ(report.days.size(), 61u) << Lines(report);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, BattleResultOutcome::Win);

    // The chapter's fixed days, with the waves the fixed-event factory drew for them.
    const auto type = [&](int32_t stage) { return report.days.at(static_cast<size_t>(stage)).type; };
    EXPECT_EQ(type(0), StageEventType::Tutorial);
    EXPECT_EQ(records[0].waves, std::vector<int32_t>{9});
    EXPECT_EQ(type(1), StageEventType::BeginRun);
    EXPECT_EQ(type(2), StageEventType::NormalBattle);
    for (int32_t stage : {18, 38, 58}) EXPECT_EQ(type(stage), StageEventType::Merchant) << stage;
    for (int32_t stage : {19, 39, 59}) EXPECT_EQ(type(stage), StageEventType::Campfire) << stage;
    for (int32_t stage : {20, 40, 60}) {
        EXPECT_EQ(type(stage), StageEventType::BossBattle) << stage;
        EXPECT_TRUE(records[stage].inserted) << stage;
    }
    EXPECT_EQ(records[20].waves, std::vector<int32_t>{50});
    EXPECT_EQ(records[40].waves, std::vector<int32_t>{51});
    EXPECT_EQ(records[60].waves, std::vector<int32_t>{52});

    // Drawn days: no trial before day 12; every fight won pays at least its coin.
    int32_t coin = report.days.front().coin;
    for (size_t i = 0; i < report.days.size(); ++i) {
        const DayLine& day = report.days[i];
        SCOPED_TRACE(day.Text());
        EXPECT_EQ(day.stage, static_cast<int32_t>(i));
        if (day.type == StageEventType::TrialOfTheStrong) {
            EXPECT_GE(day.stage, 12);
        }
        if (i > 0 && i < 60 && records[day.stage].coinReward > 0) {
            EXPECT_GE(day.coin - coin, records[day.stage].coinReward);
        }
        coin = day.coin;
    }
    EXPECT_EQ(platform::FrameLoop::Main().GetScheduler().PendingCount(), 0u);
}
}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
