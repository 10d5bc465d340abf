// The shipped combat content imports cell for cell, and a few rows read as authored.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/battle/character_animation_config.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_intent_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "config/tables/battle/grabber_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/item_physic_config.h"
#include "config/tables/battle/link_keyword_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/tables/battle/spell_config.h"
#include "config/tables/battle/stat_config.h"
#include "platform/console.h"

namespace combattables {

using namespace Game;
using namespace Game::Config;
using Quendar::RandomGenerators::WeightElement;

std::string ReadShipped(const std::string& file) {
    std::ifstream in(std::string(CLAWRUN_SOURCE_DIR) + "/data/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table of `assetPath` as the game loads it; every cell must read.
template <class Table>
Table Shipped(const std::string& assetPath) {
    Table table;
    table.serializerType = SerializerType::Csv;
    table.SetAssetPath(assetPath);
    std::string text = ReadShipped(assetPath + ".csv");
    EXPECT_FALSE(text.empty()) << assetPath;
    platform::ConsoleCapture console;
    auto result = table.TryImport(text);
    EXPECT_FALSE(result.IsErr()) << (result.IsErr() ? *result.Message : std::string());
    if (!result.IsErr()) {
        for (const auto& e : result.Value.CellErrors)
            ADD_FAILURE() << assetPath << " row " << e.Row << " column " << e.Column << " (" << e.Field
                          << "): " << e.Message;
    }
    return table;
}

TEST(CombatTables, ItemsReadWithTheirTagNamesFilledAtLoad) {
    auto items = Shipped<ItemConfig>("Configuration/Item");
    EXPECT_EQ(items.Records().Count(), 100);
    const auto* bow = items[Id(1059)];
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->classTypes, ClassType::Rogue);
    EXPECT_EQ(bow->categories, Categories::Archer);
    EXPECT_EQ(bow->material, ItemEntityMaterial::Wood);
    EXPECT_EQ(bow->rarity, Rarity::Uncommon);
    EXPECT_EQ(bow->triggerAction, "item_1059");
    EXPECT_EQ(bow->triggerVisualAction, "item_visual_poke");
    EXPECT_EQ(bow->passives, std::vector<std::string>{"item_1059"});
    EXPECT_EQ(bow->tags, ItemEntityTag::Attack | ItemEntityTag::Arrow);
    EXPECT_EQ(bow->maxRank, 1);
    EXPECT_EQ(bow->Tags(), (std::vector<std::string>{"Attack", "Arrow"}));

    const auto* bomb = items[Id(1018)];
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->classTypes, ClassType::Enemy);
    EXPECT_TRUE(bomb->triggerAction.empty());
    EXPECT_EQ(bomb->Tags(), std::vector<std::string>{"Enemy"});
    const auto* filler = items[Id(1010)];
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(filler->tags, ItemEntityTag::None);
    EXPECT_TRUE(filler->Tags().empty());
    EXPECT_EQ(items[Id(1004)]->consumeType, ItemEntityConsumeType::Battle);
}

TEST(CombatTables, ItemPhysicsAndTheirSizes) {
    auto physics = Shipped<ItemPhysicConfig>("Configuration/ItemPhysic");
    EXPECT_EQ(physics.Records().Count(), 100);
    const auto* bow = physics[Id(1059)];
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->colliderType, ColliderType::Polygon);
    EXPECT_FLOAT_EQ(bow->density, 0.8f);
    EXPECT_EQ(bow->size, platform::Vector2(1, 3));
    EXPECT_FLOAT_EQ(bow->scale, 0.6f);
    EXPECT_TRUE(bow->variants.empty());
    const auto* bomb = physics[Id(1018)];
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->colliderType, ColliderType::Circle);
    EXPECT_FLOAT_EQ(bomb->radius, 0.6f);

    ASSERT_FALSE(physics.TryImportSizes(ReadShipped("Configuration/ItemPhysic.meta.json")).IsErr());
    EXPECT_FLOAT_EQ(physics.LargestSize, 2.4f);
    EXPECT_FLOAT_EQ(physics.SmallestSize, 0.6f);
}

TEST(CombatTables, ItemPhysicSizesRejectWhatCannotTimeTheDrops) {
    ItemPhysicConfig physics;
    physics.SetAssetPath("Configuration/ItemPhysic");
    for (const char* bad :
         {"", "[]", "{\"LargestSize\": 2}", "{\"LargestSize\": 0, \"SmallestSize\": 0}",
          "{\"LargestSize\": \"2\", \"SmallestSize\": 1}", "{\"LargestSize\": 1, \"SmallestSize\": 2}"}) {
        auto result = physics.TryImportSizes(bad);
        ASSERT_TRUE(result.IsErr()) << bad;
        EXPECT_EQ(result.Message->rfind("Configuration/ItemPhysic.meta.json: ", 0), 0u) << *result.Message;
    }
    EXPECT_FLOAT_EQ(physics.LargestSize, 1);
    EXPECT_FLOAT_EQ(physics.SmallestSize, 1);
}

