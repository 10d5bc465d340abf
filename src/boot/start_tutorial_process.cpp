/*
 * Starts the battle tutorial as a fresh run and registers both run starts with the loading screen.
 * The loading phase builds the run in the shared slot, saves it, and then loads the scene and
 * starts the tutorial mode. A failure before the save restores the stored run through RunStart.
 */
#include "boot/start_tutorial_process.h"

#include <memory>
#include <string>
#include <utility>

#include "boot/gameplay_entry_point.h"
#include "boot/loading_view_controller.h"
#include "boot/start_campaign_process.h"
#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "meta/progression/game_modes_api.h"
#include "platform/enums/enum.h"
#include "platform/tasks/scheduler.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/new_run_builder.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event.h"

namespace Game::Boot {

platform::Task<Quendar::Core::Result<>> StartTutorialProcess::InitializeAsync(
    platform::CancellationToken token) {
    return RunStart::SwitchToEmptyViewAsync(std::move(token));
}

platform::Task<> StartTutorialProcess::LoadingResourceAsync(platform::CancellationToken token) {
    using Slot = BaseGameplayModeApi::Slot;
    try {
        // A stored run is replaced without asking: nothing of it is resumed.
        Slot::CreateNew();
        const std::shared_ptr<BaseGameplayModeData> data = Slot::Get();
        data->isPlaying = true;
        if (RunStart::onNewRun) RunStart::onNewRun(*data);
        const int32_t classId = GameSystem::Port<GameSystem::IClassesApi>::Get().GetSelectedClassId();
        BuildNewRunPlayer(*data, classId, NewRunKind::Tutorial);
        data->chapterId = 0;
        // One before stage 0, so the run stands ahead of its first day.
        data->stage = -1;
        data->stageEventData->goalStage = RunStart::ChapterTimespan(0);
        using Events = Quendar::Core::TypeBinder::Binded<IStageEvent>;
        std::shared_ptr<IStageEvent> event;
        // Cleared first, so the run has no current event when the binder is not initialised or has
        // no usable Tutorial entry. The event's data is created last because it is given the run,
        // whose player, chapter and stage are set by then.
        data->stageEventData->currentStageEventData = nullptr;
        if (Events::IsInitialized() &&
            Events::TryGet(std::string(platform::EnumName(StageEventType::Tutorial)), event) && event)
            data->stageEventData->currentStageEventData = event->CreateData(*data);
        Slot::Save();
    } catch (...) {
        // Puts back the run that CreateNew displaced, then passes the original error on.
        RunStart::RestoreStoredRun();
        throw;
    }
    GameplayEntryPoint* entry = co_await RunStart::LoadGameplaySceneAsync(token);
    co_await entry->StartTutorialGameplayModeAsync(token);
    // Keeps the loading phase open a little after the mode has started, so the finishing step
    // comes later.
    co_await platform::Scheduler::Main().Delay(kSettleSeconds, token);
}

platform::Task<> StartTutorialProcess::FinishedLoadingAsync(platform::CancellationToken) {
    RetentionLayer::GameModes::API::ChangeMode(RetentionLayer::GameModes::GameMode::Campaign);
    return platform::CompletedTask();
}

// The campaign start gets no binder key, as its constructor needs a chapter id, which the request
// supplies. Each request makes a new process, and registering again merely replaces the table's
// entries.
void RegisterRunStartProcesses() {
    using Quendar::Core::TypeBinder::Binder;
    Binder<ILoadingProcessor>::Register<StartTutorialProcess>("StartTutorialProcess");
    auto& table = LoadingViewController::ProcessFactories();
    table[LoadingRequest::Process::StartCampaign] = [](const LoadingRequest& request) {
        return std::make_shared<StartCampaignProcess>(request.chapterId);
    };
    table[LoadingRequest::Process::StartTutorial] = [](const LoadingRequest&) {
        return std::make_shared<StartTutorialProcess>();
    };
}

}  // namespace Game::Boot
