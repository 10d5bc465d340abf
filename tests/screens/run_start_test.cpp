// The two run starts behind the loading screen's phases, on the shipped tables, the recording meta
// ports and the real gameplay scene (its entry point and the battle scene's world), and the entry
// point itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "boot/gameplay_entry_point.h"
#include "boot/start_campaign_process.h"
#include "boot/start_tutorial_process.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/headless_world_builder.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "meta/progression/game_modes_api.h"
#include "platform/analytics/analytics_service.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/screen.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/spell.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "stage_events/headless/new_run_record.h"
#include "stage_events/headless/snapshot_run_storage.h"

namespace Game::Boot {
namespace {

using Data = BaseGameplayModeData;
using Slot = BaseGameplayModeApi::Slot;
using Game::Gameplay::StageEvents::Headless::SnapshotRunStorage;

constexpr double kFrame = 1.0 / 60.0;

// The stage-event registry without a "Tutorial" binding: every other key as the game's.
class NoTutorialEventBinder final : public Quendar::Core::TypeBinder::Binder<IStageEvent> {
public:
    Quendar::Core::Result<std::shared_ptr<IStageEvent>> LazyGet(std::string_view key) const override {
        // The missing key comes back as an error result, not as an exception, and the rest is
        // passed on to the real binder.
        if (key == "Tutorial") return Quendar::Core::Result<>::Err("Action not found: Tutorial");
        return game_.LazyGet(key);
    }

private:
    Config::StageEventBinder game_;
};

// The binding is shared by the whole process, so a test that replaces it must put the game's
// binder back. The reset comes first so that Init starts from an unbound state.
void BindStageEvents(std::shared_ptr<const Quendar::Core::TypeBinder::Binder<IStageEvent>> binder) {
    using Events = Quendar::Core::TypeBinder::Binded<IStageEvent>;
    Events::ResetForTesting();
    Events::Init(std::move(binder));
}

// The run slot's storage: the stored text, the saves and deletes, and a reload that may throw.
class TextRunStorage final : public Quendar::Core::IDataStorage<Data> {
public:
    // An empty optional means that no run is stored, which is what IsHasData reports.
    std::optional<std::string> text;
    // Every text saved, in order: the start's own save comes before any of the mode's.
    std::vector<std::string> saved;
    int saves = 0;
    int deletes = 0;
    bool throwOnLoad = false;

    // The record is turned into text at once through a fresh snapshot writer, whose last snapshot
    // is therefore this save. Later changes to the record do not reach the stored text, and Load
    // builds a new record from it.
    void SaveToLocal(std::shared_ptr<Data> data) override {
        ++saves;
        SnapshotRunStorage writer;
        writer.SaveToLocal(std::move(data));
        text = writer.Snapshots().back().text;
        saved.push_back(*text);
    }
    // The text must be set before this is called, as it is read without a check. The throw comes
    // first, so it happens whatever the text holds.
    Quendar::Core::Result<Data> Load(Quendar::Core::LoadReport*) override {
        if (throwOnLoad) throw std::runtime_error("the disk is gone");
        return SnapshotRunStorage::Read(*text);
    }
    // Only the current text goes. The history in saved and the counters stay, so a check can still
    // see what was written before the delete.
    void Delete() override {
        ++deletes;
        text.reset();
    }
    bool IsHasData() override { return text.has_value(); }
};

// The fixture installs recording ports and an in-memory run slot, then takes a loading process
// through its phases by stepping the frame loop by hand. Its members are public because the case
// tables below reach them through a RunStartTest reference, which protected access would not
// allow.
class RunStartTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // Prepare returns the text of a failure, so an empty string means that the tables and
        // bindings are ready.
        ASSERT_EQ(App::Headless::RunHarness::Prepare([] { App::RegisterAllBindings(); }), "");
    }

