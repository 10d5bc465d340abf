// A run's end settled on the real save file: the meta start-up over SQLite, the run in its slot
// as the game binds it, and the campaign completion paying, recording and deleting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "accounts/record_store/runtime_database.h"
#include "config/loader/loader.h"
#include "config/tables/meta/idle_reward_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/data/save_group.h"
#include "core/singletons/static_disposer.h"
#include "core/time/device_clock.h"
#include "meta/completion/run_result_operations.h"
#include "meta/economy/counters.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/inventories_links.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/game_attributes_api.h"
#include "meta/progression/progression_links.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/hero_fixture.h"
#include "meta/testing/meta_testing.h"
#include "meta/testing/progression_fixture.h"
#include "meta/time/timer.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "random/run_streams.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/wallet.h"
#include "run/player_record_controller.h"
#include "run/services/ports/level_up_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/run_result_popup_state.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {
namespace {

using Completion = RetentionLayer::Campaigns::RunResultOperations;
using Campaigns = RetentionLayer::Campaigns::API;
using Features = RetentionLayer::Features::API;
using FeaturesType = RetentionLayer::FeaturesType;
using Inventories = RetentionLayer::Economy::Inventories::API;
using Counter = GameSystem::Operations::UserDataCollections::CompleteCampaignChapter;
using GameSystem::LevelInfo;
using GameSystem::PopupIndex;
using GameSystem::Port;
using Quendar::RandomGenerators::RandomType;

// The save file, remembering which keys each commit carried (a removal as "-key").
class BatchRecordingStore final : public platform::ISaveDataStore {
public:
    // The inner store is held by reference and not owned, so it must outlive this object; Close()
    // therefore destroys the recorder before the SQLite store.
    explicit BatchRecordingStore(platform::SqliteSaveDataStore& inner) : inner_(inner) {}
    bool Has(std::string_view key) const override { return inner_.Has(key); }
    std::optional<std::string> Read(std::string_view key) const override { return inner_.Read(key); }
    // The write goes to the inner store first, so a batch that throws there is not recorded.
    // Setting "CampaignData" and removing "GameplayData" in one call gives the single set
    // {"-GameplayData", "CampaignData"}.
    void Apply(std::span<const platform::StoreChange> changes) override {
        inner_.Apply(changes);
        std::set<std::string> keys;
        for (const auto& change : changes) keys.insert(change.text ? change.key : "-" + change.key);
        batches.push_back(std::move(keys));
    }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }

    // Holds one set per Apply call, in call order. A test clears it to leave out the commits made
    // while it was being set up.
    std::vector<std::set<std::string>> batches;

private:
    platform::SqliteSaveDataStore& inner_;
};

