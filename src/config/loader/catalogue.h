/*
 * Keeps the list of configuration tables as a macro and expands it at compile time into a constant
 * array of rows. An expansion supplies three macros: one for a row, one for opening a group and
 * one for closing it. The array needs only the rows, because each row already carries its full
 * group path. Static assertions then check the row count, the numbering and the uniqueness of
 * property names, so a slip in editing the list stops the build of whatever includes this header.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "config/loader/path.h"

// The configuration tables in load order, the one list of them: the set's members, the
// loader's accessors and the catalogue rows are all made from it. A row is
//   X(number, group, property, table class, constant of Path with its asset path)
// where `group` is the property's group path ("Quests.SevenDays.", empty at the top); GROUP and
// END open and close a group, so the set and the loader nest the property inside it. One class
// may serve several properties; each property holds its own table object.
#define GAME_CONFIG_CATALOGUE(X, GROUP, END)                                                          \
    X(1, , IAPConfig, IAPConfig, IAP)                                                                 \
    X(2, , CharacterAnimationConfig, CharacterAnimationConfig, CHARACTERANIMATION)                    \
    X(3, , GrabberConfig, GrabberConfig, GRABBER)                                                     \
    X(4, , ItemConfig, ItemConfig, ITEM)                                                              \
    X(5, , ItemPhysicConfig, ItemPhysicConfig, ITEM_PHYSIC)                                           \
    X(6, , EnemyConfig, EnemyConfig, ENEMY)                                                           \
    X(7, , EnemyIntentConfig, EnemyIntentConfig, ENEMY_INTENT)                                        \
    X(8, , EnemyWaveConfig, EnemyWaveConfig, ENEMY_WAVE)                                              \
    X(9, , EnemyPoolConfig, EnemyPoolConfig, ENEMY_POOL)                                              \
    X(10, , BattleConfig, BattleConfig, BATTLE)                                                       \
    X(11, , BattlePoolConfig, BattlePoolConfig, BATTLE_POOL)                                          \
    X(12, , PassiveConfig, PassiveConfig, PASSIVE)                                                    \
    X(13, , ItemRarityWeightConfig, RarityWeightConfig, ITEM_RARITY_WEIGHT)                           \
    X(14, , PerkRarityWeightConfig, RarityWeightConfig, PERK_RARITY_WEIGHT)                           \
    X(15, , FixedStageEventConfig, FixedStageEventConfig, FIXED_STAGE_EVENT)                          \
    X(16, , StageEventPoolConfig, StageEventPoolConfig, STAGE_EVENT_POOL)                             \
    X(17, , StageEventPoolByStageRangeConfig, StageEventPoolByStageRangeConfig,                       \
      STAGE_EVENT_POOL_BY_STAGE_RANGE)                                                                \
    X(18, , StageEventGroupPoolConfig, StageEventGroupPoolConfig, STAGE_EVENT_GROUP_POOL)             \
    X(19, , StageEventGroupPoolByStageRangeConfig, StageEventGroupPoolByStageRangeConfig,             \
      STAGE_EVENT_GROUP_POOL_BY_STAGE_RANGE)                                                          \
    X(20, , FortuneTypePoolConfig, FortuneTypePoolConfig, FORTUNE_TYPE_POOL)                          \
    X(21, , FortuneTypePoolByStageRangeConfig, FortuneTypePoolByStageRangeConfig,                     \
      FORTUNE_TYPE_POOL_BY_STAGE_RANGE)                                                               \
    GROUP(Campaigns)                                                                                  \
    X(22, Campaigns., ChapterConfig, CampaignChapterConfig, CAMPAIGN_CHAPTER)                         \
    X(23, Campaigns., RewardConfig, ChapterRewardConfig, CAMPAIGN_CHAPTER_REWARD)                     \
    END(Campaigns)                                                                                    \
    X(24, , MerchantEventConfig, MerchantEventConfig, MERCHANT_EVENT)                                 \
    X(25, , UpgradeItemServiceConfig, UpgradeItemServiceConfig, UPGRADE_ITEM_SERVICE)                 \
    X(26, , StatConfig, StatConfig, STAT)                                                             \
    GROUP(Passive)                                                                                    \
    X(27, Passive., PerkConfig, PassiveConfig, PERK)                                                  \
    X(28, Passive., CurseConfig, PassiveConfig, CURSE)                                                \
    X(29, Passive., BuffConfig, PassiveConfig, BUFF)                                                  \
    X(30, Passive., DebuffConfig, PassiveConfig, DEBUFF)                                              \
    X(31, Passive., ItemEffectConfig, PassiveConfig, ITEM_EFFECT)                                     \
    END(Passive)                                                                                      \
    GROUP(Talents)                                                                                    \
    X(32, Talents., CoreTalentConfig, TalentConfig, TALENT_CORE)                                      \
    X(33, Talents., PerkTalentConfig, TalentConfig, TALENT_PERK)                                      \
    X(34, Talents., TalentTreeConfig, TalentTreeConfig, TALENT_TREE)                                  \
    X(35, Talents., PerkTalentPassiveConfig, PassiveConfig, TALENT_PERK_PASSIVE)                      \
    END(Talents)                                                                                      \
    X(36, , ItemLinkKeywordConfig, LinkKeywordConfig, ITEM_LINK_KEYWORD)                              \
    X(37, , PerkLinkKeywordConfig, LinkKeywordConfig, PERK_LINK_KEYWORD)                              \
    X(38, , CurseLinkKeywordConfig, LinkKeywordConfig, CURSE_LINK_KEYWORD)                            \
    X(39, , IntentLinkKeywordConfig, LinkKeywordConfig, INTENT_LINK_KEYWORD)                          \
    X(40, , GeneralLinkKeywordConfig, LinkKeywordConfig, GENERAL_LINK_KEYWORD)                        \
    X(41, , AlchemistConfig, AlchemistConfig, ALCHEMIST)                                              \
    X(42, , SpellConfig, SpellConfig, SPELL)                                                          \
    GROUP(Equipments)                                                                                 \
    X(43, Equipments., EquipmentConfig, EquipmentConfig, EQUIPMENT)                                   \
    X(44, Equipments., EquipmentAscendConditionConfig, EquipmentAscendConditionConfig,                \
      EQUIPMENT_ASCEND_CONDITION)                                                                     \
    X(45, Equipments., EquipmentEnhancementConfig, EquipmentEnhancementConfig, EQUIPMENT_ENHANCEMENT) \
    X(46, Equipments., EquipmentMultiplyConfig, EquipmentMultiplyConfig, EQUIPMENT_MULTIPLY)          \
    X(47, Equipments., SkillConfig, PassiveConfig, EQUIPMENT_SKILL)                                   \
    END(Equipments)                                                                                   \
    X(48, , StaminaConfig, StaminaConfig, STAMINA)                                                    \
    X(49, , IdleRewardConfig, IdleRewardConfig, IDLE_REWARD)                                          \
    X(50, , PrivilegeCardConfig, PrivilegeCardConfig, PRIVILEGE_CARD)                                 \
    X(51, , ChapterPackConfig, ChapterPackConfig, CHAPTER_PACK)                                       \
    GROUP(Gachas)                                                                                     \
    X(52, Gachas., EquipmentChestGachaConfig, EquipmentChestGachaConfig, GACHA_EQUIPMENT_CHEST)       \
    X(53, Gachas., RotatingChestConfig, RotatingChestConfig, ROTATING_CHEST)                          \
    END(Gachas)                                                                                       \
    GROUP(Quests)                                                                                     \
    X(54, Quests., Config, QuestConfig, QUEST)                                                        \
    GROUP(SevenDays)                                                                                  \
    X(55, Quests.SevenDays., DaysConfig, DaysConfig, DAYS_QUEST)                                      \
    X(56, Quests.SevenDays., RewardsConfig, RewardsConfig, REWARDS_SEVEN_QUEST)                       \
    END(SevenDays)                                                                                    \
    END(Quests)                                                                                       \
    GROUP(Class)                                                                                      \
    X(57, Class., Config, ClassConfig, CLASS)                                                         \
    X(58, Class., ProgressionConfig, ClassProgressionConfig, CLASS_PROGRESSION)                       \
    X(59, Class., PassiveConfig, PassiveConfig, CLASS_PASSIVE)                                        \
    END(Class)                                                                                        \
    GROUP(Cache)                                                                                      \
    X(60, Cache., SelectionCacheConfig, EquipmentChestGachaConfig, SELECTION_CACHE)                   \
    X(61, Cache., RandomCacheConfig, EquipmentChestGachaConfig, RANDOM_CACHE)                         \
    END(Cache)                                                                                        \
    X(62, , EnergyRefillConfig, EnergyRefillConfig, ENERGY_REFILL)                                    \
    GROUP(Users)                                                                                      \
    X(63, Users., LevelConfig, UserLevelConfig, USER_LEVEL)                                           \
    END(Users)                                                                                        \
    X(64, , MechanicUnlockConfig, MechanicUnlockConfig, MECHANIC_UNLOCK)

namespace Game::Config {

// One row of the catalogue, as data.
struct CatalogueRow {
    // One-based, so a row sits at index number - 1: number 28 is kCatalogue[27]. The default 0
    // matches no valid row.
    int32_t number = 0;
    // The group path and the name joined, unique across the catalogue and therefore usable as a
    // key. A top-level property has no prefix, as in "ItemConfig".
    std::string_view property;    // "Passive.PerkConfig"
    // Not unique: "PassiveConfig" stands in row 12 and again in rows 27 to 31, 35, 47 and 59. Tell
    // tables apart by property or number, not by this.
    std::string_view tableClass;  // "PassiveConfig"
    // Taken from the Path constant named last in the row, so a misspelled constant does not
    // compile. The check below does not compare paths.
    std::string_view path;        // "Configuration/Perk"
};

// The two stringized arguments stand side by side, so the compiler joins them into one literal.
// Row 55 becomes CatalogueRow{55, "Quests.SevenDays." "DaysConfig", "DaysConfig",
// Path::DAYS_QUEST}, with the property "Quests.SevenDays.DaysConfig". An empty group argument
// becomes "" and adds nothing. The dot that ends the group argument is what separates the two
// parts, so it must be typed in the row. The trailing comma separates the array's elements and is
// allowed after the last one.
#define GAME_CONFIG_CATALOGUE_ROW(no, group, name, cls, constant) \
    CatalogueRow{no, #group #name, #cls, Path::constant},
// Stands in for both GROUP and END and expands to nothing, so the nested list comes out flat and
// in order. The marks leave no trace in the array; the prefix typed in each row is its only group
// information here.
#define GAME_CONFIG_CATALOGUE_SKIP(group)
// The element type and the length are deduced from the initializers, which is why the row macro
// names CatalogueRow in each of them. Being inline, the array is one object shared by all the
// translation units that include the header. The two helper macros are undefined right after this
// single use, so they do not leak into including files.
inline constexpr std::array kCatalogue{
    GAME_CONFIG_CATALOGUE(GAME_CONFIG_CATALOGUE_ROW, GAME_CONFIG_CATALOGUE_SKIP, GAME_CONFIG_CATALOGUE_SKIP)};
#undef GAME_CONFIG_CATALOGUE_SKIP
#undef GAME_CONFIG_CATALOGUE_ROW

// The length is deduced, so it would silently follow the list. Dropping the last row would still
// leave the numbers running 1 to 63 and pass the check below; this line catches it. Adding or
// removing a table means changing this count as well.
static_assert(kCatalogue.size() == 64);

namespace detail {
// Numbers run 1, 2, 3... in row order and no property is named twice (a row put outside its
// group would otherwise load into a top-level namesake).
constexpr bool CatalogueIsWellFormed() {
    // Runs during constant evaluation, so comparing each row with all the earlier ones costs
    // nothing at run time; 64 rows make 64 * 63 / 2 = 2016 pairs.
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        // A row inserted in the middle needs every later row renumbered: a second 12 at index 12
        // fails here because 13 is expected. Swapped, skipped and repeated numbers fail the same
        // way. The cast keeps the comparison between signed values.
        if (kCatalogue[i].number != static_cast<int32_t>(i + 1)) return false;
        // Looking only at earlier rows tests each pair once and never a row against itself. The
        // prefix counts in the comparison: row 12 "PassiveConfig" and row 59 "Class.PassiveConfig"
        // differ, but would clash if row 59 lost its "Class." group.
        for (size_t j = 0; j < i; ++j)
            if (kCatalogue[i].property == kCatalogue[j].property) return false;
    }
    // Reached only when no row broke the numbering and no two properties matched.
    return true;
}
}  // namespace detail
// Forces the check to run at compile time. The assertion reports only that the catalogue is
// malformed, not which row, so look at the numbers and the group prefixes of the rows last edited.
static_assert(detail::CatalogueIsWellFormed());

}  // namespace Game::Config