    // Besides the test framework, the case loop and one of the tests below call this by hand, so
    // it has to build a full fresh state each time, with new port objects and a new storage.
    void SetUp() override {
        platform::FrameLoop::Restart();
        platform::Screen::SetSize({540, 1080});
        Gameplay::StageEvents::Headless::InstallNewPlayerMetaServices(1);
        classes = std::make_shared<GameSystem::RecordingClassesApi>();
        // Class 1 is both selected and owned, so a start finds its class by default. A test that
        // wants a start to fail selects an id that is not in this map.
        classes->selectedClassId = 1;
        GameSystem::Class owned;
        owned.id = 1;
        owned.isUnlocked = true;
        classes->classes[1] = owned;
        GameSystem::Port<GameSystem::IClassesApi>::Install(classes);
        talents = std::make_shared<GameSystem::RecordingTalentsApi>();
        GameSystem::Port<GameSystem::ITalentsApi>::Install(talents);
        equipments = std::make_shared<GameSystem::RecordingEquipmentsApi>();
        GameSystem::Port<GameSystem::IEquipmentsApi>::Install(equipments);
        views = std::make_shared<GameSystem::RecordingViewController>();
        GameSystem::Port<GameSystem::IViewController>::Install(views);
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        analytics = std::make_shared<platform::RecordingAnalyticsService>();
        platform::IAnalyticsService::Install(analytics);
        App::Headless::InstallPresentedBattleStandIns();
        storage = std::make_shared<TextRunStorage>();
        // The slot is unbound first so that it works on this test's storage and not on one bound
        // earlier.
        BaseGameplayModeApi::Unbind();
        BaseGameplayModeApi::Bind(storage);
        RetentionLayer::GameModes::API::ResetForTesting();
        // This is read before the test makes any world, so that the tear-down can tell a
        // controller left behind by a world from one that was there already.
        overlayBefore = GameSystem::Port<GameSystem::ITutorialsController>::IsInstalled();
    }

    void TearDown() override {
        // This undoes the binder swap of the case without a tutorial event, which would otherwise
        // reach into later tests.
        if (eventsWithoutTutorial) BindStageEvents(std::make_shared<Config::StageEventBinder>());
        eventsWithoutTutorial = false;
        // The scene is replaced while the slot and the ports are still bound. The two frames give
        // its objects time to go before the things they use are unbound below.
        platform::SceneManager::Main().LoadScene("Empty");
        platform::FrameLoop::Main().RunFrames(2, kFrame);
        // The run world puts a recording controller back in place of its scene's overlay when it
        // goes; left installed, it would take the place of the overlay a later harness run makes.
        if (!overlayBefore) GameSystem::Port<GameSystem::ITutorialsController>::Uninstall();
        BaseGameplayModeApi::Unbind();
        MainMenu::ResetForTesting();
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        platform::IAnalyticsService::Install(nullptr);
        Gameplay::StageEvents::Headless::ResetNewPlayerMetaServices();
        RetentionLayer::GameModes::API::ResetForTesting();
    }

    // Steps frames until the task ends (at most a minute of game time).
    template <class T>
    static void Drive(platform::Task<T>& task) {
        // 3600 steps of 1/60 s make 60 s of game time. Reaching the limit is not reported here, so
        // callers have to check that the task has completed.
        for (int i = 0; i < 3600 && !task.IsCompleted(); ++i) platform::FrameLoop::Main().Step(kFrame);
    }

    // Phase 2 of a process to its end; the failure's text, or empty.
    std::string Phase2(ILoadingProcessor& process) {
        // A timeout and a fault both come back as text, so a test can compare with an empty string
        // or search for a message.
        auto task = process.LoadingResourceAsync({});
        Drive(task);
        if (!task.IsCompleted()) return "phase 2 did not end";
        if (task.IsFaulted()) {
            const std::string why = platform::DescribeException(task.Error());
            // The error is described before the task is marked as observed, which records that the
            // failure has been dealt with here.
            task.MarkObserved();
            return why;
        }
        return "";
    }

