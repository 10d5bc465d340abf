#pragma once

#include <memory>

#include "config/loader/catalogue.h"
#include "config/loader/load_report.h"

namespace Game::Config {

// The table classes, declared here so that holding a set needs none of their headers.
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
class StageEventPoolConfig;
class StageEventPoolByStageRangeConfig;
class StageEventGroupPoolConfig;
class StageEventGroupPoolByStageRangeConfig;
class FortuneTypePoolConfig;
class FortuneTypePoolByStageRangeConfig;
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

// One complete set of the configuration tables. A set is built whole, then only read; a reload
// builds a new set and swaps it in, and an old set lives on while anything holds it. An unset
// property is a null pointer.
struct TableSet {
    template <class T>
    using Table = std::shared_ptr<const T>;

    Table<::Game::Config::IAPConfig> IAPConfig;
    Table<::Game::Config::CharacterAnimationConfig> CharacterAnimationConfig;
    Table<::Game::Config::GrabberConfig> GrabberConfig;
    Table<::Game::Config::ItemConfig> ItemConfig;
    Table<::Game::Config::ItemPhysicConfig> ItemPhysicConfig;
    Table<::Game::Config::EnemyConfig> EnemyConfig;
    Table<::Game::Config::EnemyIntentConfig> EnemyIntentConfig;
    Table<::Game::Config::EnemyWaveConfig> EnemyWaveConfig;
    Table<::Game::Config::EnemyPoolConfig> EnemyPoolConfig;
    Table<::Game::Config::BattleConfig> BattleConfig;
    Table<::Game::Config::BattlePoolConfig> BattlePoolConfig;
    Table<::Game::Config::PassiveConfig> PassiveConfig;
    Table<::Game::Config::RarityWeightConfig> ItemRarityWeightConfig;
    Table<::Game::Config::RarityWeightConfig> PerkRarityWeightConfig;
    Table<::Game::Config::FixedStageEventConfig> FixedStageEventConfig;
    Table<::Game::Config::StageEventPoolConfig> StageEventPoolConfig;
    Table<::Game::Config::StageEventPoolByStageRangeConfig> StageEventPoolByStageRangeConfig;
    Table<::Game::Config::StageEventGroupPoolConfig> StageEventGroupPoolConfig;
    Table<::Game::Config::StageEventGroupPoolByStageRangeConfig> StageEventGroupPoolByStageRangeConfig;
    Table<::Game::Config::FortuneTypePoolConfig> FortuneTypePoolConfig;
    Table<::Game::Config::FortuneTypePoolByStageRangeConfig> FortuneTypePoolByStageRangeConfig;
    struct CampaignsGroup {
        Table<::Game::Config::CampaignChapterConfig> ChapterConfig;
        Table<::Game::Config::ChapterRewardConfig> RewardConfig;
    } Campaigns;
    Table<::Game::Config::MerchantEventConfig> MerchantEventConfig;
    Table<::Game::Config::UpgradeItemServiceConfig> UpgradeItemServiceConfig;
    Table<::Game::Config::StatConfig> StatConfig;
    struct PassiveGroup {
        Table<::Game::Config::PassiveConfig> PerkConfig;
        Table<::Game::Config::PassiveConfig> CurseConfig;
        Table<::Game::Config::PassiveConfig> BuffConfig;
        Table<::Game::Config::PassiveConfig> DebuffConfig;
        Table<::Game::Config::PassiveConfig> ItemEffectConfig;
    } Passive;
    struct TalentsGroup {
        Table<::Game::Config::TalentConfig> CoreTalentConfig;
        Table<::Game::Config::TalentConfig> PerkTalentConfig;
        Table<::Game::Config::TalentTreeConfig> TalentTreeConfig;
        Table<::Game::Config::PassiveConfig> PerkTalentPassiveConfig;
    } Talents;
    Table<::Game::Config::LinkKeywordConfig> ItemLinkKeywordConfig;
    Table<::Game::Config::LinkKeywordConfig> PerkLinkKeywordConfig;
    Table<::Game::Config::LinkKeywordConfig> CurseLinkKeywordConfig;
    Table<::Game::Config::LinkKeywordConfig> IntentLinkKeywordConfig;
    Table<::Game::Config::LinkKeywordConfig> GeneralLinkKeywordConfig;
    Table<::Game::Config::AlchemistConfig> AlchemistConfig;
    Table<::Game::Config::SpellConfig> SpellConfig;
    struct EquipmentsGroup {
        Table<::Game::Config::EquipmentConfig> EquipmentConfig;
        Table<::Game::Config::EquipmentAscendConditionConfig> EquipmentAscendConditionConfig;
        Table<::Game::Config::EquipmentEnhancementConfig> EquipmentEnhancementConfig;
        Table<::Game::Config::EquipmentMultiplyConfig> EquipmentMultiplyConfig;
        Table<::Game::Config::PassiveConfig> SkillConfig;
    } Equipments;
    Table<::Game::Config::StaminaConfig> StaminaConfig;
    Table<::Game::Config::IdleRewardConfig> IdleRewardConfig;
    Table<::Game::Config::PrivilegeCardConfig> PrivilegeCardConfig;
    Table<::Game::Config::ChapterPackConfig> ChapterPackConfig;
    struct GachasGroup {
        Table<::Game::Config::EquipmentChestGachaConfig> EquipmentChestGachaConfig;
        Table<::Game::Config::RotatingChestConfig> RotatingChestConfig;
    } Gachas;
    struct QuestsGroup {
        Table<::Game::Config::QuestConfig> Config;
        struct SevenDaysGroup {
            Table<::Game::Config::DaysConfig> DaysConfig;
            Table<::Game::Config::RewardsConfig> RewardsConfig;
        } SevenDays;
    } Quests;
    struct ClassGroup {
        Table<::Game::Config::ClassConfig> Config;
        Table<::Game::Config::ClassProgressionConfig> ProgressionConfig;
        Table<::Game::Config::PassiveConfig> PassiveConfig;
    } Class;
    struct CacheGroup {
        Table<::Game::Config::EquipmentChestGachaConfig> SelectionCacheConfig;
        Table<::Game::Config::EquipmentChestGachaConfig> RandomCacheConfig;
    } Cache;
    Table<::Game::Config::EnergyRefillConfig> EnergyRefillConfig;
    struct UsersGroup {
        Table<::Game::Config::UserLevelConfig> LevelConfig;
    } Users;
    Table<::Game::Config::MechanicUnlockConfig> MechanicUnlockConfig;
    // Declared for its readers; no load fills it.
    Table<::Game::Config::InsertedStageEventConfig> InsertedStageEventConfig;

    // How this set was loaded (empty for a set made by unloading).
    LoadReport report;
};

// Calls f(row, property) for every catalogue row, in load order; `property` is the set's
// shared pointer of that row's table class.
template <class Set, class F>
void ForEachTable(Set& set, F&& f) {
#define GAME_CONFIG_VISIT_ROW(no, member, cls, constant) f(kCatalogue[no - 1], set.member);
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_VISIT_ROW)
#undef GAME_CONFIG_VISIT_ROW
}

}  // namespace Game::Config
