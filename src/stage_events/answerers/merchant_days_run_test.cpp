// Whole runs of a chapter of a merchant day and three cross-roads days on the game's day states, the
// shipped tables and the real events, played by the first-choice policy with the trading answerers;
// each cross-roads day takes another fork.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <regex>

#include "claw_machine/items/register_bindings.h"
#include "combat/install_combat_states.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "content/register_bindings.h"
#include "platform/random/system_random.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/register_bindings.h"
#include "stage_events/answerers/merchant_answerer.h"
#include "stage_events/answerers/trading_answerers.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/register_bindings.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::StageEvents::Answerers {
namespace {

using namespace Gameplay::StageEvents::Headless;
using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;

constexpr int32_t kChapter = 1;
const std::vector<StageEventType> kDays = {StageEventType::Merchant, StageEventType::TheCrossRoads,
                                           StageEventType::TheCrossRoads, StageEventType::TheCrossRoads};

// Releases blocked choices every frame once asked (see the trading days' run test).
class ReleasingNextFrameView final : public RecordingStageEventView {
public:
    void UnblockChoice() override { released = true; }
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

class MerchantDaysRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            if (Registry::IsInitialized()) return;  // another run test of this binary came first
            Game::Gameplay::RegisterBindings();
            Game::ClawMachine::RegisterBindings();
            Game::Content::RegisterBindings();
            Game::StageEvents::RegisterBindings();
            auto names = Gameplay::StageEvents::Testing::StandInStageEventNames();
            std::erase_if(names, [](const std::string& name) {
                return Quendar::Core::TypeBinder::Binder<IStageEvent>::IsRegistered(name);
            });
            Gameplay::StageEvents::Testing::RegisterStandInStageEvents(names);
            Game::Config::TypeBinder::Initialize();
            // The shared BeginRun draws its opening line when first made: made here under a fixed
            // seed, so the first play of this binary takes the same seeds as the later ones.
            platform::SystemRandom::SeedUnseeded(1);
            std::shared_ptr<IStageEvent> opening;
            (void)Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet("BeginRun", opening);
            platform::SystemRandom::ResetUnseeded();
        });
        if (!std::dynamic_pointer_cast<Merchant>(Registry::Get("Merchant")))
            GTEST_SKIP() << "the registries hold another run test's stand-ins";
        Game::Combat::InstallCombatStates();
        Gameplay::StageEvents::InstallDayLoopStates();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
        shipped = Config::Loader::Current();
        testSet = std::make_shared<Config::TableSet>(*shipped);
        auto chapter = *shipped->Campaigns.ChapterConfig->Get(kChapter).Unwrap();
        chapter.timespan = static_cast<int32_t>(kDays.size());
        chapter.fixedStageEvents = {{0, StageEventType::BeginRun}};
        for (size_t i = 0; i < kDays.size(); ++i)
            chapter.fixedStageEvents.emplace_back(static_cast<int32_t>(i + 1), kDays[i]);
        auto chapters = std::make_shared<Config::CampaignChapterConfig>();
        ASSERT_FALSE(chapters->SetRecords({chapter}).IsErr());
        testSet->Campaigns.ChapterConfig = chapters;
    }
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }

    DayLoopOptions Options(bool newRun) {
        DayLoopOptions options;
        options.chapter = kChapter;
        options.policy = FirstChoice();
        // The cross-roads of stage 2, 3 and 4 take the blacksmith, the merchant and the campfire.
        options.policy.choose = [](const DialogueState& step,
                                   const BaseGameplayModeData& run) -> std::optional<int32_t> {
            if (step.type == StageEventType::TheCrossRoads && step.choices.size() == 3) return run.stage - 2;
            if (step.choices.empty()) return std::nullopt;
            return step.choices.front().index;
        };
        options.logDialogue = false;
        world = std::make_shared<ReleasingNextFrameWorld>();
        options.world = world.get();
        options.onFrame = [view = &world->view](BaseGameplayModeData&, int64_t) { view->Release(); };
        options.beforeRun = [this, newRun](BaseGameplayModeData& run) {
            Config::Loader::Install(testSet);
            run.stageEventData->goalStage = static_cast<int32_t>(kDays.size());
            if (!newRun) return;
            auto& inventory = run.player->Inventory();
            inventory.AddCurrency(CurrencyType::Coin, 200 - inventory.GetCurrencyAmount(CurrencyType::Coin));
        };
        return options;
    }

    // Text variants picked from the engine's seed, which a resumed play draws anew.
    static std::string WithoutTextPicks(const std::string& record) {
        static const std::regex picked("(blacksmith|merchant)-dialogue-(start|end)-[12]\"");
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

TEST_F(MerchantDaysRunTest, TheMerchantSellsAndEachForkRunsItsEventOnTheCrossRoadsRecord) {
    const auto report = DayLoopHarness::Play(Options(true));
    ASSERT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    std::vector<StageEventType> types;
    for (const auto& day : report.days)
        if (day.stage >= 1) types.push_back(day.type);
    EXPECT_EQ(types, kDays) << Lines(report);
    const std::string text = report.DaysText();
    EXPECT_NE(text.find("MerchantStore:buy"), std::string::npos) << Lines(report);
    EXPECT_NE(text.find("BlacksmithStore:"), std::string::npos) << Lines(report);
    // The fork's merchant opens its store too: two merchant store visits in all.
    size_t stores = 0;
    for (size_t at = text.find("MerchantStore:"); at != std::string::npos;
         at = text.find("MerchantStore:", at + 1))
        ++stores;
    EXPECT_EQ(stores, 2u) << Lines(report);
    const auto again = DayLoopHarness::Play(Options(true));
    EXPECT_EQ(again.hash, report.hash);
}

// A plan's upgrades go through the merchant's own upgrade store: the attempt is paid there, the
// blacksmith's answer leaves that store to the merchant's, and the merchant is left after the
// store is put away.
TEST_F(MerchantDaysRunTest, APlannedUpgradeIsTriedThroughTheMerchantsUpgradeStore) {
    auto options = Options(true);
    options.policy.popupAnswerers[GameSystem::PopupIndex::MerchantStore] =
        MerchantStore([](const IMerchantStorePopupController& store) {
            MerchantPurchases plan;
            const auto* upgrades = store.UpgradeItemController();
            for (size_t i = 0; i < upgrades->goods().size() && plan.upgrades.empty(); ++i)
                if (upgrades->goods()[i].goodsState == GoodsState::CanBuy)
                    plan.upgrades.push_back(static_cast<int32_t>(i));
            return plan;
        });
    const auto report = DayLoopHarness::Play(options);
    EXPECT_TRUE(report.consoleErrors.empty()) << Lines(report);
    EXPECT_EQ(report.result, DayLoopResult::Win) << Lines(report);
    const std::string text = report.DaysText();
    EXPECT_NE(text.find("MerchantStore:upgrade 0"), std::string::npos) << Lines(report);
    size_t smiths = 0;
    for (size_t at = text.find("BlacksmithStore:"); at != std::string::npos;
         at = text.find("BlacksmithStore:", at + 1))
        ++smiths;
    EXPECT_EQ(smiths, 1u) << Lines(report);  // the fork's blacksmith only
    // The first merchant bought nothing: its attempt was paid (of the 200 Coin) and its upgraded
    // item shown.
    const auto first = std::find_if(report.days.begin(), report.days.end(),
                                    [](const auto& day) { return day.type == StageEventType::Merchant; });
    ASSERT_NE(first, report.days.end());
    EXPECT_LT(first->coin, 200) << Lines(report);
    EXPECT_NE(std::find(first->claims.begin(), first->claims.end(), "ItemResult:close"), first->claims.end())
        << Lines(report);
}

// The merchant counts an uncapped perk as one copy still to take; the shipped perks all have caps.
TEST_F(MerchantDaysRunTest, EveryShippedPerkButTheFillerHasAStackCap) {
    for (const auto& [id, perk] : shipped->Passive.PerkConfig->Records())
        if (perk.id != Merchant::PerkRewardFactory::kFillerPerkId) {
            EXPECT_GT(perk.maxStack, 0) << perk.id;
        }
}

TEST_F(MerchantDaysRunTest, EverySnapshotResumesToTheUninterruptedRunsRecordButItsTextPicks) {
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