    // The result is null while no loaded scene holds an entry point, and the failed-start test
    // uses that to show that the gameplay scene was not reached.
    static GameplayEntryPoint* Entry() {
        return platform::SceneManager::Main().FindFirstObjectOfType<GameplayEntryPoint>();
    }

    // A stored run of chapter 1, stage 3, as a run the player left.
    void StoreRun() {
        auto stored = Gameplay::StageEvents::Headless::NewRunRecord({1, 9, 1, 3});
        // The player's guid is kept so that a check can tell a resumed player from a newly built
        // one.
        storedPlayer = stored->player->guid;
        storage->SaveToLocal(stored);
        // The save made here must not count as one of the start's. The text also remains as the
        // first entry of saved, so a case that reads that entry must not call StoreRun.
        storage->saves = 0;
    }
    EntityId storedPlayer;
    bool eventsWithoutTutorial = false;
    bool overlayBefore = false;  // whether a tutorials controller was installed before the test

    std::shared_ptr<GameSystem::RecordingClassesApi> classes;
    std::shared_ptr<GameSystem::RecordingTalentsApi> talents;
    std::shared_ptr<GameSystem::RecordingEquipmentsApi> equipments;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<platform::RecordingAnalyticsService> analytics;
    std::shared_ptr<TextRunStorage> storage;
};

// This is the last key in the table's own order, not a computed maximum, and 0 when the table has
// no rows.
int32_t LastChapter() {
    int32_t last = 0;
    for (const int32_t key : Config::Loader::Campaigns::ChapterConfig()->Records().Keys()) last = key;
    return last;
}

// The rarity is fixed to Rare, which the expected equipment in the campaign case repeats.
GameSystem::EquippedItem Equipped(int32_t configId, std::vector<int32_t> skills, int32_t level) {
    GameSystem::EquippedItem item;
    item.configId = configId;
    item.rarity = RetentionLayer::EquipmentRarity::Rare;
    item.level = level;
    item.skills = std::move(skills);
    return item;
}

TEST_F(RunStartTest, TheChapterIsCappedAtTheLastRowWithNoLowerBound) {
    const int32_t last = LastChapter();
    // No phase is run in this test, so the cap already holds on a process that has only been
    // built.
    EXPECT_EQ(StartCampaignProcess(last + 5).ChapterId(), last);
    EXPECT_EQ(StartCampaignProcess(last).ChapterId(), last);
    EXPECT_EQ(StartCampaignProcess(-3).ChapterId(), -3);
}

// Each case sets the meta game and the slot's storage up, runs phase 2 of one start and checks the
// slot's run, the saves and the analytics.
struct StartCase {
    const char* name;
    bool tutorial;
    // arrange runs after a fresh set-up and before the process is built. check runs once phase 2
    // has ended without an error and the slot holds a run.
    std::function<void(RunStartTest&)> arrange;
    std::function<void(Data& run, RunStartTest&)> check;
};

