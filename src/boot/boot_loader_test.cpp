// The boot run by the real loading screen over the tutorial and run records of a real SQLite save
// file: where it routes, and what a failure does. The run-start processes are reached by name
// through the loading screen's table, here recording ones.
#include "boot/boot_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/boot_layout_readers.h"
#include "boot/game_ui_controller.h"
#include "boot/loading_view_controller.h"
#include "config/binding/binder.h"
#include "config/loader/loader.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "core/screen/game_visual_configuration.h"
#include "kit/input/g_input_manager.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/progression/game_modes_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/testing/meta_start_fixture.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/screen.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::Boot {
namespace {

using Tutorials = RetentionLayer::Tutorials::API;
using RetentionLayer::TutorialsType;
using GameModes = RetentionLayer::GameModes::API;
using RetentionLayer::GameModes::GameMode;

class FixedAccountRecord final : public IAccountRecord {
public:
    explicit FixedAccountRecord(bool has) : has(has) {}
    bool HasData() override { return has; }
    bool has;
};

// A run-start process that notes what the loading machinery asked of it.
class RecordingProcess final : public ILoadingProcessor {
public:
    // The request is copied, so the process does not depend on the caller's object. The log is
    // held by reference and belongs to the fixture, which has to outlive every process made from
    // its table.
    RecordingProcess(LoadingRequest request, std::vector<std::string>& log) : request(request), log(log) {}
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken) override {
        log.push_back(Name() + " InitializeAsync");
        co_return Quendar::Core::Result<>::Ok();
    }
    platform::Task<> LoadingResourceAsync(platform::CancellationToken) override {
        log.push_back(Name() + " LoadingResourceAsync");
        co_return;
    }
    // Noted so that an unexpected call shows: the routing cases list no FinishedLoadingAsync line,
    // and one in the log would make their step comparison fail.
    platform::Task<> FinishedLoadingAsync(platform::CancellationToken) override {
        log.push_back(Name() + " FinishedLoadingAsync");
        co_return;
    }
    platform::Task<> OnFailedAsync(platform::CancellationToken) override {
        log.push_back(Name() + " OnFailedAsync");
        co_return;
    }
    // The chapter number is added for a campaign start alone, so chapter 0 logs "StartCampaign 0
    // InitializeAsync" while the tutorial logs "StartTutorial InitializeAsync". The expected step
    // lists in the routing test rely on this exact text.
    std::string Name() const {
        std::string name = LoadingViewController::ProcessName(request.process);
        if (request.process == LoadingRequest::Process::StartCampaign)
            name += " " + std::to_string(request.chapterId);
        return name;
    }
    LoadingRequest request;
    std::vector<std::string>& log;
};

