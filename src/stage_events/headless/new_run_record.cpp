/*
 * Builds the record a run starts from and hands it to the caller without storing it. The meta
 * services go into shared ports beforehand, because building the player depends on them, and are
 * taken out again by the matching reset. The tutorial record is an ordinary new record with one
 * event added at the end. A missing chapter row or event throws, so a returned pointer is never
 * null.
 */
#include "stage_events/headless/new_run_record.h"

#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/mode/new_run_builder.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/run_class_provider.h"
#include "run/services/class_operations.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {

void InstallNewPlayerMetaServices(int32_t classId) {
    using namespace Game::GameSystem;
    auto classes = std::make_shared<RecordingClassesApi>();
    classes->selectedClassId = classId;
    Class owned;
    owned.id = classId;
    owned.isUnlocked = true;
    // The same id is selected, owned and unlocked, so the chosen class is found among the player's
    // own.
    classes->classes[classId] = owned;
    Port<IClassesApi>::Install(classes);
    Port<ITalentsApi>::Install(std::make_shared<RecordingTalentsApi>());
    Port<IEquipmentsApi>::Install(std::make_shared<RecordingEquipmentsApi>());
    Port<IExperiencesApi>::Install(std::make_shared<RecordingExperiencesApi>());
    Game::GameSystem::Operations::InstallRunClassProvider();
    Game::RunResultOperations::Install(std::make_shared<Game::RecordingRunResultOperations>());
    Game::Analytics::API::Install(std::make_shared<Game::Analytics::RecordingAnalytics>());
}

// Mirrors the installs above one for one; a port added there needs its uninstall here, or it stays
// in place after the reset.
void ResetNewPlayerMetaServices() {
    using namespace Game::GameSystem;
    Port<IClassesApi>::Uninstall();
    Port<ITalentsApi>::Uninstall();
    Port<IEquipmentsApi>::Uninstall();
    Port<IExperiencesApi>::Uninstall();
    Game::IRunClassProvider::Uninstall();
    Game::RunResultOperations::Uninstall();
    Game::Analytics::API::Uninstall();
}

std::shared_ptr<BaseGameplayModeData> NewRunRecord(const NewRunOptions& options) {
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    // An unloaded table and a missing row both end as null and share the throw below. The row is
    // checked for before it is indexed.
    const auto* chapter =
        chapters && chapters->HasRecord(options.chapter) ? (*chapters)[options.chapter] : nullptr;
    if (!chapter)
        platform::Throw(platform::ExceptionKind::Argument, "no row " + std::to_string(options.chapter) +
                                                               " in " +
                                                               std::string(Config::Path::CAMPAIGN_CHAPTER));
    auto run = std::make_shared<BaseGameplayModeData>();
    // The defaults come first, since they would otherwise overwrite the fields set below.
    run->SetDefaultValue();
    // Seeded before the player is built, so anything that step draws from the run's streams
    // follows from `seed`.
    run->randomState = RandomState::WithSeed(options.seed);
    BuildNewRunPlayer(*run, options.classId, options.kind);
    run->isPlaying = true;
    run->stage = options.stage;
    run->chapterId = options.chapter;
    run->stageEventData->goalStage = chapter->timespan;
    return run;
}

std::shared_ptr<BaseGameplayModeData> NewTutorialRunRecord(int32_t classId, uint32_t seed) {
    // The values follow the field order of `NewRunOptions`: chapter 0, then stage -1. Reordering
    // that struct changes what they mean here.
    auto run = NewRunRecord({classId, seed, 0, -1, NewRunKind::Tutorial});
    using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
    const std::string name = platform::EnumName(StageEventType::Tutorial);
    // A registry that was never initialised is treated like a missing event and leads to the throw
    // below.
    const std::shared_ptr<IStageEvent> event = Registry::IsInitialized() ? Registry::Get(name) : nullptr;
    if (!event)
        platform::Throw(platform::ExceptionKind::KeyNotFound, "No stage event is registered for " + name);
    // Done last because the event makes its data from the run, which by now has its player,
    // chapter, stage and goal.
    run->stageEventData->currentStageEventData = event->CreateData(*run);
    return run;
}

}  // namespace Game::Gameplay::StageEvents::Headless
