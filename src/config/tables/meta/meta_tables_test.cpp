// The meta tables load their shipped files clean, hold the rows the features look up and keep the
// rules their readers rely on. The numbers themselves are tuned freely, so no test holds one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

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

// Walks the shipped products and looks each one up again by its store id, so the table's own rows
// serve as the test data and new products are covered without a change here.
TEST(IAPConfigTest, ShippedProductsLoadAndMatchProductIdsIgnoringCase) {
    IAPConfig table;
    ImportShipped(table, "Configuration/IAPs/IAPConfig");
    ASSERT_NE(table["battle_pass_7d_event"], nullptr);
    EXPECT_TRUE(table.HasRecord("priviledge_card_ad_free"));
    EXPECT_EQ(table.DefaultKey(), "");
    for (const auto& [key, product] : table.Records()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(table.GetKey(product), key);
        for (const auto& economy : product.economies) EXPECT_GT(economy.amount, 0);
        // Products without a store id skip the lookups: several could share the empty id, and only
        // the first of them would ever be returned.
        if (product.productId.empty()) continue;
        std::string upper = product.productId;
        // The lambda takes an unsigned char because toupper is undefined for negative values other
        // than EOF, which a plain char may hold.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // Comparing addresses asks for this very row. Since the lookup stops at its first match,
        // this also requires that no two shipped products have ids that differ only in case.
        EXPECT_EQ(table.GetRecordWithProductId(upper), &product);
        // One extra character must defeat the match, which shows that whole ids are compared and
        // not just a prefix.
        EXPECT_EQ(table.GetRecordWithProductId(product.productId + "x"), nullptr);
        if (!product.productIdIos.empty() && product.productIdIos != product.productId) {
            EXPECT_EQ(table.GetRecordWithProductId(product.productIdIos), nullptr);  // never matched
        }
    }
}

TEST(IAPConfigTest, FirstMatchInTableOrderWins) {
    IAPConfig table;
    table.serializerType = SerializerType::Csv;
    // The two product ids differ only in case, so either row could answer the lookup below. The
    // a_pack row is put second in the text so that file order and key order disagree.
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
    for (const auto& [id, tier] : table.Records()) {
        SCOPED_TRACE("tier " + std::to_string(id));
        // Every tier must guarantee something, while the chest key weights further down may be
        // empty.
        EXPECT_FALSE(tier.guaranteeResources.empty());
        for (const auto& resource : tier.guaranteeResources) EXPECT_GT(resource.amount, 0);
        for (const auto& rate :
             {tier.diamondDropDropRate, tier.chestKeyDropRate, tier.equipEnhanceMaterialDropRate}) {
            EXPECT_GE(rate.value, 0);
            EXPECT_LE(rate.value, 1);
        }
        for (const auto& weight : tier.chestKeyWeights) EXPECT_GT(weight.weight, 0);
    }
}

TEST(StaminaConfigTest, ShippedEnergyAndTicketsLoadUnderTheirTypes) {
    StaminaConfig table;
    ImportShipped(table, "Configuration/Stamina");
    using RetentionLayer::StaminaType;
    for (StaminaType type : {StaminaType::Energy, StaminaType::TowerTicket}) {
        // Adds the type's name to the message of any failure in this scope, since the checks below
        // do not say which type they ran for.
        SCOPED_TRACE(platform::EnumName(type));
        const auto* stamina = table[type];
        // An assertion that ends the test here, because the next lines read through the pointer.
        ASSERT_NE(stamina, nullptr);
        EXPECT_EQ(stamina->staminaType, type);
        EXPECT_GT(stamina->duration.count(), 0);
        EXPECT_GT(stamina->capacity, 0);
        EXPECT_GT(stamina->increment, 0);
    }
    // A run costs 10 energy, so a full bar starts at least one.
    EXPECT_GE(table[StaminaType::Energy]->capacity, 10);
    // GetKey gives the key as text, while the subscript takes the enum value itself.
    EXPECT_EQ(table.GetKey(*table[StaminaType::Energy]), "Energy");
    EXPECT_EQ(table.DefaultKey(), StaminaType::Energy);
}