TEST(CombatTables, GrabbersAndCharacterAnimations) {
    auto grabbers = Shipped<GrabberConfig>("Configuration/Grabber");
    EXPECT_EQ(grabbers.Records().Count(), 3);
    EXPECT_EQ(grabbers[2]->iconId, Id(1065));
    auto animations = Shipped<CharacterAnimationConfig>("Configuration/CharacterAnimationConfig");
    ASSERT_NE(animations[1001], nullptr);
    EXPECT_EQ(animations[1001]->resourcePrefix, "enemy_1001");
    EXPECT_EQ(animations[3]->resourcePrefix, "hero_mage");
    EXPECT_EQ(animations[3]->skinPrefix, "default");
    EXPECT_EQ(animations.DefaultKey(), 1);
}

TEST(CombatTables, EnemiesAndIntents) {
    auto enemies = Shipped<EnemyConfig>("Configuration/Enemy");
    const auto* elite = enemies[Id(1014)];
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->tier, Tier::Tier3);
    EXPECT_EQ(elite->size, EnemySize::VeryBig);
    EXPECT_FLOAT_EQ(elite->stats.at(StatType::MaxHealth), 420);
    EXPECT_FLOAT_EQ(elite->stats.at(StatType::Attack), 21);
    EXPECT_EQ(elite->intentLoop, (EnemyRecord::IntentLoop{{"110"}, {"134"}, {"103"}, {"127"}, {"107"}}));
    EXPECT_EQ(elite->initialBuffIndices, (std::map<int32_t, int32_t>{{208, 1}}));
    EXPECT_TRUE(enemies[Id(1001)]->initialBuffIndices.empty());
    for (const auto& enemy : enemies.Records().Values())
        EXPECT_FALSE(enemy.intentLoop.empty()) << enemy.id.ToString();

    auto intents = Shipped<EnemyIntentConfig>("Configuration/EnemyIntent");
    ASSERT_NE(intents["104"], nullptr);
    EXPECT_EQ(intents["104"]->icon, "icon_intent_attack_pierce");
    EXPECT_TRUE(intents["104"]->isCalculatingOutputValue);
    EXPECT_FALSE(intents["107"]->isCalculatingOutputValue);
    EXPECT_TRUE(intents.HasRecord("default"));
    EXPECT_EQ(intents.GetFullKey("104"), "104");
}

TEST(CombatTables, WavesPoolsBattlesAndBattlePools) {
    auto waves = Shipped<EnemyWaveConfig>("Configuration/EnemyWave");
    ASSERT_NE(waves[0], nullptr);
    EXPECT_EQ(waves[0]->pools, (std::vector<int32_t>{31, -1, -1}));
    EXPECT_EQ(waves[1]->pools, (std::vector<int32_t>{30, 30, 30}));
    EXPECT_EQ(waves[12]->formationType, FormationType::TwoFrontOneBack);
    for (const auto& wave : waves.Records().Values()) EXPECT_EQ(wave.pools.size(), 3u) << wave.id;

    auto pools = Shipped<EnemyPoolConfig>("Configuration/EnemyPool");
    ASSERT_NE(pools[2], nullptr);
    EXPECT_EQ(pools[2]->pools,
              (std::vector<WeightElement<Id>>{{Id(1004), 3}, {Id(1002), 2}, {Id(1006), 2}, {Id(1019), 1}}));

    auto battles = Shipped<BattleConfig>("Configuration/Battle");
    ASSERT_NE(battles[100], nullptr);
    EXPECT_EQ(battles[100]->pools, (std::vector<WeightElement<std::vector<int32_t>>>{{{9}, 1}}));
    EXPECT_EQ(battles[102]->pools,
              (std::vector<WeightElement<std::vector<int32_t>>>{{{11, 10}, 2}, {{13, 10}, 1}}));

    auto battlePools = Shipped<BattlePoolConfig>("Configuration/BattlePool");
    ASSERT_NE(battlePools[2], nullptr);
    EXPECT_EQ(battlePools[2]->normalPools,
              (std::vector<WeightElement<int32_t>>{{101, 1}, {102, 2}, {111, 3}}));
    EXPECT_EQ(battlePools[2]->elitePools, (std::vector<WeightElement<int32_t>>{{151, 1}, {152, 2}}));
    EXPECT_EQ(battlePools[2]->bossPools, (std::vector<WeightElement<int32_t>>{{301, 1}}));
}

