/*
 * Holds the steps of the loading processes for the main menu, sign-in and restart, and registers
 * them. Each process does its work in the loading phase and uses the finishing step for what may
 * only follow a completed load. RegisterScreenFlowProcesses makes the processes available by name
 * in the binder, and two of them by request in the loading screen's factory table.
 */
#include "boot/screen_flow_processes.h"

#include <memory>
#include <string_view>

#include "accounts/record_store/runtime_database.h"
#include "boot/entry_point.h"
#include "boot/loading_view_controller.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "kit/resources/scene_loader.h"
#include "meta/progression/game_modes_api.h"
#include "meta/runtime/runtime_api.h"
#include "navigation/empty.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween_manager.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::Boot {

// Sets both time scales before the scene loads, so a speed left over from the previous screen does
// not carry into the menu.
platform::Task<Quendar::Core::Result<>> GoToMainMenuProcess::InitializeAsync(platform::CancellationToken) {
    platform::FrameLoop::Main().SetTimeScale(1);
    platform::TweenManager::Main().timeScale = kMainMenuTweenTimeScale;
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> GoToMainMenuProcess::LoadingResourceAsync(platform::CancellationToken token) {
    // Popups belong to the scene that is going: they hide before it changes.
    co_await Navigation::Popup::PopupController::Instance()->HideAllPopupAsync(token);
    (void)co_await Quendar::ResourceManagement::SceneLoader::LoadSceneAsync(kMainMenuSceneAddress, token);
    // Fetched only after the scene load. The menu is then activated, initialized, refreshed and
    // shown in that order, so it appears with current content.
    IMainMenu& menu = MainMenu::Get();
    if (!menu.IsActive()) menu.SetActive(true);
    // Without a Bgm set, the menu opens with no music request.
    if (GameSystem::Audio::AudioShortcut::Bgm)
        GameSystem::Audio::AudioShortcut::Bgm->Emit(GameSystem::Audio::BgmKey::MainMenu);
    (void)co_await menu.InitializeAsync(forceInit, token);
    co_await menu.RefreshAsync(token);
    co_await menu.ShowAsync(MainMenuFlags::All, token);
    menu.ForceSwitchView(MainMenuFooterType::Campaign);
}

// Not a coroutine: the mode has already changed when the completed task is returned.
platform::Task<> GoToMainMenuProcess::FinishedLoadingAsync(platform::CancellationToken) {
    platform::Console::Log("OnFinishLoading");
    RetentionLayer::GameModes::API::ChangeMode(RetentionLayer::GameModes::GameMode::None);
    return platform::CompletedTask();
}

platform::Task<> AuthenticatedProcess::LoadingResourceAsync(platform::CancellationToken) {
    // Thrown inside a coroutine, so it becomes a fault of the loading phase, which the loading
    // screen answers with the failure step. The finishing step below then never opens the menu.
    if (!saveQueue)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "AuthenticatedProcess: no save queue is open");
    Accounts::RuntimeDatabase::Initialize(*saveQueue);
    Api::RuntimeApi::Initialize();
    co_return;
}

// The linked token stops the menu's start when either the run is cancelled or the application
// exits.
platform::Task<> AuthenticatedProcess::FinishedLoadingAsync(platform::CancellationToken token) {
    // The source goes with the step on every path: it is a local.
    platform::CancellationTokenSource linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, platform::ApplicationExitToken()});
    IMainMenu& menu = MainMenu::Get();
    (void)co_await menu.InitializeAsync(false, linked.Token());
    co_await menu.ShowAsync(MainMenuFlags::All, linked.Token());
    menu.ForceSwitchView(MainMenuFooterType::Campaign);
}

platform::Task<> RestartGame::LoadingResourceAsync(platform::CancellationToken token) {
    return EntryPoint::CheckBackendAsync(std::move(token));
}

// Runs only after the backend check has completed; if the check faults, the loading screen does
// not get here and the view stays as it is.
platform::Task<> RestartGame::FinishedLoadingAsync(platform::CancellationToken token) {
    return GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
        GameSystem::ViewIndex::Authentication, Quendar::Navigation::Empty::Instance(), std::move(token));
}

namespace {

// The boot and the app's bindings both register these; the second call finds them there.
template <class Process>
void RegisterOnce(std::string_view key) {
    using Quendar::Core::TypeBinder::Binder;
    if (!Binder<ILoadingProcessor>::IsRegistered(key)) Binder<ILoadingProcessor>::Register<Process>(key);
}

}  // namespace

// Can be called repeatedly: a name already bound is left alone, and a table entry is overwritten
// with an equal one. AuthenticatedProcess gets no table entry, so it is reached by its name and
// not through a LoadingRequest.
void RegisterScreenFlowProcesses() {
    RegisterOnce<AuthenticatedProcess>("AuthenticatedProcess");
    RegisterOnce<GoToMainMenuProcess>("GoToMainMenuProcess");
    RegisterOnce<RestartGame>("RestartGame");
    auto& table = LoadingViewController::ProcessFactories();
    // Makes a new process per request, because forceInit belongs to that request alone.
    table[LoadingRequest::Process::GoToMainMenu] = [](const LoadingRequest& r) {
        return std::make_shared<GoToMainMenuProcess>(r.forceInit);
    };
    table[LoadingRequest::Process::RestartGame] = [](const LoadingRequest&) {
        return std::make_shared<RestartGame>();
    };
}

}  // namespace Game::Boot