// Builds the meta systems over a SQLite file in a temporary folder and puts recorders where
// popups, menus, loading and quests would be. Writes go from the SaveQueue through the
// BatchRecordingStore to SQLite. Start() and Close() can be repeated within a test: on the same
// folder they show what a restart reads back, on a new folder they give an empty save.
class CompletionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // This switch is static and outlives the fixture, so TearDown turns it off again.
        platform::WorkerPool::SetInline(true);
        GuidProvider::Restart();
        RetentionLayer::Testing::InstallStaminaTable();
        RetentionLayer::Testing::InstallEnergyRefillTable();
        RetentionLayer::Testing::InstallProgressionTables();
        RetentionLayer::Testing::InstallGachaTables();
        RetentionLayer::Testing::InstallHeroTables();
        // The copy starts from the tables installed above, so it has to come after them. One table
        // is replaced in it and the whole set is installed again, which keeps the others in place.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->IdleRewardConfig = RetentionLayer::Testing::CsvTable<Config::IdleRewardConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/IdleReward"));
        Config::Loader::Install(set);
        GameSystem::Audio::AudioShortcut::Initialize(sound);
        Api::RunPortAdapters::InstallStandIns();
        Start();
    }
    void TearDown() override {
        // The recorder's end touches the quest trigger, and Close() still flushes pending saves,
        // so both come before the resets below take the systems apart.
        quests.reset();
        Close();
        RetentionLayer::GameAttributes::API::ResetForTesting();
        RetentionLayer::ProgressionLinks::ResetForTesting();
        RetentionLayer::Economy::Inventories::Links::ResetForTesting();
        RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp = false;
        RetentionLayer::Timers::Timer::ResetForTesting();
        RetentionLayer::StaminaAPI::ResetForTesting();
        RetentionLayer::Stamina::API::ResetForTesting();
        RetentionLayer::Notification::NotiSystem::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
        Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        Port<GameSystem::IInventoriesApi>::ResetForTesting();
        Port<GameSystem::IPopupController>::ResetForTesting();
        Port<GameSystem::ITutorialsController>::ResetForTesting();
        Port<GameSystem::IExperiencesApi>::ResetForTesting();
        Port<GameSystem::ITutorialsApi>::ResetForTesting();
        Analytics::API::ResetForTesting();
        RetentionLayer::Testing::ResetProgressionRecords();
        RetentionLayer::Testing::ResetGachaRecords();
        RetentionLayer::Testing::ResetHeroRecords();
        Wallet::ResetForTesting();
        MainMenu::ResetForTesting();
        LoadingViewController::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // Each storage layer refers to the one built before it, so the order is SQLite, recorder,
    // queue, database. The folder is left as it is, so data saved there earlier is found again.
    void Start() {
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder->Path());
        batches = std::make_unique<BatchRecordingStore>(*sqlite);
        queue = std::make_unique<platform::SaveQueue>(*batches);
        prefs = std::make_unique<platform::Preferences>(*folder / "preferences.json");
        Accounts::RuntimeDatabase::Initialize(*queue, prefs.get());
        Api::RuntimeApi::Initialize();
        Api::RunPortAdapters::Install();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        // The recorders are installed after RunPortAdapters::Install(), so that for these ports
        // the recorder is the one left in place.
        Port<GameSystem::IPopupController>::Install(popups);
        Port<GameSystem::ITutorialsController>::Install(
            std::make_shared<GameSystem::RecordingTutorialsController>());
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        loading = std::make_shared<RecordingLoadingViewController>();
        LoadingViewController::Install(loading);
        // The old recorder goes first: its end empties the trigger.
        quests.reset();
        // Assigning without the reset above would build the new recorder before destroying the old
        // one, whose end would then empty the trigger the new one needs.
        quests = std::make_unique<RetentionLayer::Testing::RecordingQuestTrigger>();
        packs.clear();
        // The lambda captures the fixture, so TearDown resets these links before the fixture is
        // gone.
        RetentionLayer::ProgressionLinks::unlockChapterPack = [this](int32_t chapter) {
            packs.push_back(chapter);
        };
    }
    // Pending changes are flushed while the store is still open, and the database is disposed
    // before the queue and preferences it was given are destroyed. The null check lets this run
    // again when everything is already closed, as when TearDown follows a test that stopped
    // between Close() and Start().
    void Close() {
        if (queue) queue->Flush();
        Accounts::RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
        queue.reset();
        batches.reset();
        sqlite.reset();
        prefs.reset();
    }
    // Flushes first, then reads SQLite directly, so the answer is what the file holds and not what
    // is still waiting in the queue. A missing key gives an empty optional.
    std::optional<std::string> Stored(const std::string& key) {
        queue->Flush();
        return sqlite->Read(key);
    }

    // A run of the warrior in `chapter`, at `stage` of `goal`, its reward stream at `state`, saved.
    std::shared_ptr<BaseGameplayModeData> PutRun(int32_t chapter, int32_t stage, int32_t goal,
                                                 uint32_t state = 12345, int32_t classId = 1) {
        auto run = std::make_shared<BaseGameplayModeData>();
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(classId),
                                           Categories::None, Categories::None, std::vector<int32_t>{});
        run->randomState = RandomState::WithSeed(7);
        // The reward stream gets a known state, apart from the seed of the other streams, so a
        // test can repeat its draws or tell that none were made.
        run->randomState.Get(RandomType::CompleteRunReward).value = platform::RandomStream(state);
        run->chapterId = chapter;
        run->stage = stage;
        run->stageEventData->goalStage = goal;
        BaseGameplayModeApi::SetData(run);
        // The flush puts the run on file in a commit of its own, ahead of whatever the test does
        // next.
        queue->Flush();
        return run;
    }
    // Steps at most ten frames and may return an unfinished task: a completion that waits for the
    // level-up popup stays open until CloseLevelUp() is called and another frame has run.
    platform::Task<> Complete(BattleResult result) {
        auto task = Completion().CompleteCampaignAsync(result, {});
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
        return task;
    }
    // Gives the state of the first run-result popup shown, or null if there was none. The cast is
    // unchecked and relies on the popup index to tell the state's type.
    std::shared_ptr<GameSystem::RunResultPopupState> Result() const {
        for (const auto& shown : popups->shown)
            if (shown.index == PopupIndex::RunResult)
                return std::static_pointer_cast<GameSystem::RunResultPopupState>(shown.state);
        return nullptr;
    }
    static int32_t Gold() { return Inventories::GetResource(ResourceType::Currency, Id(0)); }
    // Sums every gold entry, since a list may hold several: gold 10, diamond 5 and gold 3 give 13.
    static int32_t GoldIn(const std::vector<Resource>& resources) {
        int32_t gold = 0;
        for (const auto& r : resources)
            if (r.type == ResourceType::Currency && r.id.MainId() == 0) gold += r.amount;
        return gold;
    }
    // Closes each recorded level-up popup by calling its onClose, and does nothing if none was
    // shown. The records stay in the list, so a second call would run the same callbacks again.
    static void CloseLevelUp(GameSystem::RecordingPopupController& popups) {
        for (const auto& shown : popups.shown)
            if (shown.index == PopupIndex::LevelUp) {
                auto state = std::static_pointer_cast<GameSystem::LevelUpPopup::State>(shown.state);
                if (state->onClose) state->onClose();
            }
    }

    // Members are destroyed in reverse order, so the clock, the folder and the sound manager
    // outlive the stores and recorders declared after them.
    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    std::unique_ptr<platform::testing::TempFolder> folder = std::make_unique<platform::testing::TempFolder>();
    platform::NullSoundManager sound;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<BatchRecordingStore> batches;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<RecordingLoadingViewController> loading;
    std::unique_ptr<RetentionLayer::Testing::RecordingQuestTrigger> quests;
    std::vector<int32_t> packs;
};

