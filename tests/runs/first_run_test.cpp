// The first whole run: the shipped tables, the real fighting days and the real battle on the
// headless combat scene, a stand-in under every other event name, the first choice always.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "claw_machine/items/register_bindings.h"
#include "combat/install_combat_states.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "combat_world/headless/scripted_claw_machine.h"
#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "content/passives/visuals/register_bindings.h"
#include "content/register_bindings.h"
#include "platform/frame_loop.h"
#include "platform/random/system_random.h"
#include "run/combat_model/combat_state_data.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/state_sets.h"
#include "run/register_bindings.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/events/fighting_day_events.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

// The landed subsystems, the fighting days and a stand-in under every other event name whose day
// ends at once, so these runs stay as they are while the other events land.
void RegisterOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Quendar::Core::TypeBinder::Binder;
        Game::Gameplay::RegisterBindings();
        Game::ClawMachine::RegisterBindings();
        Game::Content::RegisterBindings();
        Game::Passives::Visual::RegisterBindings();
        Game::StageEvents::RegisterFightingDayEvents();
        std::vector<std::string> others;
        for (const auto& name : Testing::StandInStageEventNames())
            if (!Binder<IStageEvent>::IsRegistered(name)) others.push_back(name);
        Testing::RegisterStandInStageEvents(others);
        for (const auto& name : others) {
            Testing::ScriptedDay nextDay;
            nextDay.steps.push_back({"stand_in_" + name + "_open",
                                     DialogueState::DialogTag::Dialog,
                                     {{-1, Testing::ScriptedAction::EndDay}}});
            Testing::StandIn(name)->SetDay(std::move(nextDay));
        }
        Game::Config::TypeBinder::Initialize();
        Game::Combat::InstallCombatStates();
        InstallDayLoopStates();
        // The opening line is drawn once per process, when the shared BeginRun is made: made here
        // under a fixed seed, every run of this binary, the first as the later ones, opens alike.
        platform::SystemRandom::SeedUnseeded(1);
        std::shared_ptr<IStageEvent> opening;
        (void)Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet("BeginRun", opening);
        platform::SystemRandom::ResetUnseeded();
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
            scopeAtRoot = run.triggerScope && run.triggerScope->current().parent == nullptr;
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
            if (!live->resumeFrom) run.stage = -1;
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
    // Whether the run's scope stack was at its root after the last frame.
    bool scopeAtRoot = false;
};

// What each day's record held while it ran, by stage.
struct DayRecord {
    StageEventType type = StageEventType::None;
    std::vector<int32_t> waves;
    bool inserted = false;
    int32_t coinReward = 0;
};

// Keeps each day's record, as first seen, into `records`.
std::function<void(BaseGameplayModeData&, int64_t)> WatchDays(std::map<int32_t, DayRecord>& records) {
    return [&records](BaseGameplayModeData& run, int64_t) {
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
}

// Keeps what each reward popup offered ("offers ..." step lines) under the day that showed it.
std::function<void(const std::string&)> OffersByDay(std::map<int32_t, std::vector<std::string>>& offers) {
    auto day = std::make_shared<int32_t>(-1);
    return [&offers, day](const std::string& line) {
        if (line.rfind("day ", 0) == 0) *day = std::stoi(line.substr(4));
        if (line.rfind("offers ", 0) == 0) offers[*day].push_back(line);
    };
}

void StrongHero(BaseGameplayModeData& run) {
    auto& stats = run.player->StatManager();
    stats.SetStat({StatType::Attack, stats.GetStatValue(StatType::Attack) * 10, {}});
}

TEST_F(FirstRunTest, ChapterZeroIsWonByAStrongHeroThroughEveryFixedDay) {
    std::map<int32_t, DayRecord> records;
    std::map<int32_t, std::vector<std::string>> offers;
    auto options = RealBattle(0);
    options.onFrame = WatchDays(records);
    options.onStep = OffersByDay(offers);
    const auto report = Play(options, StrongHero);
    if (std::getenv("FIRST_RUN_PRINT")) std::printf("%s", Lines(report).c_str());
    ASSERT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    ASSERT_EQ(report.days.size(), 61u) << Lines(report);
    EXPECT_TRUE(scopeAtRoot);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, BattleResultOutcome::Win);

    // The chapter's fixed days, with the waves the fixed-event factory drew for them.
    const auto type = [&](int32_t stage) { return report.days.at(static_cast<size_t>(stage)).type; };
    EXPECT_EQ(type(0), StageEventType::Tutorial);
    EXPECT_EQ(records[0].waves, std::vector<int32_t>{9});
    EXPECT_EQ(type(1), StageEventType::BeginRun);
    // The opening's overlay played once, with the choices held off meanwhile, and is marked seen.
    ASSERT_EQ(overlay->runs.size(), 1u);
    EXPECT_EQ(overlay->runs[0].size(), 3u);
    EXPECT_EQ(tutorials->finished, std::vector{RetentionLayer::TutorialsType::BeginAdventure});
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
    // The run ends with the last boss: its reward is never offered.
    EXPECT_TRUE(report.days.back().claims.empty());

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

    // Resumed where day 2's reward starts: the reward's save holds the won battle's result, so the
    // day goes straight to its reward, offers what it offered and ends as it did; no battle runs.
    const RunSnapshot* rewarding = nullptr;
    for (const auto& snapshot : report.snapshots)
        if (snapshot.stage == 2 && snapshot.statePath.find("RewardingStageEventState") != std::string::npos) {
            rewarding = &snapshot;
            break;
        }
    ASSERT_NE(rewarding, nullptr);
    ASSERT_FALSE(offers[2].empty());
    std::map<int32_t, std::vector<std::string>> resumedOffers;
    bool fought = false;
    auto resume = RealBattle(0);
    resume.resumeFrom = rewarding->text;
    resume.onStep = OffersByDay(resumedOffers);
    resume.onFrame = [&fought](BaseGameplayModeData& run, int64_t) {
        // A battle under way on day 2 has no result yet.
        if (run.stage == 2 && run.combatData && !run.combatData->battleResult) fought = true;
    };
    const auto resumed = Play(resume);
    ASSERT_EQ(resumed.result, DayLoopResult::Win) << Lines(resumed);
    ASSERT_FALSE(resumed.days.empty());
    EXPECT_EQ(resumed.days.front().stage, 2);
    EXPECT_EQ(resumed.days.front().type, StageEventType::NormalBattle);
    EXPECT_FALSE(fought) << "the won battle was fought again";
    EXPECT_EQ(resumedOffers[2], offers[2]);
    EXPECT_EQ(resumed.days.front().claims, report.days[2].claims);
    EXPECT_EQ(resumed.days.front().health, report.days[2].health);
    EXPECT_EQ(resumed.days.front().coin, report.days[2].coin);
    // The days after it play as they did.
    ASSERT_EQ(resumed.days.size(), report.days.size() - 2);
    for (size_t i = 1; i < resumed.days.size(); ++i)
        EXPECT_EQ(resumed.days[i].Text(), report.days[i + 2].Text());
}

