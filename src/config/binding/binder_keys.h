#pragma once

#include <array>

#include "config/binding/binder.h"

namespace Game::Config {

using Quendar::Core::TypeBinder::BindingKey;

// The smaller key tables, one per binder; rows in authoring order, each a key and its class.

// Reward logics.
inline constexpr std::array<BindingKey, 6> kLogicKeys{{
    {"reward_add-resource", "AddResource"},
    {"reward_gain-passives", "GainPassives"},
    {"reward_gain-stat", "GainStat"},
    {"reward_unlock-item-categories", "UnlockItemCategories"},
    {"reward_unlock-perk-categories", "UnlockPerkCategories"},
    {"reward_unlock-recipe", "UnlockRecipe"},
}};

// Quest conditions.
inline constexpr std::array<BindingKey, 7> kQuestKeys{{
    {"quest_complete_chapter_x", "CompleteCampaignChapterQuest"},
    {"quest_consume_x_stamina_energy", "ConsumeStaminaEnergyQuest"},
    {"quest_unlock_talent_tree_x_time", "CountUnlockedTalentsQuest"},
    {"quest_open_x_equipment_chest", "OpenEquipmentChestQuest"},
    {"quest_purchase_x_item_daily_shop", "PurchaseItemDailyShop"},
    {"quest_reach_account_level_x", "ReachAccountLevelQuest"},
    {"quest_reach_x_combat_power", "ReachCombatPowerQuest"},
}};

// Where a quest's progress comes from.
inline constexpr std::array<BindingKey, 3> kQuestProgressionKeys{{
    {"noDC", "NoDataCollectionProgression"},
    {"reuseDC", "ReuseDataCollectionProgression"},
    {"useDC", "UseDataCollectionProgression"},
}};

// How a quest's text is formatted.
inline constexpr std::array<BindingKey, 3> kQuestLocalizeKeys{{
    {"loc_goal_format", "GoalFormatLocalize"},
    {"loc_not_format", "NotFormatLocalize"},
    {"loc_param_format", "ParamFormatLocalize"},
}};

// Talent perks.
inline constexpr std::array<BindingKey, 7> kTalentPerkPassiveLogicKeys{{
    {"talent-perk-passive_1", "TalentPerkPassive1"},
    {"talent-perk-passive_2", "TalentPerkPassive2"},
    {"talent-perk-passive_3", "TalentPerkPassive3"},
    {"talent-perk-passive_4", "TalentPerkPassive4"},
    {"talent-perk-passive_5", "TalentPerkPassive5"},
    {"talent-perk-passive_6", "TalentPerkPassive6"},
    {"talent-perk-passive_7", "TalentPerkPassive7"},
}};

// Spells.
inline constexpr std::array<BindingKey, 1> kSpellLogicKeys{{
    {"spell_02", "Spell_02"},
}};

// Battle events, keyed by their stage-event type name.
inline constexpr std::array<BindingKey, 7> kBattleKeys{{
    {"BossBattle", "BossBattle"},
    {"EliteBattle", "EliteBattle"},
    {"NormalBattle", "NormalBattle"},
    {"MimicSurprise", "MimicSurprise"},
    {"ThievesGang", "ThievesGang"},
    {"TrialOfTheStrong", "TrialOfTheStrong"},
    {"Tutorial", "Tutorial"},
}};

// In-run features of events; the one feature is nested in the merchant.
inline constexpr std::array<BindingKey, 1> kFeatureKeys{{
    {"feature_gold-membership", "Merchant.GoldMemberShip"},
}};

// Stage events, keyed by their type name ("None" and "Alchemist" have no event class).
inline constexpr std::array<BindingKey, 31> kStageEventKeys{{
    {"BossBattle", "BossBattle"},
    {"EliteBattle", "EliteBattle"},
    {"NormalBattle", "NormalBattle"},
    {"Blacksmith", "Blacksmith"},
    {"Campfire", "Campfire"},
    {"Collector", "Collector"},
    {"CursedAltar", "CursedAltar"},
    {"MagicFountain", "MagicFountain"},
    {"Merchant", "Merchant"},
    {"MimicSurprise", "MimicSurprise"},
    {"MysteryMirror", "MysteryMirror"},
    {"SanctuaryAltar", "SanctuaryAltar"},
    {"SanctuaryAltar1", "SanctuaryAltar1"},
    {"TheCrossRoads", "TheCrossRoads"},
    {"ThievesGang", "ThievesGang"},
    {"TrialOfTheStrong", "TrialOfTheStrong"},
    {"AncientBracelet", "AncientBracelet"},
    {"CursedCoin", "CursedCoin"},
    {"GlowingStone", "GlowingStone"},
    {"HealingLight", "HealingLight"},
    {"HiddenStash", "HiddenStash"},
    {"MysteriousTreasure", "MysteriousTreasure"},
    {"MysteriousTreasure1", "MysteriousTreasure1"},
    {"PoisonGas", "PoisonGas"},
    {"ShadowBlade", "ShadowBlade"},
    {"SpikeTrap", "SpikeTrap"},
    {"SpiritWhisper", "SpiritWhisper"},
    {"WillOfTheWisp", "WillOfTheWisp"},
    {"WillOfTheWisp1", "WillOfTheWisp1"},
    {"Tutorial", "Tutorial"},
    {"BeginRun", "BeginRun"},
}};

// Item-use visuals.
inline constexpr std::array<BindingKey, 3> kItemVisualKeys{{
    {"item_visual_default", "Visual_Default"},
    {"item_visual_poke", "Visual_Poke"},
    {"item_visual_row_attack", "Visual_Row_Attack"},
}};

// Passive-trigger visuals.
inline constexpr std::array<BindingKey, 2> kPassiveVisualKeys{{
    {"passive_visual_attack", "Passive_Visual_Attack"},
    {"passive_visual_default", "Passive_Visual_Default"},
}};

// Battles with their own end hooks; installed, though battles take the controller from the stage event.
inline constexpr std::array<BindingKey, 2> kCombatControllerKeys{{
    {"ThievesGang", "ThievesGang"},
    {"Tutorial", "Tutorial"},
}};

// Loading processes reachable by key (the boot loader, campaign start and callback processes are not).
inline constexpr std::array<BindingKey, 4> kLoadingProcessorKeys{{
    {"AuthenticatedProcess", "AuthenticatedProcess"},
    {"GoToMainMenuProcess", "GoToMainMenuProcess"},
    {"RestartGame", "RestartGame"},
    {"StartTutorialProcess", "StartTutorialProcess"},
}};

}  // namespace Game::Config
