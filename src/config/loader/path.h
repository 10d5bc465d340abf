/*
 * Holds, as compile-time constants, the asset path of each configuration table the loader knows
 * and of the folders they sit in. A path is relative, uses forward slashes and has no file
 * extension, because the store decides which file and format answers it: the import accepts both
 * CSV and JSON. The views point at string literals, so they stay valid for the whole run and can
 * be copied freely. Each path is written out in full instead of being joined from its folder, so
 * moving a folder means editing its constant and every table path below it.
 */
#pragma once

#include <string_view>

#include "config/loader/i_configuration_path_provider.h"

namespace Game::Config {

// The asset paths of the configuration tables ("Configuration/Item" is data/Configuration/Item.csv).
class Path final : public IConfigurationPathProvider {
public:
    // The first part of each path here. The other constants repeat this text and do not refer to
    // it, so changing it alone moves no table.
    static constexpr std::string_view ROOT = "Configuration";
    // Goes between a folder and a name when a path is joined at run time: EQUIPMENTS_ROOT, this
    // and "Equipment" give the value of EQUIPMENT.
    static constexpr std::string_view SEPARATOR = "/";

    // Folders.
    static constexpr std::string_view CAMPAIGN_ROOT = "Configuration/Campaigns";
    static constexpr std::string_view EQUIPMENTS_ROOT = "Configuration/Equipments";
    // Ends with a slash, unlike the other folders here, so a name is appended directly: this plus
    // "RandomCache" equals RANDOM_CACHE, while putting SEPARATOR between them would double the
    // slash.
    static constexpr std::string_view CACHE_ROOT = "Configuration/Caches/";
    static constexpr std::string_view GACHA_ROOT = "Configuration/Gacha";
    // Lies inside GACHA_ROOT, so a prefix test against GACHA_ROOT also matches the paths in this
    // folder.
    static constexpr std::string_view LIMITED_CHEST_ROOT = "Configuration/Gacha/LimitedChest";
    static constexpr std::string_view QUESTS_ROOT = "Configuration/Quests";
    // Nested in QUESTS_ROOT in the same way: the seven-day tables also begin with the general
    // quest folder's path.
    static constexpr std::string_view SEVEN_DAY_QUESTS_ROOT = "Configuration/Quests/SevenDays";
    static constexpr std::string_view IAP_ROOT = "Configuration/IAPs";
    static constexpr std::string_view USER_ROOT = "Configuration/Users";

