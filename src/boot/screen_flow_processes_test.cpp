// The screen-flow processes run by the loading screen on the real popup controller and the
// recording main menu.
#include "boot/screen_flow_processes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/boot_layout_readers.h"
#include "boot/loading_view_controller.h"
#include "config/binding/binder.h"
#include "meta/progression/game_modes_api.h"
#include "navigation/common/testing/common_popups_fixture.h"
#include "online/net/network_status.h"
#include "online/testing/online_fixture.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_manager.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::Boot {
namespace {

using GameModes = RetentionLayer::GameModes::API;
using RetentionLayer::GameModes::GameMode;
using Status = LoadingViewController::LoadingStatus;

// The recording menu, also noting what the screen looked like when it was first reached.
class WatchingMainMenu : public RecordingMainMenu {
public:
    // Takes its three snapshots before handing over to the recording menu, so they show what the
    // process had already finished when it first touched the menu. The scene name and the popup
    // are overwritten on each call, while the root names are appended, so a test that checks them
    // should run a single initialisation.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(bool forceInit,
                                                            platform::CancellationToken t) override {
        sceneAtInit = platform::SceneManager::Main().ActiveScene().name();
        for (const auto& root : platform::SceneManager::Main().ActiveScene().roots())
            sceneRootsAtInit.push_back(root->name());
        topPopupAtInit = GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup();
        return RecordingMainMenu::InitializeAsync(forceInit, std::move(t));
    }
    std::string sceneAtInit;
    std::vector<std::string> sceneRootsAtInit;
    // Starts on a popup no test here opens, so a later None can come only from InitializeAsync
    // having run.
    GameSystem::PopupIndex topPopupAtInit = GameSystem::PopupIndex::Inventory;
};

