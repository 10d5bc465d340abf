// The meta tables load their shipped files clean, and hold the rows the features look up.
#include <gtest/gtest.h>

#include "config/records/testing/shipped_table.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/class_progression_config.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/equipment_enhancement_config.h"
#include "config/tables/meta/equipment_multiply_config.h"
#include "config/tables/meta/iap_config.h"
#include "config/tables/meta/idle_reward_config.h"
#include "config/tables/meta/mechanic_unlock_config.h"
#include "config/tables/meta/stamina_config.h"
#include "config/tables/meta/talent_config.h"
#include "config/tables/meta/talent_tree_config.h"
#include "config/tables/meta/user_level_config.h"
#include "platform/console.h"

namespace {

using namespace Game;
using namespace Game::Config;
using Game::Config::Testing::ImportShipped;
using RetentionLayer::EquipmentRarity;

TEST(IAPConfigTest, ShippedProductsLoadAndMatchProductIdsIgnoringCase) {
    IAPConfig table;
    ImportShipped(table, "Configuration/IAPs/IAPConfig");
    const auto* pass = table["battle_pass_7d_event"];
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->productType, ProductType::NonConsumable);
    EXPECT_EQ(pass->iapLimitType, IAPLimitType::LimitedEvent);
    EXPECT_TRUE(pass->economies.empty());
    const auto* diamonds = table["top_up_diamond_02"];
    ASSERT_NE(diamonds, nullptr);
    ASSERT_EQ(diamonds->economies.size(), 1u);
    EXPECT_EQ(diamonds->economies[0].type, ResourceType::Currency);
    EXPECT_EQ(diamonds->economies[0].id, Id(1));
    EXPECT_EQ(diamonds->economies[0].amount, 500);
    EXPECT_TRUE(table.HasRecord("priviledge_card_ad_free"));

    EXPECT_EQ(table.GetRecordWithProductId("COM.Quendar.ClawRun.Top_Up_Diamond_02"), diamonds);
    EXPECT_EQ(table.GetRecordWithProductId("com.quendar.clawrun.ios.top_up_diamond_02"), nullptr);
    EXPECT_EQ(table.GetRecordWithProductId("com.quendar.clawrun.top_up_diamond_2"), nullptr);
    EXPECT_EQ(table.GetKey(*diamonds), "top_up_diamond_02");
    EXPECT_EQ(table.DefaultKey(), "");
}

TEST(IAPConfigTest, FirstMatchInTableOrderWins) {
    IAPConfig table;
    table.serializerType = SerializerType::Csv;
    auto result = table.TryImport(
        "id,dataKey,productId\n"
        "1,b_pack,shop.pack\n"
        "2,a_pack,SHOP.PACK\n");
    ASSERT_FALSE(result.IsErr());
    // Rows are ordered by key, so a_pack comes first.
    ASSERT_NE(table.GetRecordWithProductId("Shop.Pack"), nullptr);
    EXPECT_EQ(table.GetRecordWithProductId("Shop.Pack")->dataKey, "a_pack");
}

TEST(IdleRewardConfigTest, ShippedTiersLoad) {
    IdleRewardConfig table;
    ImportShipped(table, "Configuration/IdleReward");
    const auto* tier = table[1];
    ASSERT_NE(tier, nullptr);
    ASSERT_EQ(tier->guaranteeResources.size(), 2u);
    EXPECT_EQ(tier->guaranteeResources[0].amount, 6);
    EXPECT_FLOAT_EQ(tier->diamondDropDropRate.value, 0.08f);
    ASSERT_EQ(tier->chestKeyWeights.size(), 3u);
    EXPECT_FLOAT_EQ(tier->chestKeyWeights[2].data.value, 1);  // a limited key
    EXPECT_FLOAT_EQ(tier->chestKeyWeights[0].weight, 8);
    EXPECT_FLOAT_EQ(table[3]->equipEnhanceMaterialDropRate.value, 0.035f);
}

TEST(StaminaConfigTest, ShippedEnergyAndTicketsLoadUnderTheirTypes) {
    StaminaConfig table;
    ImportShipped(table, "Configuration/Stamina");
    using RetentionLayer::StaminaType;
    const auto* energy = table[StaminaType::Energy];
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->duration, std::chrono::minutes(6));
    EXPECT_EQ(energy->capacity, 30);
    EXPECT_EQ(energy->increment, 1);
    EXPECT_EQ(energy->regenerateType, RetentionLayer::RegenerateType::Regenerating);
    ASSERT_NE(table[StaminaType::TowerTicket], nullptr);
    EXPECT_EQ(table[StaminaType::TowerTicket]->duration, std::chrono::hours(24));
    EXPECT_EQ(table.GetKey(*energy), "Energy");
    EXPECT_EQ(table.DefaultKey(), StaminaType::Energy);
}