// Sets up the loading screen, recording doubles for the menu, views and run processes, and a
// SQLite save file. A test usually calls Seed to write the file, then Boot to run the loader, then
// reads the log, the doubles and the file. Much of the state is process-wide, so SetUp and
// TearDown both reset it.
class BootLoaderTest : public RetentionLayer::Testing::MetaStartFixture {
protected:
    void SetUp() override {
        MetaStartFixture::SetUp();
        // The log and the flag are cleared here as well as initialised below, because the routing
        // test calls SetUp again on the same fixture object, where member initialisers do not run
        // a second time.
        log.clear();
        tablesFail = false;
        // Clears the once-per-process flags; without it a boot after the first would skip the
        // bindings and the meta start, and the expected log order would not hold.
        BootLoader::ResetForTesting();
        LoadingViewController::ResetForTesting();
        GameModes::ResetForTesting();
        platform::Screen::SetSize({1080, 2160});
        platform::UiSystem::Main().fonts().UseFixedAdvance();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        // The layout readers are registered before the Instantiate call further down, which builds
        // the loading screen from its layout.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::RegisterNavigationLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        Widgets::RegisterWidgetsLayoutReaders();
        RegisterBootLayoutReaders();
        canvasObject = platform::CreateUiObject("Canvas");
        canvasObject->AddComponent<platform::Canvas>()->UpdatePlacement();
        canvasObject->AddComponent<platform::CanvasScaler>();
        // The loading screen hangs under this canvas and the boot loads another scene while it
        // runs. Keeping the canvas across the load keeps the screen alive, and with it the raw
        // pointer the test holds.
        platform::SceneManager::Main().DontDestroyOnLoad(canvasObject);
        screen = platform::LayoutLoader::Instantiate(kLoadingScreenAddress, canvasObject)
                     ->GetComponent<LoadingViewController>();
        // The port and the fixture share the same object, so the test can read the calls the boot
        // made through the port. The view controller below works the same way.
        menu = std::make_shared<RecordingMainMenu>();
        MainMenu::Install(menu);
        views = std::make_shared<GameSystem::RecordingViewController>();
        GameSystem::Port<GameSystem::IViewController>::Install(views);
        // The store comes first because the queue is built over it; TearDown releases them in the
        // opposite order.
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder / "saves");
        sqliteQueue = std::make_unique<platform::SaveQueue>(*sqlite);
        // This is the loading screen's own table, taken by reference, so the assignments replace
        // what a routed run will find. The factories capture the fixture, which is why TearDown
        // clears the table.
        auto& table = LoadingViewController::ProcessFactories();
        for (const auto process :
             {LoadingRequest::Process::StartCampaign, LoadingRequest::Process::StartTutorial})
            table[process] = [this](const LoadingRequest& r) {
                return std::make_shared<RecordingProcess>(r, log);
            };
    }
    void TearDown() override {
        if (GameUIController::IsExist()) GameUIController::Instance().Dispose(true);
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
        Quendar::Core::GInputManager::ResetForTesting();
        Quendar::Core::GameVisualConfiguration::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<ILoadingProcessor>::ResetForTesting();
        BaseGameplayModeApi::Unbind();
        MainMenu::ResetForTesting();
        AccountRecord::ResetForTesting();
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        // The entries hold a pointer to this fixture, so none may stay behind for a later test to
        // call.
        LoadingViewController::ProcessFactories().clear();
        LoadingViewController::ResetForTesting();
        GameModes::ResetForTesting();
        BootLoader::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        MetaStartFixture::TearDown();
        // The queue goes before the store it was built over.
        sqliteQueue.reset();
        sqlite.reset();
    }

    // The save file as the last launch left it: the tutorials finished and, maybe, a stored run.
    void Seed(std::vector<TutorialsType> finished, bool storedRun) {
        // Binds the records to the file for writing only; they are let go again at the end, so the
        // boot under test has to load them itself.
        BindRecords();
        // With no finished tutorial nothing is written at all, so a first launch is tested with
        // the tutorial record absent rather than present and empty.
        if (!finished.empty()) {
            Tutorials::Slot::CreateNew();
            for (const auto type : finished) Tutorials::Slot::Get()->tutorialKeys[type] = Status::Claimed;
            Tutorials::Slot::Save();
        }
        // A default run is enough: the tests only ask whether a run is still stored, not what it
        // holds.
        if (storedRun) BaseGameplayModeApi::SetData(std::make_shared<BaseGameplayModeData>());
        // Flushed before the records are let go, so that what was queued is in the save file when
        // the boot reads it.
        sqliteQueue->Flush();
        Tutorials::Slot::ResetForTesting();
        BaseGameplayModeApi::Unbind();
    }
    // The tutorial and run records on the save file, loaded from it.
    void BindRecords() {
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        // A test may boot twice, and the second boot arrives here with the first one's slot still
        // set up, so the slot is reset before it is initialised again.
        Tutorials::Slot::ResetForTesting();
        Tutorials::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Tutorials::Data>>(
                "TutorialsData", converter, *sqliteQueue));
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", converter, *sqliteQueue));
    }

    // The links a test boot takes: each step noted, the records bound to the save file.
    BootLinks Links() {
        // The audio link is left empty, which the boot takes as nothing to do. The callbacks
        // capture the fixture, so a loader made from these links must not run after it is gone.
        BootLinks links;
        links.loadTables = [this](platform::CancellationToken) -> platform::Task<> {
            // Logged before the possible failure, so "tables" tells that the step was reached, not
            // that it succeeded. The flag is read when the step runs, so a test may set it at any
            // time before the boot.
            log.push_back("tables");
            if (tablesFail)
                platform::Throw(platform::ExceptionKind::InvalidOperation, "a table did not read");
            co_return;
        };
        links.startNavigation =
            [this](platform::CancellationToken) -> platform::Task<Quendar::Core::Result<>> {
            log.push_back("navigation");
            co_return Quendar::Core::Result<>::Ok();
        };
        links.registerBindings = [this] { log.push_back("bindings"); };
        // Binding happens inside this step, as the routing that follows depends on the tutorials
        // stored in the file.
        links.initializeRecordRegistry = [this] {
            log.push_back("registry");
            BindRecords();
        };
        links.checkBackend = [this](platform::CancellationToken) -> platform::Task<> {
            log.push_back("backend");
            co_return;
        };
        links.startMeta = [this] { log.push_back("meta"); };
        links.initializePowerNotification = [this] { log.push_back("power toast"); };
        return links;
    }

    std::shared_ptr<BootLoader> Boot(std::optional<bool> account) {
        if (account) AccountRecord::Install(std::make_shared<FixedAccountRecord>(*account));
        auto boot = std::make_shared<BootLoader>(Links());
        auto run = screen->LoadingAsync(boot);
        // The frames are stepped by hand. The cap of 2000 steps, about 33 simulated seconds at
        // 1/60 each, makes a stuck run fail the expectation below instead of hanging the test.
        for (int i = 0; i < 2000 && !run.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60);
        // Holds for failing boots too: the loading screen ends its run normally and keeps the
        // exception for LastFault, so failure is read from there and from Failed.
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        // Tests read the store directly, past the queue, so pending writes have to be in the file
        // first.
        sqliteQueue->Flush();
        return boot;
    }
    // Compares whole lines, so a process step is found only by its full text, name and method
    // together.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    bool MenuCalled(const std::string& call) const {
        return std::find(menu->calls.begin(), menu->calls.end(), call) != menu->calls.end();
    }

    platform::GameObject* canvasObject = nullptr;
    LoadingViewController* screen = nullptr;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    // Declared before the queue, so that plain member destruction also ends the queue first.
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> sqliteQueue;
    std::vector<std::string> log;
    bool tablesFail = false;
};