class ScreenFlowProcessesTest : public Navigation::Common::Testing::CommonPopupsFixture {
protected:
    // Static state is reset before anything is installed, and the layout readers are registered
    // before the loading screen is instantiated from its layout. The menu and the views are
    // installed as ports because the processes reach them that way, and the fixture keeps its own
    // shared pointers to read the recordings.
    void SetUp() override {
        CommonPopupsFixture::SetUp();
        // The restart checks the backend: it must never wait on the machine's own name service.
        network = std::make_unique<Quendar::Online::Testing::LoopbackNetwork>();
        Quendar::Online::NetworkStatus::ResetForTesting();
        LoadingViewController::ResetForTesting();
        RegisterBootLayoutReaders();
        screen = platform::LayoutLoader::Instantiate(kLoadingScreenAddress, canvasObject)
                     ->GetComponent<LoadingViewController>();
        menu = std::make_shared<WatchingMainMenu>();
        MainMenu::Install(menu);
        views = std::make_shared<GameSystem::RecordingViewController>();
        GameSystem::Port<GameSystem::IViewController>::Install(views);
        GameModes::ResetForTesting();
    }
    // Undoes what outlives a test: installed ports, the static factory table, the game mode and
    // the tween time scale. The network status is reset while the loopback network still exists,
    // and the base fixture goes last because the members here were set up on top of it.
    void TearDown() override {
        MainMenu::ResetForTesting();
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        LoadingViewController::ProcessFactories().clear();
        LoadingViewController::ResetForTesting();
        GameModes::ResetForTesting();
        platform::TweenManager::Main().timeScale = 1;
        Quendar::Online::NetworkStatus::ResetForTesting();
        network.reset();
        CommonPopupsFixture::TearDown();
    }
    std::unique_ptr<Quendar::Online::Testing::LoopbackNetwork> network;
    // Steps the loop until the loading task ends, at most 2000 times, so a stuck process fails the
    // assertion instead of hanging. Successful completion says only that the screen finished its
    // run: a process that fails also gets here, with the screen's status at Failed. Tests that
    // care must check the status themselves.
    void Run(std::shared_ptr<ILoadingProcessor> processor) {
        auto run = screen->LoadingAsync(std::move(processor));
        for (int i = 0; i < 2000 && !run.IsCompleted(); ++i) Step();
        ASSERT_TRUE(run.IsCompletedSuccessfully());
    }
    // Leaves the Common popup on top and asserts it, so that a later check for a hidden or an
    // untouched popup has something to be about.
    void OpenCommonPopup() {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::Common,
            std::make_shared<Game::CommonPopup::State>("#notice", "text", std::nullopt, std::nullopt,
                                                       std::nullopt),
            {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        ASSERT_EQ(controller->GetTopPopup(), GameSystem::PopupIndex::Common);
    }

    // A component of the instantiated loading screen, not owned by the fixture.
    LoadingViewController* screen = nullptr;
    std::shared_ptr<WatchingMainMenu> menu;
    std::shared_ptr<GameSystem::RecordingViewController> views;
};

TEST_F(ScreenFlowProcessesTest, GoingToTheMainMenuHidesPopupsLoadsBufferAndOpensTheCampaignTab) {
    OpenCommonPopup();
    // The time scales and the game mode are first moved away from the expected results: 0.5 must
    // become 1, 3 must become 1.2 and Campaign must become None. A process that left them alone
    // would fail the checks below.
    platform::FrameLoop::Main().SetTimeScale(0.5);
    platform::TweenManager::Main().timeScale = 3;
    GameModes::ChangeMode(GameMode::Campaign);
    platform::ConsoleCapture console;
    Run(std::make_shared<GoToMainMenuProcess>(false));
    EXPECT_EQ(menu->sceneAtInit, "Buffer");
    EXPECT_EQ(menu->sceneRootsAtInit, std::vector<std::string>{"Buffer"});  // its layout, built first
    EXPECT_EQ(menu->topPopupAtInit, GameSystem::PopupIndex::None);
    // The whole list is compared, so an extra, missing or reordered menu call fails too.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"InitializeAsync false", "RefreshAsync", "ShowAsync All",
                                                     "ForceSwitchView Campaign"}));
    EXPECT_EQ(platform::FrameLoop::Main().TimeScale(), 1);
    EXPECT_FLOAT_EQ(platform::TweenManager::Main().timeScale, kMainMenuTweenTimeScale);
    EXPECT_EQ(GameModes::GetGameMode(), GameMode::None);
    const auto logs = console.Texts(platform::ConsoleLevel::Log);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "OnFinishLoading"), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "stand-in view MainMenu shown"), logs.end());
}

TEST_F(ScreenFlowProcessesTest, ForcingReinitialisesTheMenuAndAnInactiveMenuIsActivatedFirst) {
    Run(std::make_shared<GoToMainMenuProcess>(false));
    Run(std::make_shared<GoToMainMenuProcess>(false));
    // The second unforced run adds no initialisation: the count stays at 1 until the forced run
    // takes it to 2.
    EXPECT_EQ(menu->initializations, 1);
    Run(std::make_shared<GoToMainMenuProcess>(true));
    EXPECT_EQ(menu->initializations, 2);

    // Clearing the earlier runs' calls makes indices 0 and 1 belong to the last run.
    menu->calls.clear();
    menu->active = false;
    Run(std::make_shared<GoToMainMenuProcess>(false));
    // Fatal on purpose, as the next lines index the list.
    ASSERT_GE(menu->calls.size(), 2u);
    EXPECT_EQ(menu->calls[0], "SetActive true");
    EXPECT_EQ(menu->calls[1], "InitializeAsync false");
}

