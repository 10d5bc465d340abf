#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "config/converters/enemy_stat_scale_factor_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/tables/stage_events/fixed_stage_event.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"
#include "config/types/enemy_stat_scale_factor.h"

namespace Game::Config {

// A campaign chapter: its length and, for every kind of pool, which pool applies from which
// stage on.
struct CampaignChapterRecord {
    int32_t id = 1;
    // The chapter's length in days; the run's goal stage.
    int32_t timespan = 60;
    std::vector<PoolIdByStageRange> stageEventGroupPools;
    std::vector<PoolIdByStageRange> fortuneTypePools;
    std::vector<PoolIdByStageRange> randomEventPools;
    std::vector<PoolIdByStageRange> battlePools;
    std::vector<FixedStageEvent> fixedStageEvents;
    // Reward levels, not table ids.
    std::vector<PoolIdByStageRange> merchantItemRewardLevelPools;
    std::vector<PoolIdByStageRange> merchantPerkRewardLevelPools;
    EnemyStatScaleFactor scaling = EnemyStatScaleFactor::Default();
    float winRewardMultiplier = 2;

    int32_t KeyToSearch() const { return id; }

    // What a won chapter multiplies its reward cycles by: the multiplier rounded down.
    int32_t WinRewardCycleMultiplier() const { return static_cast<int32_t>(std::floor(winRewardMultiplier)); }
};
RECORD_FIELDS(CampaignChapterRecord, FIELD(id), FIELD(timespan),
              FIELD_WITH(stageEventGroupPools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(fortuneTypePools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(randomEventPools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(battlePools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(fixedStageEvents, FixedStageEvent::CollectionJsonConverter),
              FIELD_WITH(merchantItemRewardLevelPools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(merchantPerkRewardLevelPools, PoolIdByStageRange::CollectionJsonConverter),
              FIELD_WITH(scaling, Game::Configurations::Converter::EnemyStatScaleFactorCsvConverter),
              FIELD(winRewardMultiplier))

class CampaignChapterConfig final : public DataTableConfig<int32_t, CampaignChapterRecord> {
public:
    CampaignChapterConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config
