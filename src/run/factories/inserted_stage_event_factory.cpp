/*
 * Lists the extra events of a stage from one inserted-event record, in the order the record gives
 * them. Each entry becomes one record, and normal or elite battles that name no waves get them
 * from the first battle pool record. Without a record, or with no entry for the stage, the result
 * is empty.
 */
#include "run/factories/inserted_stage_event_factory.h"

#include <utility>

#include "config/loader/loader.h"
#include "platform/exception.h"
#include "run/factories/battle_factory.h"

namespace Game::Factories {

InsertedStageEventFactory::InsertedStageEventFactory(
    std::optional<Config::InsertedStageEventRecord> insertedStageEventConfigRecord,
    std::shared_ptr<RandomState::Stream> random)
    : _insertedStageEventConfigRecord(std::move(insertedStageEventConfigRecord)),
      _random(std::move(random)) {}

std::vector<InsertedStageEventFactory::Data> InsertedStageEventFactory::GetStageEvents(int32_t currentStage,
                                                                                       int32_t) {
    std::vector<Data> events;
    const Config::InsertedStageEvent* inserted = nullptr;
    if (!_insertedStageEventConfigRecord ||
        !_insertedStageEventConfigRecord->TryGetDataByStage(currentStage, inserted))
        return events;
    for (const auto& event : inserted->events) {
        const StageEventType type = event.eventEventType;
        // A copy, so drawing waves or moving the list out below leaves the table's own entry
        // untouched.
        std::vector<int32_t> indices = event.specialIndices;
        // A boss battle is not covered: with no indices it keeps an empty list.
        const bool drawsWaves =
            (type == StageEventType::EliteBattle || type == StageEventType::NormalBattle) && indices.empty();
        if (drawsWaves) {
            const auto pools = Config::Loader::BattlePoolConfig();
            // The pool table and the stream are required only once a draw is due, so a stage whose
            // events all have indices works without either.
            if (!pools || pools->Records().Count() == 0)
                platform::Throw(platform::ExceptionKind::IndexOutOfRange, "The battle pool table is empty");
            if (!_random)
                platform::Throw(platform::ExceptionKind::InvalidOperation, "The factory has no stream");
            // All draws share one stream in list order, so reordering the entries changes which
            // waves each battle gets.
            indices = BattleFactory::GetWaveIndices(type, pools->Records().begin()->second, _random->value);
        }
        events.emplace_back(type, std::move(indices), true);
    }
    return events;
}

}  // namespace Game::Factories
