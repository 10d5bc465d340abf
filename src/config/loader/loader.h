#pragma once

#include <memory>
#include <mutex>

#include "config/loader/table_set.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class FileAssetStore;
}

// Declares the read accessor of one property: the table, or null while it is unset.
#define GAME_CONFIG_TABLE_ACCESSOR(name, cls, member)                            \
    static std::shared_ptr<const ::Game::Config::cls> name() {                   \
        auto set = ::Game::Config::Loader::Current();                            \
        return set ? set->member : std::shared_ptr<const ::Game::Config::cls>(); \
    }

namespace Game::Config {

// The one holder of the configuration tables. `LoadConfigAsync` reads all 64 tables of the
// catalogue, in order, one at a time, from the file asset store, and swaps the complete new set
// in at once; a table whose file is missing or cannot be read as a whole fails the load with the
// table's path and the current set stays as it was. A cell that cannot be read is logged, keeps
// its field's default and is listed in the set's report.
//
// Readers take either one table (`Loader::ItemConfig()`) or the whole set (`Loader::Current()`);
// what they hold stays alive and unchanged across a reload.
//
// A table class may give the loader one hook, found by name:
//   Quendar::Core::Result<> TryImportSizes(std::string_view json), with `kSizesSuffix`
//       table-level values that no row can carry, read from "<asset path><kSizesSuffix>" beside
//       the table's file (a table with this hook fails to load without that file).
// What records derive from their fields is computed by the table's own import (see ItemConfig),
// so records are not changed after the load.
class Loader {
public:
    // The current set, or null before the first load.
    static std::shared_ptr<const TableSet> Current();

    // Loads from FileAssetStore::Main(). The token is accepted and not observed: a started load
    // runs to its end or to its first failure.
    static platform::Task<> LoadConfigAsync(platform::CancellationToken token = {});
    // Loads from `store`, which must outlive the load.
    static platform::Task<> LoadConfigAsync(const platform::FileAssetStore& store,
                                            platform::CancellationToken token = {});

    // Builds a complete set on the calling thread without swapping it in (tools, benchmarks).
    // Fails as LoadConfigAsync does.
    static std::shared_ptr<const TableSet> BuildSet(const platform::FileAssetStore& store);

    // Leaves set only the seven tables kept across an unload (EnemyIntentConfig,
    // StageEventGroupPoolByStageRangeConfig, FortuneTypePoolByStageRangeConfig,
    // GeneralLinkKeywordConfig, Equipments.SkillConfig, Quests.SevenDays.RewardsConfig,
    // Class.PassiveConfig), as a new set.
    static void UnloadConfig();

    // Makes `set` the current set (tests, tools).
    static void Install(std::shared_ptr<const TableSet> set);
    static void ResetForTesting();

