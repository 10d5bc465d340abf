#include "boot/boot_loader.h"

#include <exception>
#include <memory>
#include <string>

#include "boot/entry_point.h"
#include "boot/game_ui_controller.h"
#include "boot/loading_view_controller.h"
#include "boot/screen_flow_processes.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/screen/game_visual_configuration.h"
#include "kit/input/g_input_manager.h"
#include "kit/input/input_settings.h"
#include "kit/resources/scene_loader.h"
#include "kit/ui/global_tooltip_controller.h"
#include "meta/progression/game_modes_api.h"
#include "meta/progression/tutorials_api.h"
#include "navigation/empty.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "run/base_gameplay_mode.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::Boot {

namespace {

using Tutorials = RetentionLayer::Tutorials::API;
using RetentionLayer::TutorialsType;

}  // namespace

bool AccountRecord::HasData() {
    if (IsInstalled()) return Get("AccountRecord").HasData();
    return StandInAccountRecord().HasData();
}

platform::Task<> BootLoader::StartAsync(std::shared_ptr<BootLoader> boot) {
    targetFrameRate_ = kTargetFrameRate;
    // The root is kept across scene loads; a second start hands out the same one.
    boot->_root = BuildPersistentRoot();
    if (!boot->_root.loading)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The persistent root has no loading screen");
    co_await boot->_root.loading->LoadingAsync(boot, {}, platform::ApplicationExitToken());
}

platform::Task<Quendar::Core::Result<>> BootLoader::InitializeAsync(platform::CancellationToken token) {
    // 1. The crash reporter's dependencies: a fault is only logged.
    const std::string status = _links.checkDependencies ? _links.checkDependencies() : "Available";
    if (status != "Available")
        platform::Console::Error("Could not resolve all crash-reporting dependencies: " + status);
    // 2. The shared JSON settings never look for content after a value: nothing to switch here.
    // 3. Every table. A failure still fails this phase, but only once the steps after it ran:
    // phase 2 goes on regardless, and its UI tick must find the input manager started.
    std::exception_ptr tablesFault;
    try {
        if (_links.loadTables)
            co_await _links.loadTables(token);
        else
            co_await Config::Loader::LoadConfigAsync(token);
    } catch (...) {
        tablesFault = std::current_exception();
    }
    // 4. The asset catalogue is read on first use.
    // 5. The tooltip layer and both controllers, together. They outlive this run, whose token the
    // next loading run cancels: they start on the application's exit instead.
    const platform::CancellationToken lifetime = platform::ApplicationExitToken();
    if (_links.startNavigation) {
        const auto started = co_await _links.startNavigation(lifetime);
        if (started.IsErr()) platform::Throw(platform::ExceptionKind::InvalidOperation, *started.Message);
    } else if (_root.views) {
        const auto started = co_await InitializeNavigationAsync(_root, lifetime);
        if (started.IsErr()) platform::Throw(platform::ExceptionKind::InvalidOperation, *started.Message);
    }
    // 6. Audio.
    if (_links.initializeAudio) _links.initializeAudio();
    // 7. Input, from the catalogued gesture thresholds.
    {
        using Quendar::Core::InputSettings;
        auto config = InputSettings::Load();
        if (config.IsErr())
            platform::Console::Error(*config.Message + "; the built-in gesture thresholds apply");
        Quendar::Core::GInputManager::Initialize(config.IsErr() ? InputSettings::kDefaults : config.Unwrap());
    }
    // 8. The one open tooltip.
    Quendar::Core::Utils::GlobalTooltipController::Initialize();
    // 9. The key-to-logic registries, with the loading processors.
    if (!bindingsRegistered_) {
        bindingsRegistered_ = true;
        RegisterScreenFlowProcesses();
        if (_links.registerBindings) _links.registerBindings();
    }
    if (tablesFault) std::rethrow_exception(tablesFault);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> BootLoader::LoadingResourceAsync(platform::CancellationToken token) {
    // 1. No shaders to warm up.
    // 2. The game scene replaces what is loaded; the persistent root stays.
    (void)co_await Quendar::ResourceManagement::SceneLoader::LoadSceneAsync(kGameSceneAddress, token);
    // 3-4. The UI root's tick and the screen geometry.
    (void)co_await GameUIController::Instance().InitializeAsync(token);
    Quendar::Core::GameVisualConfiguration::Initialize();
    // 5. The record registry.
    if (_links.initializeRecordRegistry) _links.initializeRecordRegistry();
    // 6-7. The online entry point and its back-end check.
    if (_links.checkBackend) {
        co_await _links.checkBackend(token);
    } else {
        (void)EntryPoint::Instance();
        co_await EntryPoint::CheckBackendAsync(token);
    }
    if (!_route) {
        StartMetaOnce();
        co_return;
    }

    // 8. The first screen.
    const bool adventure = Tutorials::IsFinishTutorial(TutorialsType::BeginAdventure);
    const platform::CancellationToken exit = platform::ApplicationExitToken();
    if (AccountRecord::HasData() && adventure) {
        StartMetaOnce();
        _routed = BootRoute::MainMenu;
        platform::Console::Log("boot: routing to the main menu");
        GoToMainMenuProcess menu(false);
        (void)co_await menu.InitializeAsync(exit);
        co_await menu.LoadingResourceAsync(exit);
        _powerSubscribed = true;
        if (_links.initializePowerNotification) _links.initializePowerNotification();
        co_return;
    }
    StartMetaOnce();
    const bool mechanics = Tutorials::IsFinishTutorial(TutorialsType::BattleMechanics);
    if (mechanics && adventure) {
        // No account on this device: the title view offers the sign-in.
        _routed = BootRoute::Title;
        platform::Console::Log("boot: routing to the title view");
        co_await GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
            GameSystem::ViewIndex::Authentication, Quendar::Navigation::Empty::Instance(), exit);
        co_return;
    }
    if (mechanics) {
        BaseGameplayModeApi::SetData(nullptr);
        // Without the tables (phase 1 failed to read them) the boot fails here instead of guessing.
        const auto tables = Config::Loader::Current();
        if (!tables)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The configuration tables are not loaded");
        const auto& chapters = tables->Campaigns.ChapterConfig;
        if (!chapters || chapters->Records().empty())
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The campaign chapter table has no row");
        _chapter = chapters->Records().begin()->first;
        _routed = BootRoute::FirstChapter;
        platform::Console::Log("boot: routing to chapter " + std::to_string(_chapter));
        LoadingRequest request;
        request.process = LoadingRequest::Process::StartCampaign;
        request.chapterId = _chapter;
        co_await RunRoutedAsync(request);
        co_return;
    }
    _routed = BootRoute::Tutorial;
    platform::Console::Log("boot: routing to the tutorial run");
    LoadingRequest request;
    request.process = LoadingRequest::Process::StartTutorial;
    co_await RunRoutedAsync(request);
}