    // The loaded tables, in load order.
    static constexpr std::string_view IAP = "Configuration/IAPs/IAPConfig";
    // The last part of a path is the file's own name. Some end in "Config" and others do not, so
    // it cannot be worked out from the constant or from the table class.
    static constexpr std::string_view CHARACTERANIMATION = "Configuration/CharacterAnimationConfig";
    static constexpr std::string_view GRABBER = "Configuration/Grabber";
    static constexpr std::string_view ITEM = "Configuration/Item";
    // A table class with sizes of its own is read from two files, the second named by this path
    // plus the class's suffix. Renaming the path therefore means renaming both files, and a
    // missing second file fails the load.
    static constexpr std::string_view ITEM_PHYSIC = "Configuration/ItemPhysic";
    static constexpr std::string_view ENEMY = "Configuration/Enemy";
    static constexpr std::string_view ENEMY_INTENT = "Configuration/EnemyIntent";
    static constexpr std::string_view ENEMY_WAVE = "Configuration/EnemyWave";
    static constexpr std::string_view ENEMY_POOL = "Configuration/EnemyPool";
    static constexpr std::string_view BATTLE = "Configuration/Battle";
    static constexpr std::string_view BATTLE_POOL = "Configuration/BattlePool";
    static constexpr std::string_view PASSIVE = "Configuration/Passive";
    static constexpr std::string_view ITEM_RARITY_WEIGHT = "Configuration/ItemRarityWeight";
    static constexpr std::string_view PERK_RARITY_WEIGHT = "Configuration/PerkRarityWeight";
    static constexpr std::string_view FIXED_STAGE_EVENT = "Configuration/FixedStageEvent";
    static constexpr std::string_view STAGE_EVENT_POOL = "Configuration/StageEventPool";
    // STAGE_EVENT_POOL is a prefix of this text but names a different table, so paths have to be
    // compared whole. The same holds for the group and fortune pools below.
    static constexpr std::string_view STAGE_EVENT_POOL_BY_STAGE_RANGE =
        "Configuration/StageEventPoolByStageRange";
    static constexpr std::string_view STAGE_EVENT_GROUP_POOL = "Configuration/StageEventGroupPool";
    static constexpr std::string_view STAGE_EVENT_GROUP_POOL_BY_STAGE_RANGE =
        "Configuration/StageEventGroupPoolByStageRange";
    static constexpr std::string_view FORTUNE_TYPE_POOL = "Configuration/FortuneTypePool";
    static constexpr std::string_view FORTUNE_TYPE_POOL_BY_STAGE_RANGE =
        "Configuration/FortuneTypePoolByStageRange";
    static constexpr std::string_view CAMPAIGN_CHAPTER = "Configuration/Campaigns/Chapter";
    static constexpr std::string_view CAMPAIGN_CHAPTER_REWARD = "Configuration/Campaigns/ChapterReward";
    static constexpr std::string_view MERCHANT_EVENT = "Configuration/MerchantEvent";
    static constexpr std::string_view UPGRADE_ITEM_SERVICE = "Configuration/UpgradeItemService";
    static constexpr std::string_view STAT = "Configuration/StatConfig";
    static constexpr std::string_view PERK = "Configuration/Perk";
    static constexpr std::string_view CURSE = "Configuration/Curse";
    static constexpr std::string_view BUFF = "Configuration/Buff";
    static constexpr std::string_view DEBUFF = "Configuration/Debuff";
    static constexpr std::string_view ITEM_EFFECT = "Configuration/ItemEffect";
    // The four talent tables lie directly under the root with "Talent" as part of their file
    // names. They are not inside the folder that TALENT names.
    static constexpr std::string_view TALENT_CORE = "Configuration/TalentCore";
    static constexpr std::string_view TALENT_PERK = "Configuration/TalentPerk";
    static constexpr std::string_view TALENT_TREE = "Configuration/TalentTree";
    static constexpr std::string_view TALENT_PERK_PASSIVE = "Configuration/TalentPerkPassive";
    static constexpr std::string_view ITEM_LINK_KEYWORD = "Configuration/ItemLinkKeyword";
    static constexpr std::string_view PERK_LINK_KEYWORD = "Configuration/PerkLinkKeyword";
    static constexpr std::string_view CURSE_LINK_KEYWORD = "Configuration/CurseLinkKeyword";
    static constexpr std::string_view INTENT_LINK_KEYWORD = "Configuration/IntentLinkKeyword";
    static constexpr std::string_view GENERAL_LINK_KEYWORD = "Configuration/GeneralLinkKeyword";
    static constexpr std::string_view ALCHEMIST = "Configuration/Alchemist";
    static constexpr std::string_view SPELL = "Configuration/Spell";
    static constexpr std::string_view EQUIPMENT = "Configuration/Equipments/Equipment";
    static constexpr std::string_view EQUIPMENT_ASCEND_CONDITION =
        "Configuration/Equipments/EquipmentAscendCondition";
    static constexpr std::string_view EQUIPMENT_ENHANCEMENT =
        "Configuration/Equipments/EquipmentEnchancement";
    static constexpr std::string_view EQUIPMENT_MULTIPLY = "Configuration/Equipments/EquipmentMultiply";
    static constexpr std::string_view EQUIPMENT_SKILL = "Configuration/Equipments/EquipmentSkill";
    static constexpr std::string_view STAMINA = "Configuration/Stamina";
    static constexpr std::string_view IDLE_REWARD = "Configuration/IdleReward";
    static constexpr std::string_view PRIVILEGE_CARD = "Configuration/PrivilegeCard";
    static constexpr std::string_view CHAPTER_PACK = "Configuration/ChapterPack";
    static constexpr std::string_view GACHA_EQUIPMENT_CHEST = "Configuration/Gacha/EquipmentChestGachaConfig";
    // Two folders deep: LIMITED_CHEST_ROOT, a separator and "RotatingChest".
    static constexpr std::string_view ROTATING_CHEST = "Configuration/Gacha/LimitedChest/RotatingChest";
    static constexpr std::string_view QUEST = "Configuration/Quests/Quest";
    static constexpr std::string_view DAYS_QUEST = "Configuration/Quests/SevenDays/DaysConfig";
    static constexpr std::string_view REWARDS_SEVEN_QUEST = "Configuration/Quests/SevenDays/RewardsConfig";
    // Serves as a table and as a folder: the same text names the class table's file and is the
    // parent of the two tables below, so a change here has to be repeated in both.
    static constexpr std::string_view CLASS = "Configuration/Class";
    static constexpr std::string_view CLASS_PROGRESSION = "Configuration/Class/ClassProgression";
    static constexpr std::string_view CLASS_PASSIVE = "Configuration/Class/ClassPassive";
    static constexpr std::string_view SELECTION_CACHE = "Configuration/Caches/SelectionCache";
    static constexpr std::string_view RANDOM_CACHE = "Configuration/Caches/RandomCache";
    static constexpr std::string_view ENERGY_REFILL = "Configuration/EnergyRefillConfig";
    static constexpr std::string_view USER_LEVEL = "Configuration/Users/LevelConfig";
    static constexpr std::string_view MECHANIC_UNLOCK = "Configuration/MechanicUnlock";

    // Tables no loader property loads, and the talent folder that has no table.
    static constexpr std::string_view INSERTED_STAGE_EVENT = "Configuration/InsertedStageEvent";
    static constexpr std::string_view ITEM_VISUAL = "Configuration/ItemVisual";
    static constexpr std::string_view ACTOR = "Configuration/Actor";
    // Being a folder, this is not a path to import as a table.
    static constexpr std::string_view TALENT = "Configuration/Talent";
};

}  // namespace Game::Config
