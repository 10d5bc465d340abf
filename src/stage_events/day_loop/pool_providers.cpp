/*
 * Answers which weighted elements apply at a given stage, for event groups, fortune types and
 * event types. The providers share one helper, which finds the range for the stage, looks up its
 * row and copies the elements into the provider's own buffer. The returned span views that buffer.
 */
#include "stage_events/day_loop/pool_providers.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/stage_events/fortune_type_pool_config.h"
#include "config/tables/stage_events/stage_event_group_pool_config.h"
#include "config/tables/stage_events/stage_event_pool_config.h"
#include "platform/enums/enum.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents::WeightSystemByEventGroups {
namespace {

// The row's pool, or empty when the table or the row is missing (the table logs the row).
template <class Table, class T>
void PoolOf(const std::shared_ptr<const Table>& table, std::span<const Config::PoolIdByStageRange> pools,
            int32_t stage, int32_t& nextStage, std::vector<Element<T>>& out) {
    // Looked up before the table is tested, because this call also reports the next stage to the
    // caller.
    const auto& range = Config::PoolIdByStageRangeExtensions::GetPoolByStage(pools, stage, nextStage);
    // Cleared before either way out, so a missing table or row gives an empty pool, not the one
    // from the previous call.
    out.clear();
    if (!table) return;
    if (const auto* record = (*table)[range.poolId]) out.assign(record->pools.begin(), record->pools.end());
}

}  // namespace

std::span<const Element<EventGroup>> RandomStageEventGroupPoolProvider::GetWeightElementsByStage(
    int32_t currentStage, int32_t& nextStage) {
    PoolOf(Config::Loader::StageEventGroupPoolConfig(), _pools, currentStage, nextStage, last_);
    return last_;
}

std::span<const Element<FortuneType>> RandomFortuneTypePoolProvider::GetWeightElementsByStage(
    int32_t currentStage, int32_t& nextStage) {
    PoolOf(Config::Loader::FortuneTypePoolConfig(), _pools, currentStage, nextStage, last_);
    return last_;
}

std::span<const Element<StageEventType>> RandomStageEventTypePoolProvider::GetWeightElementsByStage(
    int32_t currentStage, int32_t& nextStage) {
    PoolOf(Config::Loader::StageEventPoolConfig(), _pools, currentStage, nextStage, last_);
    // A type without an event class would only make a day that gets skipped, so it is removed
    // before the draw. While the registry is not initialised, this removes every type.
    std::erase_if(last_, [](const Element<StageEventType>& e) {
        using Registry = Quendar::Core::TypeBinder::Binded<IStageEvent>;
        return !Registry::IsInitialized() || !Registry::Get(platform::EnumName(e.key));
    });
    return last_;
}

}  // namespace Game::Gameplay::StageEvents::WeightSystemByEventGroups