// With neither tutorial finished the route is the tutorial, and with the mechanics alone it is the
// first chapter, whatever the account says. Once the adventure is finished the account decides:
// the main menu with one, the title without.
TEST_F(BootLoaderTest, RoutesByTheStoredTutorialsAndTheAccount) {
    struct Case {
        const char* name;
        std::vector<TutorialsType> finished;
        std::optional<bool> account;  // nullopt: the stand-in
        BootRoute route;
        // The lines the recording process should log, in order; empty for the routes that start no
        // process.
        std::vector<std::string> processSteps;
    };
    const std::vector<std::string> tutorial = {"StartTutorial InitializeAsync",
                                               "StartTutorial LoadingResourceAsync"};
    const std::vector<std::string> chapter = {"StartCampaign 0 InitializeAsync",
                                              "StartCampaign 0 LoadingResourceAsync"};
    const Case cases[] = {
        {"first launch", {}, false, BootRoute::Tutorial, tutorial},
        {"first launch, stand-in account", {}, std::nullopt, BootRoute::Tutorial, tutorial},
        {"mechanics only", {TutorialsType::BattleMechanics}, false, BootRoute::FirstChapter, chapter},
        {"mechanics only, account", {TutorialsType::BattleMechanics}, true, BootRoute::FirstChapter, chapter},
        {"adventure with account", {TutorialsType::BeginAdventure}, true, BootRoute::MainMenu, {}},
        {"both, stand-in account",
         {TutorialsType::BattleMechanics, TutorialsType::BeginAdventure},
         std::nullopt,
         BootRoute::MainMenu,
         {}},
        {"both, no account",
         {TutorialsType::BattleMechanics, TutorialsType::BeginAdventure},
         false,
         BootRoute::Title,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp before the body, so each case first undoes the
        // previous setup and makes a fresh one. The last case's setup is undone by the framework's
        // own TearDown.
        TearDown();
        SetUp();
        // Every case stores a run, so that clearing it on one route and keeping it on the others
        // can both be seen.
        Seed(c.finished, true);
        const auto boot = Boot(c.account);
        EXPECT_EQ(boot->Route(), c.route);
        EXPECT_FALSE(boot->Failed());
        EXPECT_FALSE(platform::FrameLoop::Main().QuitRequested());
        // Phase 1 in its order, then phase 2's; the meta game starts once whatever the route.
        ASSERT_GE(log.size(), 6u);
        EXPECT_EQ(
            std::vector<std::string>(log.begin(), log.begin() + 6),
            (std::vector<std::string>{"tables", "navigation", "bindings", "registry", "backend", "meta"}));
        // Counted over the whole log, since the comparison above covers the first six lines only.
        EXPECT_EQ(std::count(log.begin(), log.end(), "meta"), 1);
        EXPECT_EQ(platform::SceneManager::Main().ActiveScene().name(),
                  c.route == BootRoute::MainMenu ? "Buffer" : "Game");
        // The routed process runs its two phases inside the boot's; its own ending never runs.
        std::vector<std::string> steps;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It picks out the process lines, as none of the links logs a line beginning with
        // "Start".
        for (const auto& line : log)
            if (line.rfind("Start", 0) == 0) steps.push_back(line);
        EXPECT_EQ(steps, c.processSteps);
        // The saved run is cleared only on the way to the first chapter.
        const auto run = sqlite->Read("GameplayData");
        // A cleared run may show as a missing record or as the JSON text "null"; both count as no
        // run.
        EXPECT_EQ(run && *run != "null", c.route != BootRoute::FirstChapter);
        // The menu's and the title's effects are checked in every case against whether that route
        // was expected, so a boot that also did another route's work would fail.
        const bool toMenu = c.route == BootRoute::MainMenu;
        EXPECT_EQ(MenuCalled("ForceSwitchView Campaign"), toMenu);
        EXPECT_EQ(Logged("power toast"), toMenu);
        EXPECT_EQ(boot->PowerNotificationSubscribed(), toMenu);
        const bool toTitle = c.route == BootRoute::Title;
        // The emptiness check guards back(), which must not be called when no view was switched.
        EXPECT_EQ(
            !views->switched.empty() && views->switched.back().first == GameSystem::ViewIndex::Authentication,
            toTitle);
        // A routing run leaves the game mode as it was.
        EXPECT_EQ(GameModes::GetGameMode(), GameMode::None);
    }
}

TEST_F(BootLoaderTest, AFailingPhaseOneStillRunsPhaseTwoAndAPhaseTwoFailureQuits) {
    // The tables fail: phase 2 goes on, and the first chapter's lookup fails for want of them.
    Seed({TutorialsType::BattleMechanics}, false);
    // Set after Seed and before Boot; the link reads the flag when phase 1 reaches it.
    tablesFail = true;
    Config::Loader::Install(nullptr);
    // SetUp leaves the mode at None, so a mode is entered first; finding None at the end then
    // proves that the failure step left it.
    GameModes::ChangeMode(GameMode::Campaign);
    platform::ConsoleCapture quiet(false);
    const auto boot = Boot(false);
    // The rest of phase 1 still ran, then phase 2 up to the failing lookup.
    EXPECT_TRUE(Logged("navigation"));
    EXPECT_TRUE(Logged("registry"));
    EXPECT_TRUE(Logged("meta"));
    EXPECT_TRUE(boot->Failed());
    EXPECT_TRUE(platform::FrameLoop::Main().QuitRequested());
    EXPECT_EQ(GameModes::GetGameMode(), GameMode::None);
    ASSERT_NE(screen->LastFault(), nullptr);
}

// Nothing is seeded, so the boot chooses the tutorial. The route is still reported although its
// process could not be made, which shows the choice is recorded before the run is attempted.
TEST_F(BootLoaderTest, ARouteWithoutItsProcessFailsNamingIt) {
    LoadingViewController::ProcessFactories().erase(LoadingRequest::Process::StartTutorial);
    platform::ConsoleCapture quiet(false);
    const auto boot = Boot(false);
    EXPECT_EQ(boot->Route(), BootRoute::Tutorial);
    EXPECT_TRUE(boot->Failed());
    EXPECT_TRUE(platform::FrameLoop::Main().QuitRequested());
    // Stops the test here when there is no fault, because rethrowing a null exception pointer is
    // undefined behaviour.
    ASSERT_NE(screen->LastFault(), nullptr);
    try {
        std::rethrow_exception(screen->LastFault());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No loading process for StartTutorial");
    }
}

// The second boot uses a new loader, so only the static flags can tell it that the work was done.
// Finding "tables" again shows that this boot really ran and that the two missing lines mean
// something.
TEST_F(BootLoaderTest, TheBindingsAndTheMetaStartRunOncePerProcess) {
    Seed({TutorialsType::BattleMechanics, TutorialsType::BeginAdventure}, false);
    (void)Boot(true);
    // Drops the first boot's lines, so the checks below see the second boot alone.
    log.clear();
    (void)Boot(true);
    EXPECT_FALSE(Logged("bindings"));
    EXPECT_FALSE(Logged("meta"));
    EXPECT_TRUE(Logged("tables"));
}

}  // namespace
}  // namespace Game::Boot
