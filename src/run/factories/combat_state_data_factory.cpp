/*
 * Gathers what a battle needs from the run and one stage event into a new shared CombatStateData.
 * The event's type gives the difficulty, and the chapter's scaling turns that and the stage into
 * multipliers. The event, the chapter table, the chapter and the player are checked in that order,
 * each before its first use, so a failed check throws with no battle data made.
 */
#include "run/factories/combat_state_data_factory.h"

#include <string>

#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/factories/stage_event_type_extensions.h"

namespace Game::Factories {

std::shared_ptr<CombatStateData> CombatStateDataFactory::FromGameplayModeData(
    BaseGameplayModeData& data, const Gameplay::StageEvents::Data* currentStageEventData) {
    if (currentStageEventData == nullptr)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no current stage event");
    const auto& current = *currentStageEventData;
    // Needed twice: it selects the scale below and is also stored in the battle data, so both
    // agree.
    const BattleDifficulty difficulty = StageEventTypeExtensions::ToBattleDifficulty(current.eventEventType);

    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The chapter table is not loaded");
    const auto* chapter = (*chapters)[data.chapterId];
    if (chapter == nullptr)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Chapter " + std::to_string(data.chapterId) + " is not in the chapter table");
    auto multipliers = chapter->scaling.GetScale(data.stage, difficulty);

    // The item list below is read through this pointer, so the check has to come first.
    if (!data.player) platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player");
    return std::make_shared<CombatStateData>(current.specialIndices, std::move(multipliers),
                                             data.randomState.Get(RandomType::DrawingCard).value,
                                             data.player->Inventory().Items(), difficulty);
}

}  // namespace Game::Factories
