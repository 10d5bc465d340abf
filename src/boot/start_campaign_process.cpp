/*
 * Brings the player into a campaign run and holds the steps the tutorial start shares. The loading
 * phase first settles the run slot, by resuming the stored run or by building and saving a new
 * one, and then loads the gameplay scene and hands over to its entry point. The slot is the shared
 * state: until a new run is saved, a failure puts the stored content back and passes the error on.
 * The finishing step sets the game mode and hides the menu's chrome.
 */
#include "boot/start_campaign_process.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "boot/entry_point.h"
#include "boot/gameplay_entry_point.h"
#include "combat_presentation/effects/effect_controller.h"
#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "kit/resources/scene_loader.h"
#include "meta/progression/analytics_api.h"
#include "meta/progression/game_modes_api.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/json/record_json.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/detached.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/new_run_builder.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "run_ui/combat_view.h"

namespace Game::Boot {
namespace {

using Slot = BaseGameplayModeApi::Slot;

// Answers the last key in the table's own order, which is the highest as long as the keys ascend.
// A missing or empty table gives the fallback back.
int32_t LastChapterId(int32_t fallback) {
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters || chapters->Records().Count() == 0) return fallback;
    int32_t last = fallback;
    for (const int32_t key : chapters->Records().Keys()) last = key;
    return last;
}

}  // namespace

platform::Task<Quendar::Core::Result<>> RunStart::SwitchToEmptyViewAsync(platform::CancellationToken token) {
    // Existence is tested first because Instance() is dereferenced right after. With a mode
    // already started the current view stays.
    if (EntryPoint::IsExist() && EntryPoint::Instance()->IsGameModeStarted())
        co_return Quendar::Core::Result<>::Ok();
    co_await GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
        GameSystem::ViewIndex::Empty, RunUI::EmptyView::State::Empty(), token);
    co_return Quendar::Core::Result<>::Ok();
}

// Empties the slot before reloading, so the half-built run is gone whatever the reload does. A
// std::exception from the reload is logged rather than thrown, which lets callers rethrow the
// error that brought them here.
void RunStart::RestoreStoredRun() {
    Slot::CreateNew(std::shared_ptr<BaseGameplayModeData>());
    try {
        Slot::Reload();
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("The stored run could not be reloaded: ") + e.what());
        Slot::CreateNew(std::shared_ptr<BaseGameplayModeData>());
    }
}

platform::Task<GameplayEntryPoint*> RunStart::LoadGameplaySceneAsync(platform::CancellationToken token) {
    RegisterGameplayEntryPointLayoutReader();
    (void)co_await Quendar::ResourceManagement::SceneLoader::LoadSceneAsync(kGameplaySceneAddress, token);
    // Not awaited: the start goes on while the pools fill, and a failure there is logged without
    // stopping the run.
    platform::LogFailures(Effects::EffectController::PreloadBattleParticlePoolsAsync()).Forget();
    auto* entry = platform::SceneManager::Main().FindFirstObjectOfType<GameplayEntryPoint>();
    if (!entry)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        std::string("The scene ") + kGameplaySceneAddress + " has no GameplayEntryPoint");
    co_return entry;
}

std::function<void(BaseGameplayModeData&)> RunStart::onNewRun;

// A missing table and a missing row end in the same error. Both starts use the result as the run's
// goal stage.
int32_t RunStart::ChapterTimespan(int32_t chapterId) {
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    const auto* chapter = chapters && chapters->HasRecord(chapterId) ? (*chapters)[chapterId] : nullptr;
    if (!chapter)
        platform::Throw(platform::ExceptionKind::Argument, "no row " + std::to_string(chapterId) + " in " +
                                                               std::string(Config::Path::CAMPAIGN_CHAPTER));
    return chapter->timespan;
}

// The id is its own fallback, so without a table it stays as given. With a last key of 5, a
// request for 9 becomes 5 and one for 3 stays 3.
StartCampaignProcess::StartCampaignProcess(int32_t chapterId)
    : _chapterId(std::min(chapterId, LastChapterId(chapterId))) {}

platform::Task<Quendar::Core::Result<>> StartCampaignProcess::InitializeAsync(
    platform::CancellationToken token) {
    return RunStart::SwitchToEmptyViewAsync(std::move(token));
}

platform::Task<> StartCampaignProcess::LoadingResourceAsync(platform::CancellationToken token) {
    try {
        Slot::Reload();
    } catch (const std::exception& e) {
        platform::Console::Error(std::string("The stored run could not be reloaded, so it is deleted: ") +
                                 e.what());
        // An unreadable run must not block the start. If deleting fails as well, the slot is at
        // least emptied, so the check below finds no data and a new run is made.
        try {
            Slot::Delete();
        } catch (const std::exception& again) {
            platform::Console::Error(std::string("The stored run could not be deleted: ") + again.what());
            Slot::CreateNew(std::shared_ptr<BaseGameplayModeData>());
        }
    }
    if (!BaseGameplayModeApi::HasData()) {
        std::shared_ptr<BaseGameplayModeData> data;
        // Everything up to the save sits in one try block. An unknown chapter, for example, throws
        // at the goal stage, before anything has been written.
        try {
            Slot::CreateNew();
            data = Slot::Get();
            data->isPlaying = true;
            if (RunStart::onNewRun) RunStart::onNewRun(*data);
            const int32_t classId = GameSystem::Port<GameSystem::IClassesApi>::Get().GetSelectedClassId();
            BuildNewRunPlayer(*data, classId, NewRunKind::Campaign);
            data->chapterId = _chapterId;
            data->stageEventData->goalStage = RunStart::ChapterTimespan(_chapterId);
            Slot::Save();
        } catch (...) {
            RunStart::RestoreStoredRun();
            throw;
        }
        // Reached by new runs alone, and after their save; a resumed run is not announced again.
        LogRecord("StartCampaignProcess: a new run", *data);
        RetentionLayer::Analytics::API::CampaignRunStarted(*data);
    }
    // Outside the try block: if the scene fails to load, the saved run stays and the next start
    // can resume it.
    GameplayEntryPoint* entry = co_await RunStart::LoadGameplaySceneAsync(token);
    co_await entry->StartRogueLikeGameplayModeAsync(token);
}

// Not a coroutine, so the mode changes during the call itself, before the menu's task is awaited.
platform::Task<> StartCampaignProcess::FinishedLoadingAsync(platform::CancellationToken token) {
    RetentionLayer::GameModes::API::ChangeMode(RetentionLayer::GameModes::GameMode::Campaign);
    return MainMenu::Get().ShowAsync(MainMenuFlags::None, std::move(token));
}

}  // namespace Game::Boot