// Calls the finishing step directly, without the loading phase, which needs a save queue. The
// expected list has no RefreshAsync, unlike the one for GoToMainMenuProcess, and the scene and the
// open popup must be the same afterwards.
TEST_F(ScreenFlowProcessesTest, AuthenticatedFinishingShowsTheMenuWithoutASceneOrClosingPopups) {
    OpenCommonPopup();
    const std::string scene = platform::SceneManager::Main().ActiveScene().name();
    AuthenticatedProcess process;
    auto finish = process.FinishedLoadingAsync({});
    Step();
    ASSERT_TRUE(finish.IsCompletedSuccessfully());
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"InitializeAsync false", "ShowAsync All",
                                                     "ForceSwitchView Campaign"}));
    EXPECT_EQ(platform::SceneManager::Main().ActiveScene().name(), scene);
    EXPECT_EQ(controller->GetTopPopup(), GameSystem::PopupIndex::Common);
}

// The static save queue is still null here, so the loading phase fails. Run's assertion holds all
// the same, and the empty call list proves that the finishing step, which would have shown the
// menu, was not reached.
TEST_F(ScreenFlowProcessesTest, AuthenticatedWithoutASaveQueueFailsInPhaseTwoAndDoesNotFinish) {
    platform::ConsoleCapture console;
    Run(std::make_shared<AuthenticatedProcess>());
    EXPECT_EQ(screen->state->Status, Status::Failed);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(ScreenFlowProcessesTest, RestartGameEndsOnTheAuthenticationViewWhenTheDeviceIsOffline) {
    network->reachability->Set(platform::net::NetworkReachability::NotReachable);
    Run(std::make_shared<RestartGame>());
    // SetUp reset the network status, so being initialised now shows that this run made the check,
    // even though the device is offline.
    EXPECT_TRUE(Quendar::Online::NetworkStatus::IsInitialized());
    EXPECT_FALSE(Quendar::Online::NetworkStatus::IsConnectedToInternet());
    EXPECT_NE(screen->state->Status, Status::Failed);
    ASSERT_EQ(views->switched.size(), 1u);
    EXPECT_EQ(views->switched[0].first, GameSystem::ViewIndex::Authentication);
}

// Covers both ways to a process: the binder finds it by its string key, the port by the request's
// enum value.
TEST_F(ScreenFlowProcessesTest, TheBinderAndThePortReachTheProcessesByKeyAndRequest) {
    using Quendar::Core::TypeBinder::Binder;
    RegisterScreenFlowProcesses();
    for (const char* key : {"AuthenticatedProcess", "GoToMainMenuProcess", "RestartGame"})
        EXPECT_TRUE(Binder<ILoadingProcessor>::IsRegistered(key)) << key;
    // This key belongs to RegisterRunStartProcesses, which the test does not call.
    EXPECT_FALSE(Binder<ILoadingProcessor>::IsRegistered("StartTutorialProcess"));

    // The static calls below go through the port, written with its full name because the plain one
    // would find the screen class of Game::Boot.
    screen->InstallAsPort();
    auto run = ::Game::LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::GoToMainMenu, 0, true});
    for (int i = 0; i < 2000 && !run.IsCompleted(); ++i) Step();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // The request's third value, true, has travelled through the factory into forceInit.
    EXPECT_EQ(menu->calls.front(), "InitializeAsync true");
    auto restart =
        ::Game::LoadingViewController::LoadingAsync(LoadingRequest{LoadingRequest::Process::RestartGame});
    for (int i = 0; i < 2000 && !restart.IsCompleted(); ++i) Step();
    ASSERT_TRUE(restart.IsCompletedSuccessfully());
    // One switch after two runs: it is the restart's, since going to the main menu uses the menu
    // port instead.
    EXPECT_EQ(views->switched.size(), 1u);
    auto tutorial =
        ::Game::LoadingViewController::LoadingAsync(LoadingRequest{LoadingRequest::Process::StartTutorial});
    // With no factory mapped for StartTutorial the task is faulted at once, without a single step.
    EXPECT_TRUE(tutorial.IsFaulted());
    ::Game::LoadingViewController::ResetForTesting();
    // TearDown clears the factory table but not the binder, so the keys are removed here.
    Binder<ILoadingProcessor>::ResetForTesting();
}

}  // namespace
}  // namespace Game::Boot
