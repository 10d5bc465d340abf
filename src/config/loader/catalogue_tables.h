#pragma once

// Every table class of the catalogue.
#if __has_include("config/tables/iap_config.h")
#include "config/tables/iap_config.h"
#endif
#if __has_include("config/tables/character_animation_config.h")
#include "config/tables/character_animation_config.h"
#endif
#if __has_include("config/tables/grabber_config.h")
#include "config/tables/grabber_config.h"
#endif
#if __has_include("config/tables/item_config.h")
#include "config/tables/item_config.h"
#endif
#if __has_include("config/tables/item_physic_config.h")
#include "config/tables/item_physic_config.h"
#endif
#if __has_include("config/tables/enemy_config.h")
#include "config/tables/enemy_config.h"
#endif
#if __has_include("config/tables/enemy_intent_config.h")
#include "config/tables/enemy_intent_config.h"
#endif
#if __has_include("config/tables/enemy_wave_config.h")
#include "config/tables/enemy_wave_config.h"
#endif
#if __has_include("config/tables/enemy_pool_config.h")
#include "config/tables/enemy_pool_config.h"
#endif
#if __has_include("config/tables/battle_config.h")
#include "config/tables/battle_config.h"
#endif
#if __has_include("config/tables/battle_pool_config.h")
#include "config/tables/battle_pool_config.h"
#endif
#if __has_include("config/tables/passive_config.h")
#include "config/tables/passive_config.h"
#endif
#if __has_include("config/tables/rarity_weight_config.h")
#include "config/tables/rarity_weight_config.h"
#endif
#if __has_include("config/tables/fixed_stage_event_config.h")
#include "config/tables/fixed_stage_event_config.h"
#endif
#if __has_include("config/tables/stage_event_pool_config.h")
#include "config/tables/stage_event_pool_config.h"
#endif
#if __has_include("config/tables/stage_event_pool_by_stage_range_config.h")
#include "config/tables/stage_event_pool_by_stage_range_config.h"
#endif
#if __has_include("config/tables/stage_event_group_pool_config.h")
#include "config/tables/stage_event_group_pool_config.h"
#endif
#if __has_include("config/tables/stage_event_group_pool_by_stage_range_config.h")
#include "config/tables/stage_event_group_pool_by_stage_range_config.h"
#endif
#if __has_include("config/tables/fortune_type_pool_config.h")
#include "config/tables/fortune_type_pool_config.h"
#endif
#if __has_include("config/tables/fortune_type_pool_by_stage_range_config.h")
#include "config/tables/fortune_type_pool_by_stage_range_config.h"
#endif
#if __has_include("config/tables/campaign_chapter_config.h")
#include "config/tables/campaign_chapter_config.h"
#endif
#if __has_include("config/tables/chapter_reward_config.h")
#include "config/tables/chapter_reward_config.h"
#endif
#if __has_include("config/tables/merchant_event_config.h")
#include "config/tables/merchant_event_config.h"
#endif
#if __has_include("config/tables/upgrade_item_service_config.h")
#include "config/tables/upgrade_item_service_config.h"
#endif
#if __has_include("config/tables/stat_config.h")
#include "config/tables/stat_config.h"
#endif
#if __has_include("config/tables/talent_config.h")
#include "config/tables/talent_config.h"
#endif
#if __has_include("config/tables/talent_tree_config.h")
#include "config/tables/talent_tree_config.h"
#endif
#if __has_include("config/tables/link_keyword_config.h")
#include "config/tables/link_keyword_config.h"
#endif
#if __has_include("config/tables/alchemist_config.h")
#include "config/tables/alchemist_config.h"
#endif
#if __has_include("config/tables/spell_config.h")
#include "config/tables/spell_config.h"
#endif
#if __has_include("config/tables/equipment_config.h")
#include "config/tables/equipment_config.h"
#endif
#if __has_include("config/tables/equipment_ascend_condition_config.h")
#include "config/tables/equipment_ascend_condition_config.h"
#endif
#if __has_include("config/tables/equipment_enhancement_config.h")
#include "config/tables/equipment_enhancement_config.h"
#endif
#if __has_include("config/tables/equipment_multiply_config.h")
#include "config/tables/equipment_multiply_config.h"
#endif
#if __has_include("config/tables/stamina_config.h")
#include "config/tables/stamina_config.h"
#endif
#if __has_include("config/tables/idle_reward_config.h")
#include "config/tables/idle_reward_config.h"
#endif
#if __has_include("config/tables/privilege_card_config.h")
#include "config/tables/privilege_card_config.h"
#endif
#if __has_include("config/tables/chapter_pack_config.h")
#include "config/tables/chapter_pack_config.h"
#endif
#if __has_include("config/tables/equipment_chest_gacha_config.h")
#include "config/tables/equipment_chest_gacha_config.h"
#endif
#if __has_include("config/tables/rotating_chest_config.h")
#include "config/tables/rotating_chest_config.h"
#endif
#if __has_include("config/tables/quest_config.h")
#include "config/tables/quest_config.h"
#endif
#if __has_include("config/tables/days_config.h")
#include "config/tables/days_config.h"
#endif
#if __has_include("config/tables/rewards_config.h")
#include "config/tables/rewards_config.h"
#endif
#if __has_include("config/tables/class_config.h")
#include "config/tables/class_config.h"
#endif
#if __has_include("config/tables/class_progression_config.h")
#include "config/tables/class_progression_config.h"
#endif
#if __has_include("config/tables/energy_refill_config.h")
#include "config/tables/energy_refill_config.h"
#endif
#if __has_include("config/tables/user_level_config.h")
#include "config/tables/user_level_config.h"
#endif
#if __has_include("config/tables/mechanic_unlock_config.h")
#include "config/tables/mechanic_unlock_config.h"
#endif
#if __has_include("config/tables/inserted_stage_event_config.h")
#include "config/tables/inserted_stage_event_config.h"
#endif
