#include "stage_events/headless/new_run_record.h"

#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/spell.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/operations/item_operations.h"
#include "run/run_class_provider.h"
#include "run/services/class_operations.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/stat_operations.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

void RebuildPlayer(BaseGameplayModeData& run, int32_t classId) {
    using Ops = Game::GameSystem::Operations::ClassOperations;
    auto player = std::make_shared<PlayerEntity>(
        GuidProvider::NewGid(EntityType::Player), Id(classId), Ops::GetItemCategories(classId),
        Ops::GetPerkCategories(classId), Ops::GetRecipeIndices(classId));
    const EventContext context(EventType::None, player, player);
    if (const auto classes = Config::Loader::Class::Config()) {
        if (const auto* record = (*classes)[classId]) {
            for (const Id& itemId : record->initialItems)
                (void)player->Inventory().AddItem(
                    Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(itemId, 0, player->guid));
        }
    }
    player->Inventory().AddCurrency(CurrencyType::Coin, 50);
    player->Inventory().AddCurrency(CurrencyType::PerkGem, 1);
    player->Inventory().AddCurrency(CurrencyType::CraftGem, 3);
    StatManager& stats = player->StatManager();
    auto set = [&](StatType type, float amount) { stats.SetStat({type, amount, context}); };
    for (const auto& [type, value] : Game::GameSystem::Operations::StatOperations::GetTotalStats())
        set(type, value);
    set(StatType::ItemInPoolCapacity, 20);
    set(StatType::NeutralItemInPoolCapacity, 15);
    set(StatType::ItemDropInPoolEachTurnQuantity, 30);
    set(StatType::CurrentHealth, stats.GetStatValue(StatType::MaxHealth));
    set(StatType::AdditionalDamageTakenPercentage, 1);
    set(StatType::NormalClawSize, 1);
    set(StatType::NonBossCoinDropMultiplier, 1);
    set(StatType::ItemRewardAmount, 2);
    set(StatType::PerkRewardAmount, 2);
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::PerkRewardAmount); ++i) {
        const auto type = static_cast<StatType>(i);
        float value = 0;
        if (!stats.TryGetStatValue(type, value) || value == 0) set(type, 0);
    }
    std::shared_ptr<Spell> spell;
    (void)player->SpellManager().TryAddSpellToSlot(2, 2, spell);
    run.player = std::move(player);
    run.bonusPlayerData = BonusPlayerData();
    run.bonusPlayerData.classPassives = Ops::GetPassives(classId);
}

}  // namespace

void InstallNewPlayerMetaServices(int32_t classId) {
    using namespace Game::GameSystem;
    auto classes = std::make_shared<RecordingClassesApi>();
    classes->selectedClassId = classId;
    Class owned;
    owned.id = classId;
    owned.isUnlocked = true;
    classes->classes[classId] = owned;
    Port<IClassesApi>::Install(classes);
    Port<ITalentsApi>::Install(std::make_shared<RecordingTalentsApi>());
    Port<IEquipmentsApi>::Install(std::make_shared<RecordingEquipmentsApi>());
    Port<IExperiencesApi>::Install(std::make_shared<RecordingExperiencesApi>());
    Game::GameSystem::Operations::InstallRunClassProvider();
    Game::RunResultOperations::Install(std::make_shared<Game::RecordingRunResultOperations>());
    Game::Analytics::API::Install(std::make_shared<Game::Analytics::RecordingAnalytics>());
}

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
    const auto* chapter =
        chapters && chapters->HasRecord(options.chapter) ? (*chapters)[options.chapter] : nullptr;
    if (!chapter)
        platform::Throw(platform::ExceptionKind::Argument, "no row " + std::to_string(options.chapter) +
                                                               " in " +
                                                               std::string(Config::Path::CAMPAIGN_CHAPTER));
    auto run = std::make_shared<BaseGameplayModeData>();
    run->SetDefaultValue();
    run->randomState = RandomState::WithSeed(options.seed);
    RebuildPlayer(*run, options.classId);
    run->isPlaying = true;
    run->stage = options.stage;
    run->chapterId = options.chapter;
    run->stageEventData->goalStage = chapter->timespan;
    return run;
}

std::shared_ptr<BaseGameplayModeData> NewTutorialRunRecord(int32_t classId, uint32_t seed) {
    auto run = NewRunRecord({classId, seed, 0, -1});
    using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
    const std::string name = platform::EnumName(StageEventType::Tutorial);
    const std::shared_ptr<IStageEvent> event = Registry::IsInitialized() ? Registry::Get(name) : nullptr;
    if (!event)
        platform::Throw(platform::ExceptionKind::KeyNotFound, "No stage event is registered for " + name);
    run->stageEventData->currentStageEventData = event->CreateData(*run);
    return run;
}

}  // namespace Game::Gameplay::StageEvents::Headless
