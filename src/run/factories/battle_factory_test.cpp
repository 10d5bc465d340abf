/*
 * Checks the choice of battle and waves, the combat data built from a stage event, and the
 * category weights for reward items. The tests seed a random stream, or read the state of a run's
 * stream, and compare the state afterwards, because the number of steps taken is part of the
 * contract: one step more or less would shift later draws. Returned wave lists are compared by
 * address, which shows that they belong to the battle table.
 */
#include "run/factories/battle_factory.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "config/tables/meta/class_config.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/factories/category_weight_generator.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/factories/testing/factory_fixture.h"

namespace Game::Factories {
namespace {

using Testing::Ahead;

// Shortcuts into the installed tables; Pool() is the first record of the battle pool table.
class BattleFactoryTest : public Testing::FactoryFixture {
protected:
    const Config::BattlePoolRecord& Pool() { return set->BattlePoolConfig->Records().begin()->second; }
    const Config::BattleRecord& Battle(int32_t id) { return set->BattleConfig->Records().at(id); }
    // Whether `waves` is one of the battle's own lists (not a copy).
    bool IsListOf(const std::vector<int32_t>& waves, int32_t battle) {
        for (const auto& pool : Battle(battle).pools)
            if (&waves == &pool.data) return true;
        return false;
    }
};

TEST_F(BattleFactoryTest, ABattleEventCostsTwoStepsAndGivesTheBattlesOwnList) {
    // Weights 1 and 3: u = 0.25 (state 0x40000000) is the first draw of the second battle.
    struct Row {
        uint32_t state;
        int32_t battle;
    };
    // The weights sum to 4, so the first battle covers u below 1 / 4. State 0x3FFFFFFF lies just
    // under that limit and gives 101; 0x40000000 lies on it and gives 102.
    for (const Row row :
         {Row{0x3FFFFFFFu, 101}, Row{0x40000000u, 102}, Row{0xFFFFFFFFu, 102}, Row{1u, 101}}) {
        SCOPED_TRACE(row.state);
        platform::RandomStream stream(row.state);
        const auto& waves = BattleFactory::GetWaveIndices(StageEventType::NormalBattle, Pool(), stream);
        EXPECT_TRUE(IsListOf(waves, row.battle));
        // One step for the battle and one for its waves.
        EXPECT_EQ(stream.state, Ahead(row.state, 2));
    }
    // A one-element pool still costs its step.
    platform::RandomStream stream(99);
    EXPECT_EQ(&BattleFactory::GetWaveIndices(StageEventType::BossBattle, Pool(), stream),
              &Battle(12).pools[0].data);
    EXPECT_EQ(stream.state, Ahead(99, 2));
}

TEST_F(BattleFactoryTest, OtherEventsAndEmptyPoolsDrawNothing) {
    // Two types that are no battles, and a battle type whose pool list is empty in the test
    // tables.
    for (const auto type :
         {StageEventType::Merchant, StageEventType::Campfire, StageEventType::EliteBattle}) {
        platform::RandomStream stream(1234);
        EXPECT_TRUE(BattleFactory::GetWaveIndices(type, Pool(), stream).empty());
        EXPECT_EQ(stream.state, 1234u);
    }
}

TEST_F(BattleFactoryTest, ZeroWeightsAndBrokenRecords) {
    Config::BattlePoolRecord pool;
    // With u close to 0 a zero weight in front must still be passed over, so 102 is picked.
    pool.normalPools = {{101, 0.0f}, {102, 2.0f}};
    platform::RandomStream low(1);  // u close to 0
    EXPECT_TRUE(IsListOf(BattleFactory::GetWaveIndices(StageEventType::NormalBattle, pool, low), 102));
    pool.normalPools = {{102, 0.0f}, {101, 0.0f}};  // all zero: the last one
    platform::RandomStream any(5);
    EXPECT_EQ(&BattleFactory::GetWaveIndices(StageEventType::NormalBattle, pool, any),
              &Battle(101).pools[0].data);

    // Battle 555 is not in the battle table, so the lookup after the first draw throws. The
    // capture shows that nothing is written to the console.
    pool.normalPools = {{555, 1.0f}};
    platform::ConsoleCapture capture;
    try {
        BattleFactory::GetWaveIndices(StageEventType::NormalBattle, pool, any);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    EXPECT_TRUE(capture.Entries().empty());
    // A record without wave lists leaves the draw nothing to pick from.
    EXPECT_THROW(BattleFactory::GetWaveIndices(Config::BattleRecord{5, {}}, any), platform::Exception);
}

TEST_F(BattleFactoryTest, CombatDataScalesTheChaptersEnemiesAndDrawsNothing) {
    const uint32_t drawing = State(RandomType::DrawingCard);
    const Gameplay::StageEvents::Data elite(StageEventType::EliteBattle, {5, 6}, false);
    const auto combat = CombatStateDataFactory::FromGameplayModeData(data, &elite);
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(combat->waves, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(combat->battleDifficulty, BattleDifficulty::Elite);
    // 1.5 x 1.1^4 x 1.3
    EXPECT_EQ(std::bit_cast<uint32_t>(combat->enemyStatMultipliers.at(StatType::Attack)), 0x4036B83Eu);
    EXPECT_EQ(State(RandomType::DrawingCard), drawing);

    // A battle type with no registered battle logic fights at Normal.
    const Gameplay::StageEvents::Data normal(StageEventType::NormalBattle, {1}, false);
    EXPECT_EQ(CombatStateDataFactory::FromGameplayModeData(data, &normal)->battleDifficulty,
              BattleDifficulty::Normal);
}

TEST_F(BattleFactoryTest, CombatDataNeedsACurrentEventAndAChapter) {
    try {
        CombatStateDataFactory::FromGameplayModeData(data, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
    }
    const Gameplay::StageEvents::Data boss(StageEventType::BossBattle, {1}, false);
    // No chapter has this id. The failed lookup is logged and thrown, unlike the missing battle id
    // above.
    data.chapterId = 7;
    platform::ConsoleCapture capture;
    try {
        CombatStateDataFactory::FromGameplayModeData(data, &boss);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    ASSERT_EQ(capture.Texts(platform::ConsoleLevel::Error).size(), 1u);
    // rfind with position 0 tests whether the text starts with the prefix; the rest of the message
    // is left open.
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error)[0].rfind("Key 7 not found in ", 0), 0u);
}

class CategoryWeightTest : public Testing::FactoryFixture {
protected:
    void SetClassCategories(Categories categories) {
        Config::ClassRecord hero;
        hero.id = 1;
        hero.itemCategories = categories;
        // Replaces the class table by one with a single hero, id 1, the class the weights are
        // asked for, and installs the set again.
        set->Class.Config = Testing::TableOf<Config::ClassConfig>(std::vector{hero});
        Config::Loader::Install(set);
    }
    void Hold(int32_t itemId) {
        ASSERT_FALSE(data.player->Inventory()
                         .AddItem(std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item),
                                                               Id(itemId), data.player->guid, 0))
                         .IsErr());
    }
};

TEST_F(CategoryWeightTest, WeightsFollowTheShareOfTheInventoryAndNeverGoNegativeOrUndefined) {
    // Here a is the number of unlocked categories and b is 0.7 * a.
    SetClassCategories(Categories::Strength);  // a = 1, b = 0.7
    auto weights = CategoryWeightGenerator::GenerateRewardItemCategoryWeights(1, data.player->Inventory());
    ASSERT_EQ(weights.size(), 14u);
    EXPECT_EQ(weights.begin()->first, Categories::Strength);
    EXPECT_EQ(weights.rbegin()->first, Categories::Talent);
    for (const auto& [category, weight] : weights) EXPECT_FLOAT_EQ(weight, 0.7f);  // empty: no share, no NaN

    Hold(1001);  // Strength
    Hold(1006);  // Strength and Archer
    weights = CategoryWeightGenerator::GenerateRewardItemCategoryWeights(1, data.player->Inventory());
    // Both items are Strength, a share of 2 / 2, so the weight is 1.0. One of two is Archer, which
    // gives 0.85. An item with two categories counts for both.
    EXPECT_FLOAT_EQ(weights.at(Categories::Strength), 0.7f + 0.3f * 2.0f / 2.0f);
    EXPECT_FLOAT_EQ(weights.at(Categories::Archer), 0.7f + 0.3f * 1.0f / 2.0f);
    EXPECT_FLOAT_EQ(weights.at(Categories::Hoplite), 0.7f);

    SetClassCategories(Categories::Strength | Categories::Archer | Categories::Starter);  // a = 3, b = 2.1
    EXPECT_EQ(CategoryWeightGenerator::GetTotalUnlockedCategory(1), 3);
    weights = CategoryWeightGenerator::GenerateRewardItemCategoryWeights(1, data.player->Inventory());
    // The values fit b + (1 - a * b) * share: 1 - 3 * 2.1 = -5.3, and with a share of 1 the sum is
    // -3.2, which is raised to 0. Hoplite has no share and keeps b.
    EXPECT_EQ(weights.at(Categories::Strength), 0.0f);  // 2.1 - 5.3 is below zero
    EXPECT_FLOAT_EQ(weights.at(Categories::Hoplite), 2.1f);
}

}  // namespace
}  // namespace Game::Factories
