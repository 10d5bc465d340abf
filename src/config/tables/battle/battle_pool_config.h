/*
 * Maps a row of the battle pool table to a record keyed by `id`, with three weighted lists that
 * all read and write through PoolJsonConverter. The table class adds nothing of its own and takes
 * its loading and lookup from DataTableConfig.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/weight_converters.h"
#include "config/records/data_table_config.h"
#include "random/weight_element.h"

namespace Game::Config {

// The battles that a normal, elite or boss battle event draws from, by weight.
struct BattlePoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<int32_t>> normalPools;
    std::vector<Quendar::RandomGenerators::WeightElement<int32_t>> elitePools;
    std::vector<Quendar::RandomGenerators::WeightElement<int32_t>> bossPools;
    // The result must convert to the key type given to DataTableConfig below.
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(BattlePoolRecord, FIELD(id),
              FIELD_WITH(normalPools, Game::Configurations::Converter::PoolJsonConverter),
              FIELD_WITH(elitePools, Game::Configurations::Converter::PoolJsonConverter),
              FIELD_WITH(bossPools, Game::Configurations::Converter::PoolJsonConverter))

class BattlePoolConfig final : public DataTableConfig<int32_t, BattlePoolRecord> {};

}  // namespace Game::Config
