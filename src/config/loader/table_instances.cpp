// The imports and exports of the tables that are not catalogue rows (the shards compile the
// rows' own): read by their owners or by tests, compiled once here.

#include "config/records/data_table_config_impl.h"
#include "config/tables/battle/item_visual_config.h"
#include "config/tables/battle/keyword_config.h"
#include "config/tables/meta/gacha_pool_config.h"
#include "config/tables/meta/quest_stack_config.h"
#include "config/tables/meta/resource_config.h"
#include "config/tables/stage_events/actor_config.h"
#include "config/tables/stage_events/event_reward_config.h"
#include "config/tables/stage_events/inserted_stage_event_config.h"
#include "config/tables/stage_events/named_pool_config.h"

namespace Game::Config {

template class DataTableConfig<ActorConfig::Key, ActorConfig::Record>;
template class DataTableConfig<EventRewardConfig::Key, EventRewardConfig::Record>;
template class DataTableConfig<GachaPoolConfig::Key, GachaPoolConfig::Record>;
template class DataTableConfig<InsertedStageEventConfig::Key, InsertedStageEventConfig::Record>;
template class DataTableConfig<ItemVisualConfig::Key, ItemVisualConfig::Record>;
template class DataTableConfig<KeywordConfig::Key, KeywordConfig::Record>;
template class DataTableConfig<QuestStackConfig::Key, QuestStackConfig::Record>;
template class DataTableConfig<ResourceConfig::Key, ResourceConfig::Record>;

}  // namespace Game::Config