// The recorded run: a commit that moves these says why.
TEST_F(FirstRunTest, TheDefaultHeroOnSeedOnePlaysAsRecordedTwice) {
    constexpr uint64_t kHash = 0xfa3b6044a431dc6bull;
    const auto first = Play(RealBattle(0));
    EXPECT_TRUE(scopeAtRoot);
    const auto second = Play(RealBattle(0));
    if (std::getenv("FIRST_RUN_PRINT")) std::printf("%s", Lines(first).c_str());
    // Taking one card of each reward, as the popup lets a player, the default hero passes the
    // first boss and falls to the second.
    EXPECT_EQ(first.result, DayLoopResult::Lose) << Lines(first);
    EXPECT_EQ(first.days.size(), 41u);
    EXPECT_TRUE(first.consoleErrors.empty()) << Lines(first);
    EXPECT_EQ(first.hash, kHash) << Lines(first);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.DaysText(), first.DaysText());
    EXPECT_EQ(platform::FrameLoop::Main().GetScheduler().PendingCount(), 0u);
}

TEST_F(FirstRunTest, AHeroWithoutStrengthLosesChapterOnesFirstFight) {
    const auto report = Play(RealBattle(1), [](BaseGameplayModeData& run) {
        auto& stats = run.player->StatManager();
        stats.SetStat({StatType::CurrentHealth, 1, {}});
        stats.SetStat({StatType::Attack, 0, {}});
    });
    if (std::getenv("FIRST_RUN_PRINT")) std::printf("%s", Lines(report).c_str());
    ASSERT_EQ(report.result, DayLoopResult::Lose) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    EXPECT_TRUE(scopeAtRoot);
    ASSERT_GE(report.days.size(), 2u);
    EXPECT_EQ(report.days.front().stage, 0);
    EXPECT_EQ(report.days.front().type, StageEventType::BeginRun);
    const StageEventType last = report.days.back().type;
    EXPECT_TRUE(last == StageEventType::NormalBattle || last == StageEventType::EliteBattle) << Lines(report);
    for (size_t i = 1; i + 1 < report.days.size(); ++i)
        EXPECT_NE(report.days[i].type, StageEventType::NormalBattle) << "the lost fight is the first";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, BattleResultOutcome::Lose);
}
TEST_F(FirstRunTest, ALostTutorialFightRestoresHealthAndStillLosesTheRun) {
    float maxHealth = 0;
    const auto report = Play(RealBattle(0), [&maxHealth](BaseGameplayModeData& run) {
        auto& stats = run.player->StatManager();
        maxHealth = stats.GetStatValue(StatType::MaxHealth);
        stats.SetStat({StatType::CurrentHealth, 1, {}});
        stats.SetStat({StatType::Attack, 0, {}});
    });
    if (std::getenv("FIRST_RUN_PRINT")) std::printf("%s", Lines(report).c_str());
    ASSERT_EQ(report.result, DayLoopResult::Lose) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    ASSERT_EQ(report.days.size(), 1u) << Lines(report);
    EXPECT_EQ(report.days[0].type, StageEventType::Tutorial);
    // Restored to the maximum the fight left (its own modifiers may lower it), so alive, yet lost.
    EXPECT_GT(report.days[0].health, maxHealth / 2);
    EXPECT_LE(report.days[0].health, maxHealth);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, BattleResultOutcome::Lose);
    EXPECT_TRUE(scopeAtRoot);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