TEST(UserLevelConfigTest, ShippedLevelsAscendAndDefaultKeyIsTheCount) {
    UserLevelConfig table;
    ImportShipped(table, "Configuration/Users/LevelConfig");
    ASSERT_NE(table[1], nullptr);
    EXPECT_EQ(table[1]->exp, 0);  // a new account is level 1
    // Levels 1..N without a gap, each needing more experience than the last, and the step to the
    // next level never shrinking.
    int32_t level = 0, previous = -1, step = 0;
    // With exp 0, 100, 250 the steps are 100 and then 150, which passes; 0, 100, 150 fails because
    // the second step shrinks to 50. The level counter rises once per row, so the first row must
    // be level 1 and a gap or a repeat fails at that row.
    for (const auto& record : table.Records().Values()) {
        EXPECT_EQ(record.level, ++level);
        // The starting -1 marks the first row, which has no earlier row to be measured against.
        if (previous >= 0) {
            EXPECT_GT(record.exp, previous) << "level " << record.level;
            EXPECT_GE(record.exp - previous, step) << "level " << record.level;
            step = record.exp - previous;
        }
        previous = record.exp;
    }
    // As the levels run from 1 without a gap, the row count is also the highest level.
    EXPECT_EQ(table.DefaultKey(), table.Records().Count());
}

TEST(MechanicUnlockConfigTest, ShippedFeaturesLoadByType) {
    MechanicUnlockConfig table;
    ImportShipped(table, "Configuration/MechanicUnlock");
    // The level table is loaded as well so that each unlock level can be checked against the
    // levels that exist.
    UserLevelConfig levels;
    ImportShipped(levels, "Configuration/Users/LevelConfig");
    using RetentionLayer::FeaturesType;
    // These three features must have a row; the loop after this one checks whatever rows the file
    // holds, so it would not notice that one is absent.
    for (FeaturesType type :
         {FeaturesType::UnlockTalent, FeaturesType::UnlockAlchemist, FeaturesType::UnlockShop})
        EXPECT_TRUE(table.HasRecord(type)) << platform::EnumName(type);
    for (const auto& [type, feature] : table.Records()) {
        SCOPED_TRACE(platform::EnumName(type));
        EXPECT_EQ(feature.type, type);
        EXPECT_EQ(table.GetKey(feature), platform::EnumName(type));
        EXPECT_TRUE(levels.HasRecord(feature.level));  // a level an account can reach
    }
    EXPECT_EQ(table.DefaultKey(), FeaturesType::None);
}

TEST(TalentConfigTest, ShippedTalentsAndTreeLoad) {
    TalentConfig core, perk;
    ImportShipped(core, "Configuration/TalentCore");
    ImportShipped(perk, "Configuration/TalentPerk");
    for (const auto& [id, talent] : core.Records()) {
        // A perkId of -1 means no perk, and it tells the two files apart: core rows all carry it
        // and perk rows never do, although both load through the same table type.
        EXPECT_EQ(talent.perkId, -1) << "core " << id;
        EXPECT_GT(talent.upgradeCost.amount, 0) << "core " << id;
        EXPECT_NE(talent.statType, StatType::None) << "core " << id;
    }
    for (const auto& [id, talent] : perk.Records()) {
        EXPECT_NE(talent.perkId, -1) << "perk " << id;
        EXPECT_GT(talent.upgradeCost.amount, 0) << "perk " << id;
    }

    TalentTreeConfig tree;
    ImportShipped(tree, "Configuration/TalentTree");
    int32_t previousLevel = 0;
    for (const auto& node : tree.Records().Values()) {
        EXPECT_TRUE(core.HasRecord(node.coreTalentId)) << "node " << node.id;
        // The perk is optional for a node and the core talent is not, so -1 skips the lookup that
        // would otherwise fail.
        if (node.perkTalentId != -1) {
            EXPECT_TRUE(perk.HasRecord(node.perkTalentId)) << "node " << node.id;
        }
        // Nodes may share an unlock level: 1, 3, 3, 5 passes and 1, 3, 2 fails. Starting from 0
        // also rules out a negative level on the first node.
        EXPECT_GE(node.unlockLevel, previousLevel) << "node " << node.id;  // unlocked in tree order
        previousLevel = node.unlockLevel;
    }
}

