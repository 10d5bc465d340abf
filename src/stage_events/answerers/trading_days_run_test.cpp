// Whole runs of a chapter of the four trading days on the game's day states, the shipped tables and
// the real events, played by the first-choice policy with the trading answerers.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <regex>

#include "claw_machine/items/register_bindings.h"
#include "combat/install_combat_states.h"
#include "config/binding/type_binder.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "content/register_bindings.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/register_bindings.h"
#include "stage_events/answerers/trading_answerers.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/events/blacksmith.h"
#include "stage_events/events/collector.h"
#include "stage_events/events/magic_fountain.h"
#include "stage_events/events/mystery_mirror.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::StageEvents::Answerers {
namespace {

using namespace Gameplay::StageEvents::Headless;
using Gameplay::StageEvents::RegisterStageEvent;

constexpr int32_t kChapter = 1;  // replaced by the test chapter while a run plays
const std::vector<StageEventType> kDays = {StageEventType::Blacksmith, StageEventType::Collector,
                                           StageEventType::MysteryMirror, StageEventType::MagicFountain};

// A scene whose view, once asked to release blocked choices, says so again every frame. The
// player counts releases from the frame it first sees a step, and it sees a step only once the
// popups above it are closed; the trading days release theirs with no delay, in the frame the step
// shows, often under a result popup, so a single release would be counted before the step is seen.
// Every blocked step of these days is released at once, so saying it early changes nothing.
class ReleasingNextFrameView final : public RecordingStageEventView {
public:
    void UnblockChoice() override { released = true; }
    // Once a frame, after the frame's work.
    void Release() {
        if (released) RecordingStageEventView::UnblockChoice();
    }
    bool released = false;
};

class ReleasingNextFrameWorld final : public RecordingCombatWorld {
public:
    IStageEventView& StageEventView() override { return view; }
    ReleasingNextFrameView view;
};

class TradingDaysRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            Game::Gameplay::RegisterBindings();
            Game::ClawMachine::RegisterBindings();
            Game::Content::RegisterBindings();
            RegisterStageEvent<Blacksmith>();
            RegisterStageEvent<Collector>();
            RegisterStageEvent<MysteryMirror>();
            RegisterStageEvent<MagicFountain>();
            auto names = Gameplay::StageEvents::Testing::StandInStageEventNames();
            std::erase_if(names, [](const std::string& name) {
                return std::any_of(kDays.begin(), kDays.end(),
                                   [&](StageEventType type) { return platform::EnumName(type) == name; });
            });
            Gameplay::StageEvents::Testing::RegisterStandInStageEvents(names);
            Game::Config::TypeBinder::Initialize();
        });
        Game::Combat::InstallCombatStates();
        Gameplay::StageEvents::InstallDayLoopStates();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
        shipped = Config::Loader::Current();
        testSet = TestChapterTables();
    }
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }

    // The shipped tables with chapter 1 as the four trading days after the run's opening.
    std::shared_ptr<Config::TableSet> TestChapterTables() const {
        auto set = std::make_shared<Config::TableSet>(*shipped);
        auto chapter = *shipped->Campaigns.ChapterConfig->Get(kChapter).Unwrap();
        chapter.timespan = static_cast<int32_t>(kDays.size());
        chapter.fixedStageEvents = {{0, StageEventType::BeginRun}};
        for (size_t i = 0; i < kDays.size(); ++i)
            chapter.fixedStageEvents.emplace_back(static_cast<int32_t>(i + 1), kDays[i]);
        auto chapters = std::make_shared<Config::CampaignChapterConfig>();
        EXPECT_FALSE(chapters->SetRecords({chapter}).IsErr());
        set->Campaigns.ChapterConfig = chapters;
        return set;
    }

    // 300 Coin and the first shipped item of each rarity from Common to Legendary, on a new run.
    void Equip(BaseGameplayModeData& run) const {
        auto& inventory = run.player->Inventory();
        inventory.AddCurrency(CurrencyType::Coin, 300 - inventory.GetCurrencyAmount(CurrencyType::Coin));
        for (Rarity rarity :
             {Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::Epic, Rarity::Legendary}) {
            for (const auto& [id, record] : shipped->ItemConfig->Records()) {
                if (record.rarity != rarity) continue;
                (void)inventory.AddItem(std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item),
                                                                     record.id, run.player->guid, 0));
                break;
            }
        }
    }

    DayLoopOptions Options(bool newRun) {
        DayLoopOptions options;
        options.chapter = kChapter;
        options.policy = FirstChoice();
        options.logDialogue = false;
        world = std::make_shared<ReleasingNextFrameWorld>();
        options.world = world.get();
        options.onFrame = [view = &world->view](BaseGameplayModeData&, int64_t) { view->Release(); };
        options.beforeRun = [this, newRun](BaseGameplayModeData& run) {
            Config::Loader::Install(testSet);
            run.stageEventData->goalStage = static_cast<int32_t>(kDays.size());
            if (newRun) Equip(run);
        };
        return options;
    }

    // The record with each picked text variant ("blacksmith-dialogue-start-2") named by its family
    // only: a resumed play draws its cosmetic picks anew from the engine's seed, so only they may
    // differ from the uninterrupted play's.
    static std::string WithoutTextPicks(const std::string& record) {
        static const std::regex picked("(blacksmith|collector)-dialogue-(start|end)-[12]\"");
        return std::regex_replace(record, picked, "$1-dialogue-$2-*\"");
    }

    static std::string Lines(const DayLoopReport& report) {
        std::string text = report.ResultLine() + "\n" + report.DaysText();
        for (const auto& error : report.consoleErrors) text += "error: " + error + "\n";
        return text;
    }

    std::shared_ptr<const Config::TableSet> shipped;
    std::shared_ptr<Config::TableSet> testSet;
    std::shared_ptr<ReleasingNextFrameWorld> world;
};