TEST_F(RunStartTest, EachStartBuildsOrResumesTheRunAsItShould) {
    const auto predictive = 3054;  // a skill whose logic is a stat bonus outside runs
    const auto plain = 3008;
    // Campaign cases start the process with chapter 0, while StoreRun stores chapter 1. The
    // chapter id in the slot therefore tells which of the two records is being played.
    const std::vector<StartCase> cases = {
        {"resume: nothing built, saved or sent, the stored chapter played", false,
         [](RunStartTest& t) { t.StoreRun(); },
         [](Data& run, RunStartTest& t) {
             // The process asked for chapter 0, so 1 can only come from the stored record.
             EXPECT_EQ(run.chapterId, 1);
             EXPECT_EQ(run.stage, 3);
             EXPECT_EQ(run.player->guid, t.storedPlayer);  // no player built
             EXPECT_TRUE(t.analytics->events.empty());
         }},
        {"unreadable stored run: replaced by a new run", false,
         [](RunStartTest& t) { t.storage->text = "{not a run"; },
         [](Data& run, RunStartTest& t) {
             EXPECT_EQ(run.chapterId, 0);
             // This is a lower bound because the mode may save again once it plays.
             EXPECT_GE(t.storage->saves, 1);
             ASSERT_EQ(t.analytics->events.size(), 1u);
             EXPECT_EQ(t.analytics->events[0].name, "level_start");
         }},
        {"a throwing reload: the stored run deleted, a new run", false,
         [](RunStartTest& t) {
             t.StoreRun();
             t.storage->throwOnLoad = true;
         },
         [](Data& run, RunStartTest& t) {
             // StoreRun set the save counter back to 0, so a save counted below belongs to the new
             // run.
             EXPECT_EQ(t.storage->deletes, 1);
             EXPECT_NE(run.player->guid, t.storedPlayer);
             EXPECT_GE(t.storage->saves, 1);
         }},
        {"no equipment: no skills, six empty slots, the totals' power", false, [](RunStartTest&) {},
         [](Data& run, RunStartTest&) {
             EXPECT_TRUE(run.bonusPlayerData.equipmentSkills.empty());
             EXPECT_EQ(run.bonusPlayerData.equipmentModels,
                       std::vector<BonusPlayerData::Equipment>(6, BonusPlayerData::Equipment::Empty()));
             EXPECT_GT(run.bonusPlayerData.power, 0);
             EXPECT_TRUE(run.isPlaying);
             // The goal comes from the row of chapter 0, the chapter that the process was given.
             EXPECT_EQ(run.stageEventData->goalStage,
                       (*Config::Loader::Campaigns::ChapterConfig())[0]->timespan);
             // Spell 2 in slot 2, and every stat type present.
             std::shared_ptr<Spell> spell;
             EXPECT_TRUE(run.player->SpellManager().TryGetSpellWithConfigId(2, spell));
             EXPECT_TRUE(run.player->SpellManager().spells.count(2));
             // The loop takes the enum values from 0 up to and including PerkRewardAmount. A stat
             // added after that one would not be covered.
             for (int32_t i = 0; i <= static_cast<int32_t>(StatType::PerkRewardAmount); ++i) {
                 float value = -1;
                 EXPECT_TRUE(run.player->StatManager().TryGetStatValue(static_cast<StatType>(i), value)) << i;
             }
         }},
        {"campaign: skills without a row or with a stat bonus and talents without a Talent row left out",
         false,
         [=](RunStartTest& t) {
             // Item 11 carries 3054 and 3008, and item 12 carries 9999. The first is dropped for
             // its stat bonus and the last for having no row, so the list ends up as 3008 alone.
             t.equipments->equipped = {Equipped(11, {predictive, plain}, 2), Equipped(12, {9999}, 1)};
             Config::TalentRecord kept;
             kept.perkId = 1;
             Config::TalentRecord dropped;
             dropped.perkId = 999999;
             t.talents->unlocked = {kept, dropped};
         },
         [=](Data& run, RunStartTest&) {
             EXPECT_EQ(run.bonusPlayerData.equipmentSkills, std::vector<int32_t>{plain});
             // Perk 1 has a Talent row and stays, while 999999 has none and is left out.
             EXPECT_EQ(run.bonusPlayerData.talentPassives, std::vector<int32_t>{1});
             ASSERT_EQ(run.bonusPlayerData.equipmentModels.size(), 6u);
             const BonusPlayerData::Equipment first{11, RetentionLayer::EquipmentRarity::Rare, 2};
             EXPECT_EQ(run.bonusPlayerData.equipmentModels[0], first);
             // Two items are equipped, so they take indexes 0 and 1 of the six, and index 2 is the
             // first empty one.
             EXPECT_TRUE(run.bonusPlayerData.equipmentModels[2].IsEmpty());
         }},
        {"a NormalClawSize total is overwritten; health starts full", false,
         [](RunStartTest& t) {
             Config::TalentRecord claw;
             claw.statType = StatType::NormalClawSize;
             // The talent's amount is 5, so the value of 1 read below shows that the total did not
             // reach the player's stat.
             claw.statAmount = 5;
             t.talents->unlocked = {claw};
         },
         [](Data& run, RunStartTest&) {
             StatManager& stats = run.player->StatManager();
             EXPECT_FLOAT_EQ(stats.GetStatValue(StatType::NormalClawSize), 1);
             EXPECT_FLOAT_EQ(stats.GetStatValue(StatType::CurrentHealth),
                             stats.GetStatValue(StatType::MaxHealth));
         }},
        {"tutorial: a stored run replaced, every skill, no spell, default equipment and power", true,
         [=](RunStartTest& t) {
             t.StoreRun();
             t.equipments->equipped = {Equipped(11, {predictive, plain, 9999}, 2)};
         },
         [=](Data& run, RunStartTest& t) {
             // The stored run had chapter 1 and stage 3, so 0 and -1 show that it was not resumed.
             EXPECT_EQ(run.chapterId, 0);
             EXPECT_EQ(run.stage, -1);
             // These are the same skills that the campaign case filters. The tutorial keeps all
             // three, even 9999, which has no row.
             EXPECT_EQ(run.bonusPlayerData.equipmentSkills, (std::vector<int32_t>{predictive, plain, 9999}));
             EXPECT_TRUE(run.bonusPlayerData.equipmentModels.empty());
             EXPECT_EQ(run.bonusPlayerData.power, 0);
             std::shared_ptr<Spell> spell;
             EXPECT_FALSE(run.player->SpellManager().TryGetSpellWithConfigId(2, spell));
             EXPECT_TRUE(run.stageEventData->currentStageEventData != nullptr);
             EXPECT_NE(run.player->guid, t.storedPlayer);
             EXPECT_GE(t.storage->saves, 1);
             // A new campaign run sends level_start, while the tutorial sends nothing.
             EXPECT_TRUE(t.analytics->events.empty());
         }},
        {"tutorial without a Tutorial binding: no day data, the run starts all the same", true,
         [](RunStartTest& t) {
             // The flag is what makes the tear-down bind the game's events again, so it has to be
             // set along with the swap.
             t.eventsWithoutTutorial = true;
             BindStageEvents(std::make_shared<NoTutorialEventBinder>());
         },
         [](Data&, RunStartTest& t) {
             // The record as the start saved it, before the mode played on.
             ASSERT_FALSE(t.storage->saved.empty());
             // The first save is the start's own, as nothing was stored before it. The live record
             // may already have moved on, so the text is read back instead.
             const auto stored = SnapshotRunStorage::Read(t.storage->saved.front());
             ASSERT_FALSE(stored.IsErr());
             EXPECT_EQ(stored.Value.stage, -1);
             EXPECT_EQ(stored.Value.stageEventData->currentStageEventData, nullptr);
         }},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh slot and fresh ports this way. The calls stay paired, since the
        // framework's set-up comes before the first pass and its tear-down after the last.
        TearDown();
        SetUp();
        c.arrange(*this);
        std::shared_ptr<ILoadingProcessor> process;
        if (c.tutorial)
            process = std::make_shared<StartTutorialProcess>();
        else
            process = std::make_shared<StartCampaignProcess>(0);
        // A failure here leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(Phase2(*process), "");
        ASSERT_TRUE(Slot::IsContains());
        c.check(*Slot::Get(), *this);
        // The run plays: the entry point drives the mode over the slot's record.
        ASSERT_NE(Entry(), nullptr);
        ASSERT_TRUE(Entry()->CurrentGameplayMode);
        // Both must be the same object, not equal copies, or what the mode changes would not reach
        // the slot.
        EXPECT_EQ(Entry()->CurrentGameplayMode->GetCurrentData(), Slot::Get());
    }
}