    GAME_CONFIG_TABLE_ACCESSOR(IAPConfig, IAPConfig, IAPConfig)
    GAME_CONFIG_TABLE_ACCESSOR(CharacterAnimationConfig, CharacterAnimationConfig, CharacterAnimationConfig)
    GAME_CONFIG_TABLE_ACCESSOR(GrabberConfig, GrabberConfig, GrabberConfig)
    GAME_CONFIG_TABLE_ACCESSOR(ItemConfig, ItemConfig, ItemConfig)
    GAME_CONFIG_TABLE_ACCESSOR(ItemPhysicConfig, ItemPhysicConfig, ItemPhysicConfig)
    GAME_CONFIG_TABLE_ACCESSOR(EnemyConfig, EnemyConfig, EnemyConfig)
    GAME_CONFIG_TABLE_ACCESSOR(EnemyIntentConfig, EnemyIntentConfig, EnemyIntentConfig)
    GAME_CONFIG_TABLE_ACCESSOR(EnemyWaveConfig, EnemyWaveConfig, EnemyWaveConfig)
    GAME_CONFIG_TABLE_ACCESSOR(EnemyPoolConfig, EnemyPoolConfig, EnemyPoolConfig)
    GAME_CONFIG_TABLE_ACCESSOR(BattleConfig, BattleConfig, BattleConfig)
    GAME_CONFIG_TABLE_ACCESSOR(BattlePoolConfig, BattlePoolConfig, BattlePoolConfig)
    GAME_CONFIG_TABLE_ACCESSOR(PassiveConfig, PassiveConfig, PassiveConfig)
    GAME_CONFIG_TABLE_ACCESSOR(ItemRarityWeightConfig, RarityWeightConfig, ItemRarityWeightConfig)
    GAME_CONFIG_TABLE_ACCESSOR(PerkRarityWeightConfig, RarityWeightConfig, PerkRarityWeightConfig)
    GAME_CONFIG_TABLE_ACCESSOR(FixedStageEventConfig, FixedStageEventConfig, FixedStageEventConfig)
    GAME_CONFIG_TABLE_ACCESSOR(StageEventPoolConfig, StageEventPoolConfig, StageEventPoolConfig)
    GAME_CONFIG_TABLE_ACCESSOR(StageEventPoolByStageRangeConfig, StageEventPoolByStageRangeConfig,
                               StageEventPoolByStageRangeConfig)
    GAME_CONFIG_TABLE_ACCESSOR(StageEventGroupPoolConfig, StageEventGroupPoolConfig,
                               StageEventGroupPoolConfig)
    GAME_CONFIG_TABLE_ACCESSOR(StageEventGroupPoolByStageRangeConfig, StageEventGroupPoolByStageRangeConfig,
                               StageEventGroupPoolByStageRangeConfig)
    GAME_CONFIG_TABLE_ACCESSOR(FortuneTypePoolConfig, FortuneTypePoolConfig, FortuneTypePoolConfig)
    GAME_CONFIG_TABLE_ACCESSOR(FortuneTypePoolByStageRangeConfig, FortuneTypePoolByStageRangeConfig,
                               FortuneTypePoolByStageRangeConfig)
    struct Campaigns {
        GAME_CONFIG_TABLE_ACCESSOR(ChapterConfig, CampaignChapterConfig, Campaigns.ChapterConfig)
        GAME_CONFIG_TABLE_ACCESSOR(RewardConfig, ChapterRewardConfig, Campaigns.RewardConfig)
    };
    GAME_CONFIG_TABLE_ACCESSOR(MerchantEventConfig, MerchantEventConfig, MerchantEventConfig)
    GAME_CONFIG_TABLE_ACCESSOR(UpgradeItemServiceConfig, UpgradeItemServiceConfig, UpgradeItemServiceConfig)
    GAME_CONFIG_TABLE_ACCESSOR(StatConfig, StatConfig, StatConfig)
    struct Passive {
        GAME_CONFIG_TABLE_ACCESSOR(PerkConfig, PassiveConfig, Passive.PerkConfig)
        GAME_CONFIG_TABLE_ACCESSOR(CurseConfig, PassiveConfig, Passive.CurseConfig)
        GAME_CONFIG_TABLE_ACCESSOR(BuffConfig, PassiveConfig, Passive.BuffConfig)
        GAME_CONFIG_TABLE_ACCESSOR(DebuffConfig, PassiveConfig, Passive.DebuffConfig)
        GAME_CONFIG_TABLE_ACCESSOR(ItemEffectConfig, PassiveConfig, Passive.ItemEffectConfig)
    };
    struct Talents {
        GAME_CONFIG_TABLE_ACCESSOR(CoreTalentConfig, TalentConfig, Talents.CoreTalentConfig)
        GAME_CONFIG_TABLE_ACCESSOR(PerkTalentConfig, TalentConfig, Talents.PerkTalentConfig)
        GAME_CONFIG_TABLE_ACCESSOR(TalentTreeConfig, TalentTreeConfig, Talents.TalentTreeConfig)
        GAME_CONFIG_TABLE_ACCESSOR(PerkTalentPassiveConfig, PassiveConfig, Talents.PerkTalentPassiveConfig)
    };
    GAME_CONFIG_TABLE_ACCESSOR(ItemLinkKeywordConfig, LinkKeywordConfig, ItemLinkKeywordConfig)
    GAME_CONFIG_TABLE_ACCESSOR(PerkLinkKeywordConfig, LinkKeywordConfig, PerkLinkKeywordConfig)
    GAME_CONFIG_TABLE_ACCESSOR(CurseLinkKeywordConfig, LinkKeywordConfig, CurseLinkKeywordConfig)
    GAME_CONFIG_TABLE_ACCESSOR(IntentLinkKeywordConfig, LinkKeywordConfig, IntentLinkKeywordConfig)
    GAME_CONFIG_TABLE_ACCESSOR(GeneralLinkKeywordConfig, LinkKeywordConfig, GeneralLinkKeywordConfig)
    GAME_CONFIG_TABLE_ACCESSOR(AlchemistConfig, AlchemistConfig, AlchemistConfig)
    GAME_CONFIG_TABLE_ACCESSOR(SpellConfig, SpellConfig, SpellConfig)
    struct Equipments {
        GAME_CONFIG_TABLE_ACCESSOR(EquipmentConfig, EquipmentConfig, Equipments.EquipmentConfig)
        GAME_CONFIG_TABLE_ACCESSOR(EquipmentAscendConditionConfig, EquipmentAscendConditionConfig,
                                   Equipments.EquipmentAscendConditionConfig)
        GAME_CONFIG_TABLE_ACCESSOR(EquipmentEnhancementConfig, EquipmentEnhancementConfig,
                                   Equipments.EquipmentEnhancementConfig)
        GAME_CONFIG_TABLE_ACCESSOR(EquipmentMultiplyConfig, EquipmentMultiplyConfig,
                                   Equipments.EquipmentMultiplyConfig)
        GAME_CONFIG_TABLE_ACCESSOR(SkillConfig, PassiveConfig, Equipments.SkillConfig)
    };
    GAME_CONFIG_TABLE_ACCESSOR(StaminaConfig, StaminaConfig, StaminaConfig)
    GAME_CONFIG_TABLE_ACCESSOR(IdleRewardConfig, IdleRewardConfig, IdleRewardConfig)
    GAME_CONFIG_TABLE_ACCESSOR(PrivilegeCardConfig, PrivilegeCardConfig, PrivilegeCardConfig)
    GAME_CONFIG_TABLE_ACCESSOR(ChapterPackConfig, ChapterPackConfig, ChapterPackConfig)
    struct Gachas {
        GAME_CONFIG_TABLE_ACCESSOR(EquipmentChestGachaConfig, EquipmentChestGachaConfig,
                                   Gachas.EquipmentChestGachaConfig)
        GAME_CONFIG_TABLE_ACCESSOR(RotatingChestConfig, RotatingChestConfig, Gachas.RotatingChestConfig)
    };
    struct Quests {
        GAME_CONFIG_TABLE_ACCESSOR(Config, QuestConfig, Quests.Config)
        struct SevenDays {
            GAME_CONFIG_TABLE_ACCESSOR(DaysConfig, DaysConfig, Quests.SevenDays.DaysConfig)
            GAME_CONFIG_TABLE_ACCESSOR(RewardsConfig, RewardsConfig, Quests.SevenDays.RewardsConfig)
        };
    };
    struct Class {
        GAME_CONFIG_TABLE_ACCESSOR(Config, ClassConfig, Class.Config)
        GAME_CONFIG_TABLE_ACCESSOR(ProgressionConfig, ClassProgressionConfig, Class.ProgressionConfig)
        GAME_CONFIG_TABLE_ACCESSOR(PassiveConfig, PassiveConfig, Class.PassiveConfig)
    };
    struct Cache {
        GAME_CONFIG_TABLE_ACCESSOR(SelectionCacheConfig, EquipmentChestGachaConfig,
                                   Cache.SelectionCacheConfig)
        GAME_CONFIG_TABLE_ACCESSOR(RandomCacheConfig, EquipmentChestGachaConfig, Cache.RandomCacheConfig)
    };
    GAME_CONFIG_TABLE_ACCESSOR(EnergyRefillConfig, EnergyRefillConfig, EnergyRefillConfig)
    struct Users {
        GAME_CONFIG_TABLE_ACCESSOR(LevelConfig, UserLevelConfig, Users.LevelConfig)
    };
    GAME_CONFIG_TABLE_ACCESSOR(MechanicUnlockConfig, MechanicUnlockConfig, MechanicUnlockConfig)
    GAME_CONFIG_TABLE_ACCESSOR(InsertedStageEventConfig, InsertedStageEventConfig, InsertedStageEventConfig)

private:
    inline static std::mutex mutex_;
    inline static std::shared_ptr<const TableSet> current_;
};

}  // namespace Game::Config