// The process runs inside this phase, behind the boot's bar: its result is not read and its
// finishing and failure steps are not called.
platform::Task<> BootLoader::RunRoutedAsync(LoadingRequest request) {
    const auto& table = LoadingViewController::ProcessFactories();
    const auto found = table.find(request.process);
    if (found == table.end() || !found->second)
        platform::Throw(
            platform::ExceptionKind::InvalidOperation,
            std::string("No loading process for ") + LoadingViewController::ProcessName(request.process));
    std::shared_ptr<ILoadingProcessor> process = found->second(request);
    const platform::CancellationToken exit = platform::ApplicationExitToken();
    (void)co_await process->InitializeAsync(exit);
    co_await process->LoadingResourceAsync(exit);
}

void BootLoader::StartMetaOnce() {
    if (metaStarted_) return;
    metaStarted_ = true;
    if (_links.startMeta) _links.startMeta();
}

platform::Task<> BootLoader::OnFailedAsync(platform::CancellationToken) {
    _failed = true;
    platform::FrameLoop::Main().RequestQuit();
    RetentionLayer::GameModes::API::ChangeMode(RetentionLayer::GameModes::GameMode::None);
    return platform::CompletedTask();
}

#ifndef CLAWRUN_RELEASE
void BootLoader::ResetForTesting() {
    bindingsRegistered_ = false;
    metaStarted_ = false;
}
#endif

}  // namespace Game::Boot