// A start that fails after its record was made and before the save leaves the slot as stored: the
// next tap is not offered a half-built run.
TEST_F(RunStartTest, AFailedStartPutsTheStoredRunBack) {
    // Nothing is stored in this first half, so a failed start has to leave the slot empty and
    // unsaved.
    classes->selectedClassId = 77;  // not owned
    StartCampaignProcess campaign(0);
    EXPECT_NE(Phase2(campaign).find("Class with id 77 not found."), std::string::npos);
    EXPECT_FALSE(Slot::IsContains());
    EXPECT_EQ(storage->saves, 0);

    // Class 1 is selected again while the stored record is made. The choice then goes back to 77,
    // so that the failure comes from the start itself.
    classes->selectedClassId = 1;
    StoreRun();
    classes->selectedClassId = 77;
    StartTutorialProcess tutorial;
    EXPECT_NE(Phase2(tutorial).find("Class with id 77 not found."), std::string::npos);
    ASSERT_TRUE(Slot::IsContains());
    // Stage 3 is the stored run's. A tutorial record left in the slot would show -1.
    EXPECT_EQ(Slot::Get()->stage, 3);
    // Neither failed start left an entry point behind.
    EXPECT_EQ(Entry(), nullptr);
}

TEST_F(RunStartTest, PhaseOneSwitchesToTheEmptyViewAndTheFinishingStepsSetTheMode) {
    StartCampaignProcess campaign(0);
    auto phase1 = campaign.InitializeAsync({});
    Drive(phase1);
    ASSERT_EQ(views->switched.size(), 1u);
    EXPECT_EQ(views->switched[0].first, GameSystem::ViewIndex::Empty);
    // Phase 2 is skipped on purpose, since the finishing step is checked here without a run.
    auto finish = campaign.FinishedLoadingAsync({});
    Drive(finish);
    EXPECT_EQ(RetentionLayer::GameModes::API::GetGameMode(), RetentionLayer::GameModes::GameMode::Campaign);
    EXPECT_EQ(menu->calls.back(), "ShowAsync None");

    // The mode is reset and the menu's log cleared, so the checks below see what the tutorial does
    // and not what the campaign left.
    RetentionLayer::GameModes::API::ResetForTesting();
    menu->calls.clear();
    StartTutorialProcess tutorial;
    auto done = tutorial.FinishedLoadingAsync({});
    Drive(done);
    EXPECT_EQ(RetentionLayer::GameModes::API::GetGameMode(), RetentionLayer::GameModes::GameMode::Campaign);
    // Unlike the campaign, the tutorial's finishing step does not touch the main menu.
    EXPECT_TRUE(menu->calls.empty());
}