TEST(TalentConfigTest, MissingPerkCellsMeanNone) {
    TalentConfig talents;
    talents.serializerType = SerializerType::Csv;
    // The header leaves out the perkId column altogether, so the value read below is the one the
    // record has before any cell is applied.
    ASSERT_FALSE(talents.TryImport("id,statType,statAmount,upgradeCost\n1,13,2.5,0~0~10\n").IsErr());
    EXPECT_EQ(talents[1]->perkId, -1);
    // The cell holds the number 13 and not a name, so Attack's numeric value matters to tables
    // written this way.
    EXPECT_EQ(talents[1]->statType, StatType::Attack);  // by number too

    TalentTreeConfig tree;
    tree.serializerType = SerializerType::Csv;
    ASSERT_FALSE(tree.TryImport("id,coreTalentId,unlockLevel\n1,1,3\n").IsErr());
    EXPECT_EQ(tree[1]->perkTalentId, -1);
}

TEST(EquipmentConfigTest, ShippedEquipmentLoads) {
    EquipmentConfig table;
    ImportShipped(table, "Configuration/Equipments/Equipment");
    using RetentionLayer::EquipmentType;
    // Counts pieces per slot. Subscripting a map adds a missing key with 0, so a slot without
    // equipment shows up below as a failed count and not as a failed lookup.
    std::map<EquipmentType, int> pieces;
    for (const auto& [id, equipment] : table.Records()) {
        EXPECT_NE(equipment.type, EquipmentType::None) << id;
        EXPECT_NE(equipment.rarity, EquipmentRarity::None) << id;
        ++pieces[equipment.type];
    }
    for (EquipmentType slot : {EquipmentType::Weapon, EquipmentType::Helmet, EquipmentType::Ring,
                               EquipmentType::Armor, EquipmentType::Boots, EquipmentType::Amulet})
        EXPECT_GT(pieces[slot], 0) << platform::EnumName(slot);
}

// Each level costs at least as much gold and gives each slot at least as much as the one before.
TEST(EquipmentEnhancementConfigTest, ShippedLevelsRise) {
    EquipmentEnhancementConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentEnchancement");
    // Points at the row visited before, and is null for the first row, which therefore has only
    // its gold cost checked. The loop binds rows by reference and leaves the table unchanged, so
    // the address stays good from one pass to the next.
    const EquipmentEnhancementRecord* previous = nullptr;
    for (const auto& [level, record] : table.Records()) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(record.goldCost, 0);
        if (previous) {
            EXPECT_GE(record.goldCost, previous->goldCost);
            // Pairs each slot's stats at this level with the same slot's stats at the level
            // before, so that one loop can compare all six slots.
            const std::pair<const std::vector<StatModel>*, const std::vector<StatModel>*> slots[] = {
                {&record.weapon, &previous->weapon}, {&record.helmet, &previous->helmet},
                {&record.armor, &previous->armor},   {&record.boots, &previous->boots},
                {&record.ring, &previous->ring},     {&record.amulet, &previous->amulet}};
            for (const auto& [now, before] : slots) {
                // This has to stop the test on a mismatch, because the loop below uses one index
                // for both lists and would run past the end of a shorter earlier one.
                ASSERT_EQ(now->size(), before->size());
                for (size_t i = 0; i < now->size(); ++i) {
                    // Stats are compared by position, so a slot must list the same stat types in
                    // the same order at every level; otherwise the values on the next line would
                    // belong to different stats.
                    EXPECT_EQ((*now)[i].type, (*before)[i].type);
                    EXPECT_GE((*now)[i].value, (*before)[i].value);
                }
            }
        }
        previous = &record;
    }
}

