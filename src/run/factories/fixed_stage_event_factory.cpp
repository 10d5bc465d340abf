/*
 * Builds the event record a chapter fixes for a stage, or nothing when the stage has none. The
 * stage is looked up in the factory's own list, the creator fills a record for the event's type,
 * and the special indices are then overwritten. For battles they come from a wave draw, for other
 * events straight from the list. A creator that is null or declines also gives an empty result,
 * with no wave draw made.
 */
#include "run/factories/fixed_stage_event_factory.h"

#include <utility>

#include "config/loader/loader.h"
#include "core/utilities/index_error.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/factories/battle_factory.h"

namespace Game::Factories {
namespace {

// Boss battles count here, so they draw waves like normal and elite ones.
bool IsBattle(StageEventType type) {
    return type == StageEventType::NormalBattle || type == StageEventType::EliteBattle ||
           type == StageEventType::BossBattle;
}

}  // namespace

FixedStageEventFactory::FixedStageEventFactory(BaseGameplayModeData& gameplayModeData,
                                               std::vector<Config::FixedStageEvent> fixedStageEventPool,
                                               std::optional<Config::BattlePoolRecord> battlePoolConfigRecord,
                                               std::shared_ptr<IStageEventDataCreator> creator)
    : _gameplayModeData(gameplayModeData),
      _fixedStageEventPool(std::move(fixedStageEventPool)),
      _battlePoolConfigRecord(std::move(battlePoolConfigRecord)),
      creator_(std::move(creator)) {}

bool FixedStageEventFactory::TryGetDataByStage(int32_t stage, const Config::FixedStageEvent*& value) const {
    for (const auto& fixed : _fixedStageEventPool) {
        if (fixed.stage != stage) continue;
        // Points into this factory's own list, so it must not be used after the factory is gone.
        value = &fixed;
        return true;
    }
    value = nullptr;
    return false;
}

std::vector<FixedStageEventFactory::Data> FixedStageEventFactory::GetStageEvents(int32_t currentStage,
                                                                                 int32_t) {
    const Config::FixedStageEvent* fixed = nullptr;
    if (!TryGetDataByStage(currentStage, fixed)) return {};
    const StageEventType type = fixed->eventEventType;
    Data data;
    if (!creator_ || !creator_->TryCreateData(type, _gameplayModeData, data)) return {};
    // Set after the creator has filled the record, so its output cannot overwrite the flag.
    data.isInserted = true;

    if (IsBattle(type)) {
        auto& random = _gameplayModeData.randomState.Get(RandomType::EventContent).value;
        const auto& indices = fixed->specialIndices;
        if (indices.empty()) {
            // Checked only when the pool is needed: a factory built without a pool record still
            // serves other events and battles that name an index.
            if (!_battlePoolConfigRecord)
                platform::Throw(platform::ExceptionKind::IndexOutOfRange, "The battle pool table is empty");
            data.specialIndices = BattleFactory::GetWaveIndices(type, *_battlePoolConfigRecord, random);
        } else {
            const auto battles = Config::Loader::BattleConfig();
            if (!battles)
                platform::Throw(platform::ExceptionKind::InvalidOperation, "The battle table is not loaded");
            // Only the first index counts, and it is a battle id, not a wave id; the waves of that
            // battle replace it in the record.
            data.specialIndices = BattleFactory::GetWaveIndices(battles->Records().at(indices[0]), random);
        }
    } else {
        // Replaces whatever indices the creator set, even when the fixed list is empty.
        data.specialIndices = fixed->specialIndices;
    }
    std::vector<Data> events;
    // Moved in rather than returned as a braced list, which would copy the record.
    events.push_back(std::move(data));
    return events;
}

}  // namespace Game::Factories