// Takes the highest chapter id in the table, so the last-chapter case follows the table's data. An
// empty table gives 0.
int32_t LastChapter() {
    int32_t last = 0;
    for (const auto& [id, row] : Config::Loader::Campaigns::ChapterConfig()->Records())
        last = std::max(last, id);
    return last;
}

TEST_F(CompletionStoreTest, EachOutcomeRecordsItsProgressGrantsAndDeletesTheRun) {
    struct Case {
        const char* name;
        std::function<void()> before;
        // A chapter of -1 stands for the last chapter here too. runStage is the stage saved in the
        // run, while the result carries its own.
        int32_t chapter, runStage;
        BattleResult result;
        int32_t unlockedAfter;  // -1: the last chapter
        std::vector<int32_t> packs;
        bool talent;
        int32_t counted, quests;
        // stage is what the popup must show. maxStage is combined with the best stage held before
        // the run, and the larger of the two is expected.
        int32_t stage, maxStage;
        bool backRefreshes;  // UpdateMainMenuAsync, not BackToMainMenuAsync
    };
    // A win shows stage 30, the goal given to PutRun, even when the result says 12. The other
    // outcomes show one stage less than they ended on, so 8 gives 7, but 0 stays 0. An abandon at
    // 5 raises the best stage to 4, while an exception at 5 shows 4 and leaves the best at 0.
    const std::vector<Case> cases = {
        {"the first win of the highest chapter",
         {},
         0,
         30,
         {BattleResultOutcome::Win, 30},
         1,
         {1},
         true,
         1,
         1,
         30,
         30,
         false},
        {"a win below the highest unlocked chapter",
         [] {
             // Chapter 1 is opened beforehand, so winning chapter 0 unlocks nothing new and no
             // chapter pack is expected.
             int32_t next = 0;
             ASSERT_TRUE(Campaigns::UnlockNextCampaignChapter(next));
         },
         0,
         12,
         {BattleResultOutcome::Win, 12},
         1,
         {},
         true,
         1,
         1,
         30,
         30,
         false},
        {"a win of the last chapter",
         [] { Campaigns::CheatCampaign(LastChapter()); },
         -1,
         30,
         {BattleResultOutcome::Win, 30},
         -1,
         {},
         true,
         1,
         1,
         30,
         30,
         false},
        {"a loss at stage 0", {}, 0, 0, {BattleResultOutcome::Lose, 0}, 0, {}, true, 0, 0, 0, 0, false},
        {"a loss below the chapter's best",
         [] { Campaigns::UpdateHighestCampaignStage(0, 20); },
         0,
         8,
         {BattleResultOutcome::Lose, 8},
         0,
         {},
         true,
         0,
         0,
         7,
         20,
         false},
        {"an abandon", {}, 0, 5, {BattleResultOutcome::Abandon, 5}, 0, {}, false, 0, 0, 4, 4, true},
        {"an exception", {}, 0, 5, {BattleResultOutcome::Exception, 5}, 0, {}, false, 0, 0, 4, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is closed before its folder is replaced, and each case then starts from an
        // empty save, so no progress carries over from the case before.
        Close();
        folder = std::make_unique<platform::testing::TempFolder>();
        Start();
        if (c.before) c.before();
        // Only what the completion calls counts.
        packs.clear();
        quests->filters.clear();
        const int32_t chapter = c.chapter < 0 ? LastChapter() : c.chapter;
        const int32_t unlocked = c.unlockedAfter < 0 ? LastChapter() : c.unlockedAfter;
        // The best stage and the gold are read after the case's preparation and before the run, so
        // the checks below measure what the completion itself changed.
        const int32_t highestBefore = Campaigns::GetHighestCampaignStage(chapter);
        const int32_t goldBefore = Gold();
        PutRun(chapter, c.runStage, 30);
        // The run must be on file first, or its absence after the completion would prove nothing.
        ASSERT_TRUE(Stored("GameplayData"));

        auto task = Complete(c.result);
        // A grant that raises the account level leaves the task waiting on the level-up popup.
        // Closing it and stepping a few frames lets the task finish; without such a popup this
        // changes nothing.
        CloseLevelUp(*popups);
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_FALSE(task.IsFaulted());

        EXPECT_EQ(Campaigns::GetHighestUnlockedCampaignChapter(), unlocked);
        EXPECT_EQ(packs, c.packs);
        // The idle rewards move to the unlocked chapter's row.
        if (const auto idle = RetentionLayer::Idles::API::GetData()) {
            // The expected row is the newly unlocked chapter, or 0 where no pack was unlocked. The
            // check is skipped when there is no idle data.
            EXPECT_EQ(idle->rewardId, c.packs.empty() ? 0 : c.packs[0]);
        }
        EXPECT_EQ(Features::IsHasMechanic(FeaturesType::UnlockTalent), c.talent);
        EXPECT_EQ(Counter::GetCount(chapter), c.counted);
        // This is an ASSERT because filters[0] is read next.
        ASSERT_EQ(quests->filters.size(), static_cast<size_t>(c.quests));
        if (c.quests > 0) {
            EXPECT_EQ(quests->filters[0],
                      RetentionLayer::QuestSystems::QuestUpdateFilter(
                          RetentionLayer::QuestSystems::QuestType::CompleteCampaignChapter, 1.0f, {chapter}));
        }
        // After a best of 20, a loss at stage 8 must leave 20: a worse run does not lower the
        // record.
        EXPECT_EQ(Campaigns::GetHighestCampaignStage(chapter), std::max(highestBefore, c.maxStage));
        EXPECT_FALSE(BaseGameplayModeApi::HasData());
        EXPECT_FALSE(Stored("GameplayData"));

        const auto state = Result();
        ASSERT_TRUE(state);
        EXPECT_EQ(popups->hideAllCalls, 1);
        EXPECT_EQ(state->outcome, c.result.outcome);
        EXPECT_EQ(state->chapterIndex, chapter);
        EXPECT_EQ(state->stage, c.stage);
        EXPECT_EQ(state->maxStage, std::max(highestBefore, c.maxStage));
        // The wallet must grow by exactly the gold listed in the popup, so what the player is
        // shown and what is paid cannot drift apart.
        EXPECT_EQ(Gold(), goldBefore + GoldIn(state->resources));
        ASSERT_TRUE(state->recordController);
        EXPECT_EQ(state->recordController->PlayerID(), 1);

        auto back = state->BackToMainMenuAsync({});
        platform::FrameLoop::Main().Step(1.0 / 60.0);
        // The two checks work as a pair. With backRefreshes false, the first alone would also pass
        // if neither the menu nor the loading screen was called; the second then demands exactly
        // one loading call and no menu call.
        EXPECT_EQ(!menu->calls.empty() && loading->calls.empty(), c.backRefreshes);
        EXPECT_EQ(menu->calls.empty() && loading->calls.size() == 1, !c.backRefreshes);
    }
}

TEST_F(CompletionStoreTest, TheGrantIsTheChaptersRewardsMergedWithTheStreamAdvancedInTheRun) {
    const BattleResult win(BattleResultOutcome::Win, 30);
    // This stream starts at the same state as PutRun's default, so the same draws must give the
    // same rewards.
    platform::RandomStream random(12345);
    const auto expected = RetentionLayer::Economy::GResources::Operations::ResourceOperations::Merge(
        Campaigns::GetRewardsForCampaignCompletion(0, 1, win, random));
    auto run = PutRun(0, 30, 30);
    EXPECT_EQ(Completion::GetRewards(win, *run), expected);
    // Equal end states show that GetRewards advanced the run's own stream, not a copy, and by the
    // same draws as the direct call.
    EXPECT_EQ(run->randomState.Get(RandomType::CompleteRunReward).value.state, random.state);
}

TEST_F(CompletionStoreTest, GoldAndAccountExperienceTakeTheirCampaignBoostsRoundedHalfToEven) {
    namespace Attr = RetentionLayer::GameAttributes;
    using Modifier = Attr::API::Modifier;
    const auto bonus = [](float value, const char* key) {
        return Modifier(value, Modifier::AttributeModifierType::BaseAdditive, Modifier::LifeTimeType::None,
                        key);
    };
    struct Case {
        float gold, xp;
        int32_t goldIn, goldOut, xpIn, xpOut;
    };
    // A bonus of 0.25 on 10 gives 12.5, which rounds to 12, and 0.5 on 11 gives 16.5, which rounds
    // to 16; rounding halves up would give 13 and 17. Both bonuses are exact in binary, so the
    // products fall exactly on the half. The last case has no modifiers and must keep its amounts.
    for (const Case& c : {Case{0.25f, 0.5f, 10, 12, 11, 16}, Case{0.5f, 0.25f, 11, 16, 10, 12},
                          Case{0.0f, 0.0f, 7, 7, 9, 9}}) {
        // Without this reset the bonuses of the previous case would still count.
        Attr::API::ResetForTesting();
        if (c.gold != 0) {
            ASSERT_TRUE(
                Attr::API::AddModifier(Attr::AttributeType::GoldGainFromCampaign, bonus(c.gold, "g")));
        }
        if (c.xp != 0) {
            ASSERT_TRUE(
                Attr::API::AddModifier(Attr::AttributeType::AccountXpGainFromCampaign, bonus(c.xp, "x")));
        }
        // The checks below go by position. Diamonds and class experience are in the list to show
        // that the two boosts leave them alone.
        std::vector<Resource> list = {
            Resource::Currency(RetentionLayer::CurrencyType::Gold, c.goldIn),
            Resource::Exp(RetentionLayer::ExperienceType::Account, c.xpIn),
            Resource::Currency(RetentionLayer::CurrencyType::Diamond, 10),
            Resource::ClassExp(1, 10),
        };
        Completion::ApplyCampaignBoosts(list);
        EXPECT_EQ(list[0].amount, c.goldOut);
        EXPECT_EQ(list[1].amount, c.xpOut);
        EXPECT_EQ(list[2].amount, 10);
        EXPECT_EQ(list[3].amount, 10);
    }
}

TEST_F(CompletionStoreTest, TheLevelSeriesHoldEveryLevelPassed) {
    const auto info = [](int32_t level) {
        return LevelInfo{level, level * 10, level * 10 + 10, level * 10 - 10, false};
    };
    const LevelInfo before{3, 35, 40, 30, false}, same{3, 38, 40, 30, false}, after{5, 52, 60, 50, false};
    // With no level gained, the series is just the state before and the state after.
    EXPECT_EQ(Completion::GetLevelInfos(before, same, info), (std::vector<LevelInfo>{before, same}));
    // From level 3 to 5 the series is the state before, the full rows of levels 3 and 4, then the
    // state after: the starting level has a row of its own and the reached level does not. That
    // makes levels gained plus two entries, here 2 + 2 = 4.
    EXPECT_EQ(Completion::GetLevelInfos(before, after, info),
              (std::vector<LevelInfo>{before, info(3), info(4), after}));
}

TEST_F(CompletionStoreTest, TheLevelUpPopupComesOnlyAfterTheResultIsShown) {
    PutRun(0, 30, 30);
    // Enough account experience on the way to rise a level with the run's own.
    RetentionLayer::Experiences::API::CheatLevel(2);
    // Uses up the level-up caused by the cheat, so that one found pending later comes from the
    // run.
    RetentionLayer::Experiences::API::TriggerLevelUp();
    const int32_t level = RetentionLayer::Experiences::API::GetAccountLevel();
    const auto next = RetentionLayer::Experiences::API::GetAccountLevelInfo(level);
    // Leaves the account one point short of the next level. With nextExp at 100 and 40 held, this
    // adds 59 to reach 99, and the run's own experience then crosses the line.
    Inventories::AddResource(
        Resource::Exp(RetentionLayer::ExperienceType::Account,
                      next.nextExp - Inventories::GetResource(ResourceType::Experience, Id(0)) - 1));
    popups->shown.clear();

    // Settle is called by itself here, so the grant can be checked without the popups that the
    // whole completion opens.
    auto state = Completion::Settle({BattleResultOutcome::Win, 30});
    EXPECT_TRUE(popups->shown.empty()) << "nothing opens during the grant";
    ASSERT_GT(RetentionLayer::Experiences::API::GetAccountLevel(), level);
    // The level-up is held back, not lost: it is still pending once the grant is done.
    EXPECT_TRUE(RetentionLayer::Experiences::API::IsCanTriggerLevelUp());
    // The count is the levels gained plus the states before and after. Entry 1 is therefore the
    // full row of the starting level.
    EXPECT_EQ(state->accountLevelInfos->size(),
              static_cast<size_t>(RetentionLayer::Experiences::API::GetAccountLevel() - level + 2));
    EXPECT_EQ(state->accountLevelInfos->at(1).level, level);
    EXPECT_FALSE(RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp);

    // Now through the whole completion, on a second run.
    RetentionLayer::Experiences::API::TriggerLevelUp();
    popups->shown.clear();
    Inventories::AddResource(Resource::Exp(RetentionLayer::ExperienceType::Account, 0));
    const int32_t now = RetentionLayer::Experiences::API::GetAccountLevel();
    const auto nextNow = RetentionLayer::Experiences::API::GetAccountLevelInfo(now);
    // The pause keeps this preparation from opening a level-up popup of its own, and it is lifted
    // before the completion runs.
    RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp = true;
    Inventories::AddResource(
        Resource::Exp(RetentionLayer::ExperienceType::Account,
                      nextNow.nextExp - Inventories::GetResource(ResourceType::Experience, Id(0)) - 1));
    RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp = false;
    PutRun(0, 30, 30);
    auto task = Complete({BattleResultOutcome::Win, 30});
    std::vector<PopupIndex> order;
    for (const auto& shown : popups->shown) order.push_back(shown.index);
    EXPECT_EQ(order, (std::vector<PopupIndex>{PopupIndex::RunResult, PopupIndex::LevelUp}));
    EXPECT_FALSE(task.IsCompleted()) << "done once the level-up popup closes";
    CloseLevelUp(*popups);
    // The closed popup lets the waiting task go on, and this frame gives it the chance to finish.
    platform::FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(RetentionLayer::Experiences::API::IsCanTriggerLevelUp());
}

TEST_F(CompletionStoreTest, OneCommitHoldsTheWalletTheChaptersTheFeaturesTheCountersAndTheRunsDeletion) {
    PutRun(0, 30, 30);
    // Drops the commits made by the start-up and by saving the run, so the batches left belong to
    // the completion.
    batches->batches.clear();
    auto task = Complete({BattleResultOutcome::Win, 30});
    queue->Flush();
    const std::set<std::string> together = {"InventoryData", "CampaignData", "FeatureFlagsData",
                                            "UserDataCollections", "-GameplayData"};
    // The batch may carry other keys as well. std::includes needs sorted ranges, which std::set
    // provides.
    const auto holds = [&](const std::set<std::string>& batch) {
        return std::includes(batch.begin(), batch.end(), together.begin(), together.end());
    };
    EXPECT_TRUE(std::any_of(batches->batches.begin(), batches->batches.end(), holds));
    // No other commit may remove the run. Otherwise a stop between two commits could leave a file
    // where the run is gone but its rewards are missing.
    for (const auto& batch : batches->batches)
        if (!holds(batch)) {
            EXPECT_FALSE(batch.contains("-GameplayData"));
        }
}

TEST_F(CompletionStoreTest, AFailingGrantKeepsTheStepsMadeBeforeItAndClearsThePause) {
    PutRun(0, 30, 30);
    // Makes the grant fail at its class experience, after the chapter has already been unlocked
    // and counted.
    RetentionLayer::Economy::Inventories::Links::addClassXp = [](int32_t, int32_t) {
        platform::Throw(platform::ExceptionKind::IO, "the class record cannot be written");
    };
    auto task = Complete({BattleResultOutcome::Win, 30});
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    // The pause must be lifted on the failing path too, or later level-ups would stay held back.
    EXPECT_FALSE(RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp);
    EXPECT_EQ(Result(), nullptr);
    // The chapter unlocked before the grant reached the file; the run, deleted after it, stays.
    Close();
    RetentionLayer::Economy::Inventories::Links::ResetForTesting();
    // Starting again on the same folder makes the checks below read what the file kept, not what
    // was left in memory.
    Start();
    EXPECT_EQ(Campaigns::GetHighestUnlockedCampaignChapter(), 1);
    EXPECT_EQ(Counter::GetCount(0), 1);
    EXPECT_TRUE(Stored("GameplayData"));
}

TEST_F(CompletionStoreTest, BadRunsFailBeforeAnyChange) {
    struct Case {
        const char* name;
        bool run;
        int32_t chapter, classId;
        const char* says;
    };
    for (const Case& c : {Case{"no run", false, 0, 1, "No run to complete"},
                          Case{"a chapter without a reward row", true, 999, 1, "No row 999"},
                          Case{"an unknown class", true, 0, 77, "Class with id 77 not found."}}) {
        SCOPED_TRACE(c.name);
        // Empties the slot, so the case without a run does not find one and no case sees the run
        // of the case before.
        BaseGameplayModeApi::SetData(nullptr);
        std::shared_ptr<BaseGameplayModeData> run;
        // The state 4242 differs from PutRun's default, so finding it again at the end shows that
        // no reward was drawn.
        if (c.run) run = PutRun(c.chapter, 10, 30, 4242, c.classId);
        // A key that is not stored gives an empty optional, so the comparisons below also catch a
        // record that the failed completion created.
        const auto storedRun = Stored("GameplayData");
        const auto wallet = Stored("InventoryData");
        const auto chapters = Stored("CampaignData");
        auto task = Completion().CompleteCampaignAsync({BattleResultOutcome::Lose, 10}, {});
        // No frame is stepped before this check, so the failure has to come straight from the
        // call, before the completion waits on anything.
        ASSERT_TRUE(task.IsFaulted());
        try {
            // Result() is expected to rethrow the task's failure; if it returns instead, the next
            // line reports that.
            task.Result();
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(Stored("GameplayData"), storedRun);
        EXPECT_EQ(Stored("InventoryData"), wallet);
        EXPECT_EQ(Stored("CampaignData"), chapters);
        if (run) {
            EXPECT_TRUE(BaseGameplayModeApi::HasData());
            EXPECT_EQ(run->randomState.Get(RandomType::CompleteRunReward).value.state, 4242u);
        }
        EXPECT_TRUE(popups->shown.empty());
    }
}

}  // namespace
}  // namespace Game
