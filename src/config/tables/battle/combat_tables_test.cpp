// The shipped combat content imports cell for cell and keeps the rules its readers rely on. The
// numbers themselves are tuned freely, so no test holds one.
#include <gtest/gtest.h>

#include <bit>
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

// A file that cannot be opened gives an empty string and no error here, so Shipped checks the text
// for emptiness.
std::string ReadShipped(const std::string& file) {
    std::ifstream in(std::string(CLAWRUN_SOURCE_DIR) + "/data/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table of `assetPath` as the game loads it; every cell must read.
template <class Table>
Table Shipped(const std::string& assetPath) {
    // The type and path are set before TryImport, which parses by the type. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value. After a failed import the
    // table is still returned, so tests assert on a record before they dereference it.
    Table table;
    table.serializerType = SerializerType::Csv;
    table.SetAssetPath(assetPath);
    std::string text = ReadShipped(assetPath + ".csv");
    EXPECT_FALSE(text.empty()) << assetPath;
    platform::ConsoleCapture console;
    auto result = table.TryImport(text);
    // The message is read only on failure and Value only on success.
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
    ASSERT_GT(items.Records().Count(), 0);
    bool sawTagless = false;
    for (const auto& [id, item] : items.Records()) {
        SCOPED_TRACE(id.ToString());
        // One name per flag, in flag order, filled when the table loads.
        EXPECT_EQ(item.Tags(), ItemRecord::TagNames(item.tags));
        // Counts the set bits. A flag that TagNames leaves out would pass the comparison above,
        // since both sides lack it, but it makes this count differ.
        EXPECT_EQ(item.Tags().size(), static_cast<size_t>(std::popcount(static_cast<uint32_t>(item.tags))));
        sawTagless |= item.tags == ItemEntityTag::None;
        // A usage logic is keyed by the item's own id.
        if (!item.triggerAction.empty() && item.triggerAction.starts_with("item_") &&
            !item.triggerAction.starts_with("item_aura_")) {
            // Item 1020 must therefore use "item_1020". Actions starting with "item_aura_" are
            // excluded by the condition and may carry another name.
            EXPECT_EQ(item.triggerAction, "item_" + id.ToString());
        }
        EXPECT_LE(item.maxRank, 1);
    }
    // Makes sure that the loop met the case of None, where the list of names is empty.
    EXPECT_TRUE(sawTagless);  // the neutral fillers
    ASSERT_NE(items[Id(1018)], nullptr);
    EXPECT_TRUE(items[Id(1018)]->triggerAction.empty());  // the enemy bomb is never used
    EXPECT_EQ(items[Id(1018)]->passives, std::vector<std::string>{"item_1018"});
}

TEST(CombatTables, ItemPhysicsAndTheirSizes) {
    auto physics = Shipped<ItemPhysicConfig>("Configuration/ItemPhysic");
    auto items = Shipped<ItemConfig>("Configuration/Item");
    // With unique keys, equal counts together with the HasRecord check below make the match one to
    // one, so an item without a physics row fails here.
    EXPECT_EQ(physics.Records().Count(), items.Records().Count());
    for (const auto& [id, body] : physics.Records()) {
        SCOPED_TRACE(id.ToString());
        EXPECT_TRUE(items.HasRecord(id));
        EXPECT_GT(body.density, 0);
        EXPECT_GT(body.scale, 0);
        // Only the measure that goes with the shape is checked: the radius of a circle, or both
        // sides of `size` for other shapes.
        if (body.colliderType == ColliderType::Circle) {
            EXPECT_GT(body.radius, 0);
        } else {
            EXPECT_TRUE(body.size.x > 0 && body.size.y > 0);
        }
    }
    // The two sizes come from a separate JSON file, so loading the CSV is not enough; this second
    // import fills them on the same table.
    ASSERT_FALSE(physics.TryImportSizes(ReadShipped("Configuration/ItemPhysic.meta.json")).IsErr());
    EXPECT_GT(physics.SmallestSize, 0);
    EXPECT_GT(physics.LargestSize, physics.SmallestSize);
}

TEST(CombatTables, ItemPhysicSizesRejectWhatCannotTimeTheDrops) {
    ItemPhysicConfig physics;
    physics.SetAssetPath("Configuration/ItemPhysic");
    // In order: no text, an array instead of an object, a missing size, zero sizes, a string in
    // place of a number, and a smallest size above the largest.
    for (const char* bad :
         {"", "[]", "{\"LargestSize\": 2}", "{\"LargestSize\": 0, \"SmallestSize\": 0}",
          "{\"LargestSize\": \"2\", \"SmallestSize\": 1}", "{\"LargestSize\": 1, \"SmallestSize\": 2}"}) {
        auto result = physics.TryImportSizes(bad);
        ASSERT_TRUE(result.IsErr()) << bad;
        // rfind from position 0 can match only at the start, so this tests a prefix: the asset
        // path with ".meta.json" added, which tells the reader of the message which file is bad.
        EXPECT_EQ(result.Message->rfind("Configuration/ItemPhysic.meta.json: ", 0), 0u) << *result.Message;
    }
    // Both sizes read 1 although one rejected text gave a LargestSize of 2, so a text that fails
    // leaves no part of itself behind.
    EXPECT_FLOAT_EQ(physics.LargestSize, 1);
    EXPECT_FLOAT_EQ(physics.SmallestSize, 1);
}

TEST(CombatTables, GrabbersAndCharacterAnimations) {
    auto grabbers = Shipped<GrabberConfig>("Configuration/Grabber");
    auto items = Shipped<ItemConfig>("Configuration/Item");
    for (int32_t claw : {1, 2, 3}) EXPECT_TRUE(grabbers.HasRecord(claw)) << claw;
    // `iconId` is a key of the item table, so removing an item can break a grabber that still
    // names it.
    for (const auto& [id, grabber] : grabbers.Records()) EXPECT_TRUE(items.HasRecord(grabber.iconId)) << id;
    auto animations = Shipped<CharacterAnimationConfig>("Configuration/CharacterAnimationConfig");
    // This table's DefaultKey() is fixed at 1, so row 1 has to stay in the shipped file.
    EXPECT_TRUE(animations.HasRecord(animations.DefaultKey()));
    for (const auto& [id, animation] : animations.Records()) {
        EXPECT_FALSE(animation.resourcePrefix.empty()) << id;
        EXPECT_FALSE(animation.skinPrefix.empty()) << id;
    }
}

TEST(CombatTables, EnemiesGrowStrongerByTierAndEveryIntentHasAnIcon) {
    auto enemies = Shipped<EnemyConfig>("Configuration/Enemy");
    std::map<Tier, std::pair<float, float>> healthByTier;  // lowest, highest
    for (const auto& [id, enemy] : enemies.Records()) {
        SCOPED_TRACE(id.ToString());
        // Stops the test before `at`, which would throw for a missing stat. Attack is optional and
        // is checked only when present.
        ASSERT_TRUE(enemy.stats.contains(StatType::MaxHealth));
        const float health = enemy.stats.at(StatType::MaxHealth);
        EXPECT_GT(health, 0);
        if (enemy.stats.contains(StatType::Attack)) {
            EXPECT_GE(enemy.stats.at(StatType::Attack), 0);
        }
        EXPECT_FALSE(enemy.intentLoop.empty());
        for (const auto& step : enemy.intentLoop) EXPECT_FALSE(step.empty());
        for (const auto& [passive, stacks] : enemy.initialBuffIndices) EXPECT_GT(stacks, 0) << passive;
        // Only the first enemy of a tier inserts an entry, with its health as both bounds; later
        // ones get the existing entry and widen it. Healths of 40, 25 and 60 take the pair from
        // {40, 40} through {25, 40} to {25, 60}.
        auto [it, fresh] = healthByTier.try_emplace(enemy.tier, health, health);
        it->second.first = std::min(it->second.first, health);
        it->second.second = std::max(it->second.second, health);
    }
    // The weakest elite outlasts the strongest plain foe, the weakest boss the strongest elite.
    for (auto [lower, upper] : {std::pair{Tier::Tier1, Tier::Tier3}, std::pair{Tier::Tier3, Tier::Tier4}}) {
        // Comes before the lookups below because operator[] on a map would add a zero pair for a
        // missing tier.
        ASSERT_TRUE(healthByTier.contains(lower) && healthByTier.contains(upper));
        // The ranges may not even touch: if Tier1 spans 20 to 60, the lowest health in Tier3 must
        // be above 60. Tier1 against Tier4 follows from the two pairs.
        EXPECT_GT(healthByTier[upper].first, healthByTier[lower].second) << platform::EnumName(upper);
    }

    auto intents = Shipped<EnemyIntentConfig>("Configuration/EnemyIntent");
    EXPECT_TRUE(intents.HasRecord("default"));
    for (const auto& [id, intent] : intents.Records()) {
        EXPECT_FALSE(intent.icon.empty()) << id;
        // A string key is its own text, so the full key equals the id.
        EXPECT_EQ(intents.GetFullKey(id), id);
    }
}

TEST(CombatTables, WavesPoolsBattlesAndBattlePools) {
    // Empty pieces count as places, so a wave with a single enemy has to be written like "31;;"; a
    // plain "31" would give one place and fail.
    auto waves = Shipped<EnemyWaveConfig>("Configuration/EnemyWave");
    // A wave fills the three places of its formation; -1 leaves one empty.
    for (const auto& wave : waves.Records().Values()) EXPECT_EQ(wave.pools.size(), 3u) << wave.id;

    auto pools = Shipped<EnemyPoolConfig>("Configuration/EnemyPool");
    for (const auto& [id, pool] : pools.Records())
        for (const auto& entry : pool.pools) EXPECT_GT(entry.weight, 0) << "enemy pool " << id;

    auto battles = Shipped<BattleConfig>("Configuration/Battle");
    ASSERT_NE(battles[100], nullptr);  // the tutorial battle
    for (const auto& [id, battle] : battles.Records())
        for (const auto& sequence : battle.pools) {
            EXPECT_GT(sequence.weight, 0) << "battle " << id;
            // The numbers in a sequence are keys of the wave table loaded above, so a battle that
            // names a removed wave fails here.
            for (int32_t wave : sequence.data) EXPECT_TRUE(waves.HasRecord(wave)) << "battle " << id;
        }

    auto battlePools = Shipped<BattlePoolConfig>("Configuration/BattlePool");
    // Taking the lists by pointer lets one loop check all three without copying the vectors.
    for (const auto& [id, pool] : battlePools.Records())
        for (const auto* list : {&pool.normalPools, &pool.elitePools, &pool.bossPools}) {
            EXPECT_FALSE(list->empty()) << "battle pool " << id;
            for (const auto& entry : *list) EXPECT_GT(entry.weight, 0) << "battle pool " << id;
        }
}

// A higher reward level offers rarer things: its mean rarity never falls.
TEST(CombatTables, RarityWeightsShiftTowardsRarerThingsByLevel) {
    // Averages the numeric values of Rarity by weight, so it relies on those values rising with
    // rarity. Weight 3 on value 1 and weight 1 on value 2 give (3 + 2) / 4 = 1.25. An empty list
    // gives 0 and avoids dividing by zero.
    auto meanRarity = [](const std::vector<WeightElement<Rarity>>& weights) {
        float total = 0, sum = 0;
        for (const auto& w : weights) {
            EXPECT_GT(w.weight, 0);
            total += w.weight;
            sum += w.weight * static_cast<float>(static_cast<int>(w.data));
        }
        return total > 0 ? sum / total : 0;
    };
    for (auto [path, levels] :
         {std::pair{"Configuration/ItemRarityWeight", 4}, std::pair{"Configuration/PerkRarityWeight", 3}}) {
        SCOPED_TRACE(path);
        auto table = Shipped<RarityWeightConfig>(path);
        // Starts below zero so that the first level passes even with the 0 of an empty list.
        float previous = -1;
        for (int32_t level = 1; level <= levels; ++level) {
            // Levels are keyed from 1 without gaps; a missing one ends the test before it is
            // dereferenced.
            ASSERT_NE(table[level], nullptr) << level;
            const float mean = meanRarity(table[level]->weights);
            // Equal means pass, so two neighbouring levels may share their weights.
            EXPECT_GE(mean, previous) << "level " << level;
            previous = mean;
        }
    }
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
        // The absolute value matters because a table may hold negative ids: for -305 a plain
        // negation would expect 305, while the method returns -305.
        for (const auto& [id, passive] : table.Records())
            EXPECT_EQ(passive.RemovePassiveLogicId(), -std::abs(id));
    }
    // The perk pool exhausts a perk at its cap, so every perk has one.
    auto perks = Shipped<PassiveConfig>("Configuration/Perk");
    for (const auto& [id, perk] : perks.Records()) EXPECT_GE(perk.maxStack, 1) << id;
    auto cleanUps = Shipped<PassiveConfig>("Configuration/Passive");
    // -305 is what RemovePassiveLogicId() gives for passive 305, so this row must exist under the
    // negative key.
    ASSERT_NE(cleanUps[-305], nullptr);
    EXPECT_EQ(cleanUps[-305]->logic, "passive_remove-debuff-305_on-end-turn");
}

TEST(CombatTables, SpellsStatsAndLinkKeywords) {
    auto spells = Shipped<SpellConfig>("Configuration/Spell");
    bool sawPoolSpell = false;
    for (const auto& [id, spell] : spells.Records()) {
        // Once set, the flag stays set, so a single spell with this logic is enough wherever its
        // row stands.
        sawPoolSpell |= spell.logic == "spell_02";
        EXPECT_GE(spell.cooldown, 0) << id;
    }
    EXPECT_TRUE(sawPoolSpell);

    // Every shown stat has its plain and its subtracting form.
    auto stats = Shipped<StatConfig>("Configuration/StatConfig");
    EXPECT_TRUE(stats.HasRecord(stats.DefaultKey()));
    for (const auto& [key, stat] : stats.Records()) {
        // The None rows, such as the default one checked above, need neither a subtracting form
        // nor a sprite.
        if (key.mainId == StatType::None) continue;
        // A row of either form asks for both, so Attack-Subtract without Attack-Add fails, and so
        // does the reverse.
        EXPECT_TRUE(stats.HasRecord(StatId(key.mainId, StatAddType::Add))) << key.ToString();
        EXPECT_TRUE(stats.HasRecord(StatId(key.mainId, StatAddType::Subtract))) << key.ToString();
        EXPECT_FALSE(stat.spriteKey.empty()) << key.ToString();
    }
    EXPECT_EQ(stats.GetFullKey(StatId(StatType::Attack, StatAddType::Subtract)), "Attack-Subtract");

    for (const char* path : {"Configuration/ItemLinkKeyword", "Configuration/PerkLinkKeyword",
                             "Configuration/CurseLinkKeyword", "Configuration/IntentLinkKeyword"}) {
        SCOPED_TRACE(path);
        // The temporary table lives until the end of the full expression, so its records are still
        // there when Count() runs.
        EXPECT_GT(Shipped<LinkKeywordConfig>(path).Records().Count(), 0);
    }
    // The plain terms explain themselves; a keyword never links itself.
    auto general = Shipped<LinkKeywordConfig>("Configuration/GeneralLinkKeyword");
    ASSERT_NE(general[Id(1)], nullptr);
    // The linked keys are plain numbers and the record keys are Ids, hence the conversion. Only
    // direct links to itself are refused, so two keywords may link to each other.
    for (const auto& [id, keyword] : general.Records())
        for (int32_t linked : keyword.linkedKeys) EXPECT_NE(Id(linked), id);
}

}  // namespace combattables