TEST(UserLevelConfigTest, ShippedLevelsAscendAndDefaultKeyIsTheCount) {
    UserLevelConfig table;
    ImportShipped(table, "Configuration/Users/LevelConfig");
    EXPECT_EQ(table.Records().Count(), 40);
    EXPECT_EQ(table[1]->exp, 0);
    EXPECT_EQ(table[40]->exp, 62608);
    int32_t previous = -1;
    for (const auto& record : table.Records().Values()) {
        EXPECT_GT(record.exp, previous) << "level " << record.level;
        previous = record.exp;
    }
    EXPECT_EQ(table.DefaultKey(), 40);
}

TEST(MechanicUnlockConfigTest, ShippedFeaturesLoadByType) {
    MechanicUnlockConfig table;
    ImportShipped(table, "Configuration/MechanicUnlock");
    using RetentionLayer::FeaturesType;
    EXPECT_EQ(table[FeaturesType::UnlockTalent]->level, 3);
    EXPECT_EQ(table[FeaturesType::UnlockAlchemist]->level, 8);
    EXPECT_EQ(table.DefaultKey(), FeaturesType::None);
    EXPECT_EQ(table.GetKey(*table[FeaturesType::UnlockShop]), "UnlockShop");
}

TEST(TalentConfigTest, ShippedTalentsAndTreeLoad) {
    TalentConfig core, perk;
    ImportShipped(core, "Configuration/TalentCore");
    ImportShipped(perk, "Configuration/TalentPerk");
    EXPECT_EQ(core[1]->statType, StatType::Attack);
    EXPECT_EQ(core[1]->perkId, -1);
    EXPECT_EQ(core[1]->upgradeCost.amount, 300);
    EXPECT_EQ(perk[5]->statType, StatType::PerkReroll);
    EXPECT_EQ(perk[5]->perkId, 5);
    EXPECT_EQ(perk[5]->upgradeCost.id, Id(1));

    TalentTreeConfig tree;
    ImportShipped(tree, "Configuration/TalentTree");
    EXPECT_EQ(tree[3]->perkTalentId, 1);
    EXPECT_EQ(tree[24]->unlockLevel, 14);
    for (const auto& node : tree.Records().Values()) {
        EXPECT_TRUE(core.HasRecord(node.coreTalentId)) << "node " << node.id;
        if (node.perkTalentId != -1) {
            EXPECT_TRUE(perk.HasRecord(node.perkTalentId)) << "node " << node.id;
        }
    }
}

TEST(TalentConfigTest, MissingPerkCellsMeanNone) {
    TalentConfig talents;
    talents.serializerType = SerializerType::Csv;
    ASSERT_FALSE(talents.TryImport("id,statType,statAmount,upgradeCost\n1,13,2.5,0~0~10\n").IsErr());
    EXPECT_EQ(talents[1]->perkId, -1);
    EXPECT_EQ(talents[1]->statType, StatType::Attack);  // by number too

    TalentTreeConfig tree;
    tree.serializerType = SerializerType::Csv;
    ASSERT_FALSE(tree.TryImport("id,coreTalentId,unlockLevel\n1,1,3\n").IsErr());
    EXPECT_EQ(tree[1]->perkTalentId, -1);
}

TEST(EquipmentConfigTest, ShippedEquipmentLoads) {
    EquipmentConfig table;
    ImportShipped(table, "Configuration/Equipments/Equipment");
    EXPECT_EQ(table.Records().Count(), 24);
    const auto* amulet = table[604];
    ASSERT_NE(amulet, nullptr);
    EXPECT_EQ(amulet->type, RetentionLayer::EquipmentType::Amulet);
    EXPECT_EQ(amulet->rarity, EquipmentRarity::Common);
    EXPECT_TRUE(amulet->isTierS);
    EXPECT_EQ(amulet->legendaryPassives, (std::vector<int32_t>{3043}));
    EXPECT_EQ(table[101]->commonPassives, (std::vector<int32_t>{3035}));
}

TEST(EquipmentEnhancementConfigTest, ShippedLevelsLoad) {
    EquipmentEnhancementConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentEnchancement");
    EXPECT_EQ(table.Records().Count(), 40);
    const auto* top = table[40];
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->goldCost, 8524);
    EXPECT_EQ(top->weapon, (std::vector<StatModel>{{StatType::Attack, 127}}));
    ASSERT_EQ(top->ring.size(), 2u);
    EXPECT_EQ(top->ring[1].type, StatType::CriticalDamage);
    EXPECT_FLOAT_EQ(top->ring[1].value, 0.215f);
}

