#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "config/tables/stage_events/pool_id_by_stage_range.h"
#include "config/types/stage_event_type.h"
#include "random/unstable_weights/unstable_weight_system.h"

namespace Game::Gameplay::StageEvents::WeightSystemByEventGroups {

template <class T>
using Element = Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<T>;

// The pools of a chapter by stage range: the range a stage falls in names a row of the pool
// table, whose elements are the pool. A row the table lacks has the table log its line and gives
// an empty pool, which the draw then refuses. Each provider keeps what it last handed out, so the
// span stays valid until its next call.
class RandomStageEventGroupPoolProvider final
    : public Quendar::RandomGenerators::UnstableWeights::IPoolProvider<EventGroup> {
public:
    explicit RandomStageEventGroupPoolProvider(std::vector<Config::PoolIdByStageRange> pools)
        : _pools(std::move(pools)) {}
    std::span<const Element<EventGroup>> GetWeightElementsByStage(int32_t currentStage,
                                                                  int32_t& nextStage) override;

private:
    const std::vector<Config::PoolIdByStageRange> _pools;
    std::vector<Element<EventGroup>> last_;
};

class RandomFortuneTypePoolProvider final
    : public Quendar::RandomGenerators::UnstableWeights::IPoolProvider<FortuneType> {
public:
    explicit RandomFortuneTypePoolProvider(std::vector<Config::PoolIdByStageRange> pools)
        : _pools(std::move(pools)) {}
    std::span<const Element<FortuneType>> GetWeightElementsByStage(int32_t currentStage,
                                                                   int32_t& nextStage) override;

private:
    const std::vector<Config::PoolIdByStageRange> _pools;
    std::vector<Element<FortuneType>> last_;
};

// Only the types with a registered event class enter the pool, in table order.
class RandomStageEventTypePoolProvider final
    : public Quendar::RandomGenerators::UnstableWeights::IPoolProvider<StageEventType> {
public:
    explicit RandomStageEventTypePoolProvider(std::vector<Config::PoolIdByStageRange> pools)
        : _pools(std::move(pools)) {}
    std::span<const Element<StageEventType>> GetWeightElementsByStage(int32_t currentStage,
                                                                      int32_t& nextStage) override;

private:
    const std::vector<Config::PoolIdByStageRange> _pools;
    std::vector<Element<StageEventType>> last_;
};

}  // namespace Game::Gameplay::StageEvents::WeightSystemByEventGroups