// The tutorial's phase 2 ends 0.15 s of game time after its mode has been entered, not earlier.
TEST_F(RunStartTest, TheTutorialStartEndsAfterItsSettlingTime) {
    StartTutorialProcess tutorial;
    auto task = tutorial.LoadingResourceAsync({});
    auto& loop = platform::FrameLoop::Main();
    std::optional<double> entered;
    // The frames are stepped here instead of through Drive because the first frame with a running
    // sub-state has to be noted as it passes.
    for (int i = 0; i < 3600 && !task.IsCompleted(); ++i) {
        loop.Step(kFrame);
        auto* entry = Entry();
        if (!entered && entry && entry->CurrentGameplayMode && entry->CurrentGameplayMode->CurrentSubState())
            entered = loop.Time();
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_TRUE(entered);
    // The entry is seen only after a step has ended, so it may be noted up to a frame late, and
    // the lower bound allows for that. With 0.15 s and frames of 1/60 s, the accepted span runs
    // from about 0.133 s to 0.2 s.
    EXPECT_GE(loop.Time() - *entered, StartTutorialProcess::kSettleSeconds - kFrame);
    EXPECT_LE(loop.Time() - *entered, StartTutorialProcess::kSettleSeconds + 3 * kFrame);
}

// A world without views: the recording board, HUD and screens, whose calls land in one log.
class RecordingGameplayWorld final : public World::IGameplayWorld {
public:
    RecordingGameplayWorld() {
        Game::Headless::HeadlessWorldBuilder builder;
        world_ = builder.Build();
        // The weak pointer lets IsAlive answer after the world's component has been freed, without
        // keeping it alive.
        alive_ = world_->world->weak_from_this();
    }
    CombatWorld& World() const override { return *world_->world; }
    // Two things make this false: the component has been freed, or it still exists but reports
    // itself as dead.
    bool IsAlive() const override {
        const auto world = alive_.lock();
        return world && world->IsAlive();
    }
    platform::Task<> InitializeAsync(platform::CancellationToken token) override {
        (void)co_await world_->world->InitializeAsync(token);
    }
    // Only the holders of the root and the camera are reset. The rest of the built world stays, so
    // the log can still be read.
    void LeaveNodesToScene() override {
        world_->ownedRoot.reset();
        world_->ownedCamera.reset();
    }
    const Game::Headless::CallLog& Log() const { return *world_->log; }

private:
    std::unique_ptr<Game::Headless::HeadlessWorld> world_;
    std::weak_ptr<platform::Component> alive_;
};

// The entry point is tested on a node of its own with a recording world as its prefab, so no
// loading process or gameplay scene takes part. The ports and the run slot come from the base
// fixture.
class EntryPointTest : public RunStartTest {
protected:
    void SetUp() override {
        RunStartTest::SetUp();
        node = platform::GameObject::Create("Demo_EntryPoint");
        entry = node->AddComponent<GameplayEntryPoint>();
        // The entry point receives ownership, and world is just a view of the last one made. If
        // the factory is not called again, the pointer stays the same, which the reuse test relies
        // on.
        entry->combatWorldPrefab = [this]() -> std::unique_ptr<World::IGameplayWorld> {
            auto made = std::make_unique<RecordingGameplayWorld>();
            world = made.get();
            return made;
        };
    }
    void TearDown() override {
        // The node goes before the base tear-down unbinds the slot and the ports. A test that
        // destroys it earlier must set the pointer to null, because a freed node must not be read
        // here.
        if (platform::IsAlive(node)) platform::GameObject::Destroy(node);
        platform::FrameLoop::Main().RunFrames(2, kFrame);
        RunStartTest::TearDown();
    }
    // The record goes straight into the slot as a new run, and its id counter is the one value
    // that differs between tests.
    void Store(int32_t currentGuid) {
        auto run = Gameplay::StageEvents::Headless::NewRunRecord({1, 3, 0, 0});
        run->currentGuid = currentGuid;
        Slot::CreateNew(run);
    }
    void Start() {
        auto start = entry->StartRogueLikeGameplayModeAsync({});
        Drive(start);
        // An assertion in a helper leaves the helper and not the test, so the caller goes on after
        // a failure here.
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    platform::GameObject* node = nullptr;
    GameplayEntryPoint* entry = nullptr;
    RecordingGameplayWorld* world = nullptr;
};

// Nothing is driven before a start or after the scene goes; the run then stays stored as it was.
TEST_F(EntryPointTest, DrivesTheModeOnlyBetweenAStartAndItsDestruction) {
    EXPECT_FALSE(entry->CurrentGameplayMode);
    platform::FrameLoop::Main().RunFrames(2, kFrame);  // an update without a mode does nothing
    Store(0);
    Start();
    ASSERT_TRUE(entry->CurrentGameplayMode);
    EXPECT_EQ(entry->CurrentGameplayMode->GetCurrentData(), Slot::Get());
    EXPECT_TRUE(entry->CurrentGameplayMode->CurrentSubState());
    // This shared pointer keeps the record alive, so it can be compared and read after the node
    // has gone.
    const auto run = Slot::Get();
    platform::GameObject::Destroy(node);
    node = nullptr;  // freed at the end of the frame; the tear-down must not read it
    platform::FrameLoop::Main().RunFrames(2, kFrame);
    EXPECT_EQ(Slot::Get(), run);
    // Destroying the entry point does not end the run, so it can still be resumed.
    EXPECT_TRUE(run->isPlaying);
}

// A second start on a live world makes none and disposes the world's stage-event view first.
TEST_F(EntryPointTest, ASecondStartReusesTheWorld) {
    Store(0);
    Start();
    RecordingGameplayWorld* first = world;
    const auto disposed = [&] {
        int n = 0;
        // The comparison adds 1 for each log line that matches and 0 for the others.
        for (const auto& line : first->Log().Calls()) n += line == "StageEventView.Dispose";
        return n;
    };
    // The first start may have logged disposals too, so the check below uses the difference and
    // not the total.
    const int before = disposed();
    Store(0);
    Start();
    EXPECT_EQ(entry->WorldsMade(), 1);
    EXPECT_EQ(world, first);
    EXPECT_EQ(disposed(), before + 1);
}

// The stored run's id counter is added to the process's: 7 and 40 make 47 before the mode is built.
TEST_F(EntryPointTest, TheIdCounterMovesPastTheStoredRunsIds) {
    // A start also takes ids of its own, so the counter ends at 7 + 0 + n in one run and 7 + 40 +
    // n in the other. Subtracting removes n and leaves 40.
    const auto counterAfterStart = [this](int32_t currentGuid) {
        Store(currentGuid);
        // The counter is set after the record is made, so that any ids taken while making it do
        // not change the result.
        GuidProvider::Initialize(7);
        Start();
        return GuidProvider::CurrentGuid();
    };
    const int32_t without = counterAfterStart(0);
    // Without a fresh fixture the second start would reuse the first world and might take a
    // different number of ids.
    TearDown();
    SetUp();
    const int32_t with = counterAfterStart(40);
    EXPECT_EQ(with - without, 40);
    EXPECT_GE(with, 47);
}

TEST_F(EntryPointTest, DebugOperationsNeedARunAndAddOnlyBoundPassives) {
    // No run has been started yet, so the operation has to end as a faulted task with a readable
    // message.
    auto failed = entry->DEBUG_HealFullPlayer();
    Drive(failed);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_NE(platform::DescribeException(failed.Error()).find("No run is being played"), std::string::npos);
    failed.MarkObserved();

    Store(0);
    Start();
    Data& run = *Slot::Get();
    auto& passives = run.player->PassiveManager();
    // The passives are nested by type and then by priority, so the sizes of the innermost maps are
    // added up.
    const auto count = [&] {
        size_t n = 0;
        for (const auto& [type, groups] : passives.passiveByTypes)
            for (const auto& [priority, byKey] : groups) n += byKey.size();
        return n;
    };
    const size_t before = count();
    // No record, and a type without a table here: nothing changes, the scope stack is back at its root.
    for (auto* op :
         {+[](GameplayEntryPoint& e) { return e.DEBUG_AddPassive(PassiveType::Buff, 987654, 1); },
          +[](GameplayEntryPoint& e) { return e.DEBUG_RemovePassiveAll(PassiveType::ItemEffect, 1); },
          +[](GameplayEntryPoint& e) { return e.DEBUG_AddPassiveAll(PassiveType::ItemEffect, 1); }}) {
        // The plus sign before each lambda turns it into a plain function pointer, which gives the
        // list a single element type.
        auto task = op(*entry);
        Drive(task);
        // An id without a record or a type without a table is not an error, so the task still has
        // to succeed.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(count(), before);
        EXPECT_EQ(run.triggerScope->current().level, 0);
    }
    // The heal raises health by 100, capped by the stat's own rules.
    run.player->StatManager().SetStat(
        {StatType::CurrentHealth, 1, EventContext(EventType::None, run.player, run.player)});
    // Health was set to 1 just before, so any rise shows that the heal worked. The exact value is
    // not checked because it depends on the player's maximum.
    auto heal = entry->DEBUG_HealFullPlayer();
    Drive(heal);
    ASSERT_TRUE(heal.IsCompletedSuccessfully());
    EXPECT_GT(run.player->StatManager().GetStatValue(StatType::CurrentHealth), 1);
}

}  // namespace
}  // namespace Game::Boot