TEST_F(TradingDaysRunTest, EveryTradingDayIsAnsweredAndTheRunReachesItsEnd) {
    const auto report = DayLoopHarness::Play(Options(true));
    ASSERT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    std::vector<StageEventType> types;
    for (const auto& day : report.days)
        if (day.stage >= 1) types.push_back(day.type);
    EXPECT_EQ(types, kDays) << Lines(report);
    const std::string text = report.DaysText();
    for (const char* claim : {"BlacksmithStore:upgrade", "CollectorTreasure:trade"})
        EXPECT_NE(text.find(claim), std::string::npos) << claim << "\n" << Lines(report);
    // The mirror's and the fountain's offerings.
    for (const auto& day : report.days) {
        if (day.type != StageEventType::MysteryMirror && day.type != StageEventType::MagicFountain) continue;
        ASSERT_FALSE(day.claims.empty()) << Lines(report);
        EXPECT_EQ(day.claims.front().rfind("ChooseItem:", 0), 0u) << Lines(report);
        EXPECT_NE(day.claims.front(), "ChooseItem:leave") << Lines(report);
    }
    const auto again = DayLoopHarness::Play(Options(true));
    EXPECT_EQ(again.hash, report.hash);
    EXPECT_EQ(again.DaysText(), report.DaysText());
}

TEST_F(TradingDaysRunTest, EverySnapshotResumesToTheUninterruptedRunsRecordButItsTextPicks) {
    const auto played = DayLoopHarness::Play(Options(true));
    ASSERT_EQ(played.result, DayLoopResult::Win) << Lines(played);
    ASSERT_FALSE(played.snapshots.empty());
    for (size_t i = 0; i < played.snapshots.size(); ++i) {
        const auto& snapshot = played.snapshots[i];
        SCOPED_TRACE("snapshot " + std::to_string(i) + " at stage " + std::to_string(snapshot.stage) +
                     " in " + snapshot.statePath);
        auto options = Options(false);
        options.resumeFrom = snapshot.text;
        const auto resumed = DayLoopHarness::Play(options);
        ASSERT_EQ(resumed.result, DayLoopResult::Win) << Lines(resumed);
        EXPECT_TRUE(resumed.consoleErrors.empty()) << Lines(resumed);
        const auto a = WithoutTextPicks(resumed.finalRecord);
        const auto b = WithoutTextPicks(played.finalRecord);
        const size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        EXPECT_EQ(at, a.size()) << "resumed: " << a.substr(at > 80 ? at - 80 : 0, 200)
                                << "\nplayed:  " << b.substr(at > 80 ? at - 80 : 0, 200);
    }
}

}  // namespace
}  // namespace Game::StageEvents::Answerers