TEST(EquipmentAscendConditionConfigTest, ShippedConditionsLoadByRarity) {
    EquipmentAscendConditionConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentAscendCondition");
    const auto* step = table[EquipmentRarity::Legendary3];
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->nextRarity, EquipmentRarity::Mythic);
    using RetentionLayer::EquipmentMaterial;
    using RetentionLayer::EquipmentMaterialTag;
    EXPECT_EQ(step->ascendMaterials, (std::vector<EquipmentMaterial>{
                                         {1, EquipmentMaterialTag::Exact, EquipmentRarity::Legendary},
                                         {1, EquipmentMaterialTag::SameType, EquipmentRarity::Legendary}}));
    EXPECT_TRUE(table[EquipmentRarity::Common]->unlockSkill);
    EXPECT_FALSE(table[EquipmentRarity::Epic]->unlockSkill);
    EXPECT_EQ(table.GetKey(*step), "Legendary3");
    EXPECT_EQ(table.DefaultKey(), EquipmentRarity::None);
}

TEST(EquipmentMultiplyConfigTest, ShippedMultipliersLoadAndNoneIsAKeyLikeAnyOther) {
    EquipmentMultiplyConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentMultiply");
    ASSERT_NE(table[EquipmentRarity::None], nullptr);
    EXPECT_FLOAT_EQ(table[EquipmentRarity::None]->multiplier, 1);
    EXPECT_FLOAT_EQ(table[EquipmentRarity::Uncommon]->multiplierTierS, 1.55f);
    EXPECT_TRUE(table.HasRecord(EquipmentRarity::Mythic4));
    EXPECT_EQ(table.DefaultKey(), EquipmentRarity::None);
}

TEST(ClassConfigTest, ShippedClassesLoad) {
    ClassConfig table;
    ImportShipped(table, "Configuration/Class");
    const auto* warrior = table[1];
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->grabberIndices, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(warrior->perkIndices, (std::vector<int32_t>{1017}));
    EXPECT_EQ(warrior->initialItems.size(), 8u);  // 1020 twice, 1019 twice, four singles
    EXPECT_EQ(warrior->initialItems[0], Id(1020));
    EXPECT_EQ(warrior->initialItems[1], Id(1020));
    EXPECT_EQ(warrior->itemCategories, Categories::Starter | Categories::Strength | Categories::Hoplite);
    EXPECT_EQ(warrior->recipeIndices, (std::vector<int32_t>{1, 4, 6}));
    EXPECT_EQ(warrior->unlockCondition, "class-unlock-default");
    EXPECT_TRUE(table.HasRecord(2));
    EXPECT_TRUE(table.HasRecord(3));
}

TEST(ClassProgressionConfigTest, ShippedProgressionLoadsItsRewards) {
    ClassProgressionConfig table;
    ImportShipped(table, "Configuration/Class/ClassProgression", SerializerType::Json);
    const auto* first = table[1];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->warrior.logic, "reward_add-resource");
    ASSERT_EQ(first->warrior.parameters.resources.size(), 1u);
    EXPECT_EQ(first->warrior.parameters.resources[0].amount, 500);
    EXPECT_EQ(table[2]->warrior.parameters.itemCategories, Categories::SwordMaster);
    int32_t previous = -1;
    bool sawStats = false;
    for (const auto& step : table.Records().Values()) {
        EXPECT_GT(step.xpRequired, previous) << "step " << step.id;
        previous = step.xpRequired;
        if (step.warrior.logic == "reward_gain-stat") {
            EXPECT_FALSE(step.warrior.parameters.stats.empty()) << "step " << step.id;
            sawStats = true;
        }
    }
    EXPECT_TRUE(sawStats);
}

TEST(ClassProgressionConfigTest, JsonExportReadsBack) {
    ClassProgressionConfig table;
    ImportShipped(table, "Configuration/Class/ClassProgression", SerializerType::Json);
    auto text = table.TryExport();
    ASSERT_FALSE(text.IsErr());
    ClassProgressionConfig copy;
    copy.serializerType = SerializerType::Json;
    auto result = copy.TryImport(text.Value);
    ASSERT_FALSE(result.IsErr()) << *result.Message;
    EXPECT_TRUE(result.Value.CellErrors.empty());
    ASSERT_EQ(copy.Records().Count(), table.Records().Count());
    for (const auto& [key, record] : table.Records()) EXPECT_EQ(copy[key]->warrior, record.warrior) << key;
}

}  // namespace