TEST(EquipmentAscendConditionConfigTest, ShippedConditionsLoadByRarity) {
    EquipmentAscendConditionConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentAscendCondition");
    for (const auto& [rarity, step] : table.Records()) {
        SCOPED_TRACE(platform::EnumName(rarity));
        EXPECT_EQ(table.GetKey(step), platform::EnumName(rarity));
        // The comparison uses the enum's numeric order, so the rarities have to be declared from
        // lowest to highest.
        EXPECT_GT(step.nextRarity, rarity);  // ascension only goes up
        EXPECT_FALSE(step.ascendMaterials.empty());
    }
    ASSERT_NE(table[EquipmentRarity::Common], nullptr);
    EXPECT_TRUE(table[EquipmentRarity::Common]->unlockSkill);
    EXPECT_EQ(table.DefaultKey(), EquipmentRarity::None);
}

TEST(EquipmentMultiplyConfigTest, ShippedMultipliersLoadAndNoneIsAKeyLikeAnyOther) {
    EquipmentMultiplyConfig table;
    ImportShipped(table, "Configuration/Equipments/EquipmentMultiply");
    // The None rarity must have a row of its own here, even though it is also the table's default
    // key.
    ASSERT_NE(table[EquipmentRarity::None], nullptr);
    float previous = 0;
    for (const auto& [rarity, record] : table.Records()) {
        SCOPED_TRACE(platform::EnumName(rarity));
        // Rows come in key order, so this compares neighbouring rarities: multipliers 1, 1, 1.2
        // pass and 1, 1.2, 1.1 fail. The starting 0 rejects a negative first multiplier.
        EXPECT_GE(record.multiplier, previous);  // rarer is never weaker
        EXPECT_GE(record.multiplierTierS, record.multiplier);
        previous = record.multiplier;
    }
    EXPECT_EQ(table.DefaultKey(), EquipmentRarity::None);
}

TEST(ClassConfigTest, ShippedClassesLoad) {
    ClassConfig table;
    ImportShipped(table, "Configuration/Class");
    // These ids must be present in the file; other classes may be added without touching this
    // test.
    for (int32_t id : {1, 2, 3}) {  // warrior, rogue, mage
        SCOPED_TRACE("class " + std::to_string(id));
        const auto* hero = table[id];
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->grabberIndices.empty());
        EXPECT_FALSE(hero->initialItems.empty());
        EXPECT_NE(hero->itemCategories, Categories::None);
        EXPECT_FALSE(hero->unlockCondition.empty());
    }
}

TEST(ClassProgressionConfigTest, ShippedProgressionLoadsItsRewards) {
    ClassProgressionConfig table;
    // The progression file is JSON, so the format is named here, unlike in the imports that leave
    // the argument out.
    ImportShipped(table, "Configuration/Class/ClassProgression", SerializerType::Json);
    const auto* first = table[1];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1);
    // Starts below 0 so that the first step may require no experience at all; after that each step
    // must require strictly more.
    int32_t previous = -1;
    // Records that at least one step grants stats. Without it the stat check would pass unnoticed
    // if the reward's logic name changed and the branch were never entered.
    bool sawStats = false;
    for (const auto& step : table.Records().Values()) {
        EXPECT_GT(step.xpRequired, previous) << "step " << step.id;
        previous = step.xpRequired;
        // The logic string decides which parameter list must be filled: resources for this reward,
        // stats for the one below.
        if (step.warrior.logic == "reward_add-resource") {
            EXPECT_FALSE(step.warrior.parameters.resources.empty()) << "step " << step.id;
        }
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
    // The copy is a fresh table, so its format has to be set before it reads the exported text.
    copy.serializerType = SerializerType::Json;
    auto result = copy.TryImport(text.Value);
    ASSERT_FALSE(result.IsErr()) << *result.Message;
    // An import can succeed as a whole and still list cells it could not read, so both results are
    // checked.
    EXPECT_TRUE(result.Value.CellErrors.empty());
    // Equal counts rule out extra rows in the copy, which the loop over the original's keys would
    // not find.
    ASSERT_EQ(copy.Records().Count(), table.Records().Count());
    for (const auto& [key, record] : table.Records()) EXPECT_EQ(copy[key]->warrior, record.warrior) << key;
}

}  // namespace
