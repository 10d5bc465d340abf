/*
 * Picks the wave list for a battle in two weighted draws from one stream: the event type selects a
 * pool list, the first draw picks a battle id from it, and the second picks one of that battle's
 * wave lists. Results are references into the table.
 */
#include "run/factories/battle_factory.h"

#include "config/loader/loader.h"
#include "platform/exception.h"
#include "random/random_from_weight_extensions.h"

namespace Game::Factories {
namespace {

using Quendar::RandomGenerators::RandomFromWeightExtensions;
using Quendar::RandomGenerators::WeightElement;

// Needs static storage because it is returned by reference.
const std::vector<int32_t> kNoWaves;

// Null means the event type has no battle pools.
const std::vector<WeightElement<int32_t>>* PoolsOf(StageEventType type,
                                                   const Config::BattlePoolRecord& pool) {
    switch (type) {
        case StageEventType::BossBattle:
            return &pool.bossPools;
        case StageEventType::EliteBattle:
            return &pool.elitePools;
        case StageEventType::NormalBattle:
            return &pool.normalPools;
        default:
            return nullptr;
    }
}

}  // namespace

const std::vector<int32_t>& BattleFactory::GetWaveIndices(StageEventType eventType,
                                                          const Config::BattlePoolRecord& pool,
                                                          platform::RandomStream& random) {
    const auto* pools = PoolsOf(eventType, pool);
    // Must come before the draw, so that an event without battles leaves the stream unchanged.
    if (pools == nullptr || pools->empty()) return kNoWaves;
    using Pick = RandomFromWeightExtensions<int32_t>;
    const int32_t battleId = Pick::GetRandomIndexFromListRate<WeightElement<int32_t>>(
        *pools, random, [](const WeightElement<int32_t>& e) { return e.weight; },
        [](const WeightElement<int32_t>& e) { return e.data; });
    const auto battles = Config::Loader::BattleConfig();
    if (!battles)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The battle table is not loaded");
    return GetWaveIndices(battles->Records().at(battleId), random);
}

const std::vector<int32_t>& BattleFactory::GetWaveIndices(const Config::BattleRecord& battle,
                                                          platform::RandomStream& random) {
    using Waves = WeightElement<std::vector<int32_t>>;
    using Pick = RandomFromWeightExtensions<const std::vector<int32_t>*>;
    // Picks a pointer, not a vector, so the caller gets the table's own list and not a reference
    // to a temporary copy.
    return *Pick::GetRandomIndexFromListRate<Waves>(
        battle.pools, random, [](const Waves& e) { return e.weight; },
        [](const Waves& e) { return &e.data; });
}

}  // namespace Game::Factories