TEST(CombatTables, RarityWeights) {
    auto items = Shipped<RarityWeightConfig>("Configuration/ItemRarityWeight");
    EXPECT_EQ(items.Records().Count(), 4);
    EXPECT_EQ(items[4]->weights,
              (std::vector<WeightElement<Rarity>>{
                  {Rarity::Uncommon, 20}, {Rarity::Rare, 50}, {Rarity::Epic, 25}, {Rarity::Legendary, 5}}));
    auto perks = Shipped<RarityWeightConfig>("Configuration/PerkRarityWeight");
    EXPECT_EQ(perks.Records().Count(), 3);
    EXPECT_EQ(perks[1]->weights, (std::vector<WeightElement<Rarity>>{
                                     {Rarity::Common, 60}, {Rarity::Uncommon, 30}, {Rarity::Rare, 10}}));
}

// Every family of passives shares the record; each file reads on its own.
TEST(CombatTables, EveryPassiveFamily) {
    for (const char* path :
         {"Configuration/Passive", "Configuration/Perk", "Configuration/Curse", "Configuration/Buff",
          "Configuration/Debuff", "Configuration/ItemEffect", "Configuration/TalentPerkPassive",
          "Configuration/Equipments/EquipmentSkill", "Configuration/Class/ClassPassive"}) {
        SCOPED_TRACE(path);
        auto table = Shipped<PassiveConfig>(path);
        EXPECT_GT(table.Records().Count(), 0);
    }
    auto perks = Shipped<PassiveConfig>("Configuration/Perk");
    const auto* perk = perks[1003];
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->classTypes, ClassType::Mage);
    EXPECT_EQ(perk->categories, Categories::Acrobat | Categories::Engineer);
    EXPECT_EQ(perk->maxStack, 1);
    EXPECT_FALSE(perk->hasMultipleInstance);
    EXPECT_EQ(perk->rarity, Rarity::Epic);
    EXPECT_EQ(perk->scope, UsageScope::Permanent);
    EXPECT_EQ(perk->logic, "perk_1003");
    EXPECT_EQ(perk->visual, "passive_visual_default");

    auto buffs = Shipped<PassiveConfig>("Configuration/Buff");
    ASSERT_NE(buffs[204], nullptr);
    EXPECT_TRUE(buffs[204]->logic.empty());
    EXPECT_EQ(buffs[203]->priority, 5);
    EXPECT_EQ(buffs[203]->RemovePassiveLogicId(), -203);

    auto cleanUps = Shipped<PassiveConfig>("Configuration/Passive");
    ASSERT_NE(cleanUps[-305], nullptr);
    EXPECT_EQ(cleanUps[-305]->logic, "passive_remove-debuff-305_on-end-turn");
    EXPECT_EQ(cleanUps[-305]->RemovePassiveLogicId(), -305);
}

TEST(CombatTables, SpellsStatsAndLinkKeywords) {
    auto spells = Shipped<SpellConfig>("Configuration/Spell");
    ASSERT_NE(spells[2], nullptr);
    EXPECT_EQ(spells[2]->scope, UsageScope::Stage);
    EXPECT_EQ(spells[2]->triggerType, TriggerType::Manual);
    EXPECT_EQ(spells[2]->cooldown, 5);
    EXPECT_EQ(spells[2]->logic, "spell_02");

    auto stats = Shipped<StatConfig>("Configuration/StatConfig");
    EXPECT_EQ(stats.Records().Count(), 60);
    ASSERT_NE(stats[StatId(StatType::MaxHealth, StatAddType::Subtract)], nullptr);
    EXPECT_EQ(stats[StatId(StatType::MaxHealth)]->spriteKey, "stat_indicator_max_health_add");
    EXPECT_TRUE(stats.HasRecord(stats.DefaultKey()));
    EXPECT_EQ(stats.GetFullKey(StatId(StatType::Attack, StatAddType::Subtract)), "Attack-Subtract");

    auto items = Shipped<LinkKeywordConfig>("Configuration/ItemLinkKeyword");
    ASSERT_NE(items[Id(1004)], nullptr);
    EXPECT_EQ(items[Id(1004)]->linkedKeys, (std::vector<int32_t>{207, 208}));
    for (const char* path : {"Configuration/PerkLinkKeyword", "Configuration/CurseLinkKeyword",
                             "Configuration/IntentLinkKeyword"}) {
        SCOPED_TRACE(path);
        EXPECT_GT(Shipped<LinkKeywordConfig>(path).Records().Count(), 0);
    }
    auto general = Shipped<LinkKeywordConfig>("Configuration/GeneralLinkKeyword");
    ASSERT_NE(general[Id(1)], nullptr);
    EXPECT_TRUE(general[Id(1)]->linkedKeys.empty());
    EXPECT_EQ(general[Id(2)]->linkedKeys, std::vector<int32_t>{1});
}

}  // namespace combattables
