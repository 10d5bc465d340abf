#pragma once

#include <memory>

#include "config/loader/catalogue.h"
#include "config/loader/load_report.h"
#include "config/tables/stage_events/pool_tables_fwd.h"

namespace Game::Config {

// The table classes, declared here so that holding a set needs none of their headers (the pool
// tables that share a template are declared in their own folder).
class IAPConfig;
class CharacterAnimationConfig;
class GrabberConfig;
class ItemConfig;
class ItemPhysicConfig;
class EnemyConfig;
class EnemyIntentConfig;
class EnemyWaveConfig;
class EnemyPoolConfig;
class BattleConfig;
class BattlePoolConfig;
class PassiveConfig;
class RarityWeightConfig;
class FixedStageEventConfig;
class CampaignChapterConfig;
class ChapterRewardConfig;
class MerchantEventConfig;
class UpgradeItemServiceConfig;
class StatConfig;
class TalentConfig;
class TalentTreeConfig;
class LinkKeywordConfig;
class AlchemistConfig;
class SpellConfig;
class EquipmentConfig;
class EquipmentAscendConditionConfig;
class EquipmentEnhancementConfig;
class EquipmentMultiplyConfig;
class StaminaConfig;
class IdleRewardConfig;
class PrivilegeCardConfig;
class ChapterPackConfig;
class EquipmentChestGachaConfig;
class RotatingChestConfig;
class QuestConfig;
class DaysConfig;
class RewardsConfig;
class ClassConfig;
class ClassProgressionConfig;
class EnergyRefillConfig;
class UserLevelConfig;
class MechanicUnlockConfig;
class InsertedStageEventConfig;

// One complete set of the configuration tables, one member per catalogue row (grouped as the
// catalogue groups them: `set.Passive.PerkConfig`). A set is built whole, then only read; a reload
// builds a new set and swaps it in, and an old set lives on while anything holds it. An unset
// property is a null pointer.
struct TableSet {
    template <class T>
    using Table = std::shared_ptr<const T>;

#define GAME_CONFIG_SET_MEMBER(no, group, name, cls, constant) Table<::Game::Config::cls> name;
#define GAME_CONFIG_SET_GROUP(group) struct group##Group {
#define GAME_CONFIG_SET_END(group) \
    }                              \
    group;
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_SET_MEMBER, GAME_CONFIG_SET_GROUP, GAME_CONFIG_SET_END)
#undef GAME_CONFIG_SET_END
#undef GAME_CONFIG_SET_GROUP
#undef GAME_CONFIG_SET_MEMBER
    // Declared for its readers; no load fills it.
    Table<::Game::Config::InsertedStageEventConfig> InsertedStageEventConfig;

    // How this set was loaded (empty for a set made by unloading).
    LoadReport report;
};

// Calls f(row, property) for every catalogue row, in load order; `property` is the set's
// shared pointer of that row's table class.
template <class Set, class F>
void ForEachTable(Set& set, F&& f) {
#define GAME_CONFIG_VISIT_ROW(no, group, name, cls, constant) f(kCatalogue[no - 1], set.group name);
#define GAME_CONFIG_VISIT_SKIP(group)
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_VISIT_ROW, GAME_CONFIG_VISIT_SKIP, GAME_CONFIG_VISIT_SKIP)
#undef GAME_CONFIG_VISIT_SKIP
#undef GAME_CONFIG_VISIT_ROW
}

}  // namespace Game::Config
