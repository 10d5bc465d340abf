/*
 * Checks how enemies join and leave the board, and the scale factors applied to their stats. Each
 * battle test starts its own battle, fills slots directly where it needs them taken, runs the
 * operation and compares the formation, the stats and the clips in the scope. Failure tests also
 * compare the id counter before and after, because a refused summon must not use up an id.
 */
#include "run/operations/summon_operations.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "config/types/enemy_stat_scale_factor.h"
#include "run/operations/enemy_operations.h"
#include "run/operations/testing/rules_ii_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

class SummonOperationsTest : public Testing::RulesFixture {
protected:
    // Puts an enemy on the board without the summon operations, so the scope holds no clip from
    // the preparation. It does take an id, which matters to tests that compare the counter.
    std::shared_ptr<EnemyEntity> Occupy(CombatStateData& battle, int32_t slot) {
        auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
        enemy->index = slot;
        battle.enemyFormation.Set(slot, enemy);
        return enemy;
    }
};

TEST(EnemyStatScaleFactorTest, ScalesBitForBit) {
    // The parts multiply: 1.2 times 1.1 cubed (1.331) times 1.5 for Elite is about 2.3958. The
    // bits are compared because a decimal check could hide a change in rounding.
    const EnemyStatScaleFactor elite(1.2f, {{StatType::Attack, 1.1f}}, {1, 1.5f, 2});
    EXPECT_EQ(std::bit_cast<uint32_t>(elite.GetScale(3, BattleDifficulty::Elite).at(StatType::Attack)),
              0x401954CAu);  // 2.3958001136779785
    // The power is taken in double and narrowed once; repeated float products drift.
    const EnemyStatScaleFactor plain(1, {{StatType::Attack, 1.1f}}, {1, 1, 1});
    const float scaled = plain.GetScale(5, BattleDifficulty::Normal).at(StatType::Attack);
    EXPECT_EQ(scaled, 1.610510230064392f);
    // The neighbouring value differs only from the seventh decimal on, so this pair of checks
    // tells the two ways of computing 1.1 to the fifth apart.
    EXPECT_NE(scaled, 1.6105101108551025f);
    // The default factor must stay neutral for early and late stages alike, with its four stats
    // present in each result.
    for (int stage : {0, 1, 7, 40})
        for (BattleDifficulty difficulty :
             {BattleDifficulty::Normal, BattleDifficulty::Elite, BattleDifficulty::Boss}) {
            const auto scale = EnemyStatScaleFactor::Default().GetScale(stage, difficulty);
            ASSERT_EQ(scale.size(), 4u);
            for (const auto& [stat, value] : scale) EXPECT_EQ(value, 1.0f) << stage;
        }
}

TEST_F(SummonOperationsTest, PositionsFollowTheWaveSlotsOfTheFormationType) {
    struct Case {
        FormationType type;
        std::vector<int32_t> occupied;
        int32_t slot;         // -1: an error
        const char* message;  // the error's text
    };
    // A value that the switch in GetValidPosition has no case for.
    const auto bad = static_cast<FormationType>(0);
    // In the second case slot 0 is taken but is no wave slot, so 3 is the lowest free one of 1, 3,
    // 5. The last case has a full board, which is reported before the bad type is looked at.
    for (const Case& c : {Case{FormationType::OneFrontTwoBack, {}, 1, ""},
                          Case{FormationType::OneFrontTwoBack, {1, 5, 0}, 3, ""},
                          Case{FormationType::OneFrontTwoBack, {1, 3, 5}, -1, "No empty slot"},
                          Case{FormationType::TwoFrontOneBack, {}, 0, ""},
                          Case{FormationType::TwoFrontOneBack, {0, 1}, 2, ""},
                          Case{FormationType::TwoFrontOneBack, {0, 2, 4, 1}, -1, "No empty slot"},
                          Case{bad, {0, 1, 2, 3, 4, 5}, -1, "Board is full"}}) {
        CombatStateData& battle = StartBattle();
        battle.enemyFormation.formationType = c.type;
        for (int32_t slot : c.occupied) Occupy(battle, slot);
        const auto position = SummonOperations::GetValidPosition(*run);
        // Starts at a value that is neither a slot nor -1, so the checks below prove that the call
        // wrote it.
        int32_t found = 7;
        const bool free = SummonOperations::FindNonOccupiedSlot(*run, found);
        if (c.slot >= 0) {
            ASSERT_FALSE(position.IsErr()) << *position.Message;
            EXPECT_EQ(position.Value, c.slot);
            EXPECT_TRUE(free);
            EXPECT_EQ(found, c.slot);
        } else {
            ASSERT_TRUE(position.IsErr());
            EXPECT_EQ(*position.Message, c.message);
            EXPECT_FALSE(free);
            EXPECT_EQ(found, -1);
        }
    }
    // The same bad type on an empty board gets past the full-board test and throws.
    StartBattle().enemyFormation.formationType = bad;
    EXPECT_THROW(SummonOperations::GetValidPosition(*run), platform::Exception);
}

TEST_F(SummonOperationsTest, ASummonedEnemyHasScaledStatsEveryStatTypeAndFullHealth) {
    CombatStateData& battle = StartBattle({{StatType::MaxHealth, 1.5f}, {StatType::Attack, 2}});
    // An extra modifier that belongs to the run and not to the battle; it should arrive on top of
    // the scaled value.
    run->enemyAdditionalStats->TryAddStatModifier(
        StatType::Attack, StatModifier(3, StatModifierType::BaseAdditive, LifeTimeType::None, "curse"));
    std::shared_ptr<EnemyEntity> enemy;
    ASSERT_TRUE(SummonOperations::TryExecute(*run, Id(10), 4, PlayerContext(), enemy));
    ASSERT_TRUE(enemy);
    EXPECT_EQ(GuidProvider::ToEntityType(enemy->guid), EntityType::Enemy);
    StatManager& stats = enemy->StatManager();
    // The record's 100 times 1.5. Current health must match it, which shows that it was set from
    // the finished maximum.
    EXPECT_EQ(stats.GetStatValue(StatType::MaxHealth), 150);
    EXPECT_EQ(stats.GetStatValue(StatType::CurrentHealth), 150);
    // The record's 5 times 2, plus the run's 3.
    EXPECT_EQ(stats.GetStatValue(StatType::Attack), 13);
    EXPECT_EQ(stats.GetStatValue(StatType::AdditionalDamageTakenPercentage), 1);
    // One entry for each stat type, including those the record does not list, such as Defense at
    // 0.
    EXPECT_EQ(stats.Stats().size(), 30u);
    EXPECT_EQ(stats.GetStatValue(StatType::Defense), 0);
    EXPECT_EQ(enemy->index, 4);
    EXPECT_EQ(battle.enemyFormation[4], enemy);
    // Only bit 4 is set, so the mask agrees with the slot asked for.
    EXPECT_EQ(battle.enemyFormation.mask, 1u << 4);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateSummonEnemyEntity"}));
}

TEST_F(SummonOperationsTest, AStatWithoutAMultiplierIsKeptAndNamed) {
    platform::ConsoleCapture console;
    // Only MaxHealth gets a multiplier here, so the record's Block is left without one.
    StartBattle({{StatType::MaxHealth, 1.5f}});
    std::shared_ptr<EnemyEntity> enemy;
    ASSERT_TRUE(SummonOperations::TryExecute(*run, Id(12), 0, PlayerContext(), enemy));
    // Block keeps its 4 while MaxHealth is scaled from 10 to 15: a missing multiplier affects its
    // own stat alone.
    EXPECT_EQ(enemy->StatManager().GetStatValue(StatType::Block), 4);
    EXPECT_EQ(enemy->StatManager().GetStatValue(StatType::MaxHealth), 15);
    const auto warnings = console.Texts(platform::ConsoleLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Enemy 12"), std::string::npos);
    EXPECT_NE(warnings[0].find("Block"), std::string::npos);
}

TEST_F(SummonOperationsTest, TheFirstFreeFormShowsTheStatsOrAnswersFalse) {
    CombatStateData& battle = StartBattle({{StatType::MaxHealth, 1}});
    Occupy(battle, 1);
    std::shared_ptr<EnemyEntity> enemy;
    ASSERT_TRUE(SummonOperations::TryExecute(*run, Id(10), PlayerContext(), enemy));
    // Slot 1 is taken, so the next of 1, 3, 5 is used.
    EXPECT_EQ(enemy->index, 3);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateSummonEnemyEntity", "+CreateShowUIOnEnemy"}));
    EXPECT_EQ(factory->Calls()[1].arguments, (std::vector<std::string>{"Stat"}));

    // Now 1, 3 and 5 are all taken, although the other three slots are still free.
    Occupy(battle, 5);
    // Read after Occupy, which takes an id itself; read earlier, the comparison below would fail.
    const int32_t guid = GuidProvider::CurrentGuid();
    EXPECT_FALSE(SummonOperations::TryExecute(*run, Id(10), PlayerContext(), enemy));
    // The pointer still held the enemy of the first summon, so the failed call must have cleared
    // it.
    EXPECT_FALSE(enemy);
    EXPECT_EQ(GuidProvider::CurrentGuid(), guid);
    EXPECT_EQ(ScopeClips().size(), 2u);
}

TEST_F(SummonOperationsTest, BadSummonsFailBeforeAnIdIsTaken) {
    platform::ConsoleCapture console;
    std::shared_ptr<EnemyEntity> enemy;
    // No battle has been started yet, and both forms must refuse that.
    EXPECT_THROW(SummonOperations::TryExecute(*run, Id(10), 0, PlayerContext(), enemy), platform::Exception);
    EXPECT_THROW(SummonOperations::TryExecute(*run, Id(10), PlayerContext(), enemy), platform::Exception);
    CombatStateData& battle = StartBattle();
    const int32_t guid = GuidProvider::CurrentGuid();
    // A try block instead of EXPECT_THROW, because the kind of the exception is checked too.
    try {
        SummonOperations::TryExecute(*run, Id(99), 0, PlayerContext(), enemy);
        ADD_FAILURE() << "no failure";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Error, "Key 99 not found in Game.Config.EnemyConfig"));
    // Slots run from 0 to 5, so 6 is the first index off the board.
    EXPECT_THROW(SummonOperations::TryExecute(*run, Id(10), 6, PlayerContext(), enemy), platform::Exception);
    EXPECT_EQ(GuidProvider::CurrentGuid(), guid);
    // No failed call may have placed an enemy or added a clip.
    EXPECT_EQ(battle.enemyFormation.mask, 0);
    EXPECT_TRUE(ScopeClips().empty());
}

TEST_F(SummonOperationsTest, LeavingClearsOnlyItsOwnSlotAndIsNoDeath) {
    CombatStateData& battle = StartBattle();
    // The enemy is kept in a variable because the second leave below uses it again after its slot
    // is empty.
    auto leaving = Occupy(battle, 2);
    EnemyOperations::Leave(*run, EventContext(EventType::None, run->player, leaving));
    EXPECT_FALSE(battle.enemyFormation[2]);
    EXPECT_EQ(battle.enemyFormation.mask, 0);
    // Leaving must not enter the enemy in either list of the dead, the battle's or the scope's.
    EXPECT_TRUE(battle.deadEntities.empty());
    EXPECT_TRUE(run->triggerScope->current().deadEntitiesInScope.empty());

    // Its slot has been taken since: the newcomer stays, the leave still shows.
    auto newcomer = Occupy(battle, 2);
    // The leaving enemy still carries index 2, so clearing by index alone would remove the
    // newcomer.
    EnemyOperations::Leave(*run, EventContext(EventType::None, run->player, leaving));
    EXPECT_EQ(battle.enemyFormation[2], newcomer);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateEnemyLeave", "+CreateEnemyLeave"}));
    EXPECT_EQ(factory->Calls()[1].arguments, (std::vector<std::string>{leaving->guid.ToString()}));
}

}  // namespace
}  // namespace Game::Gameplay::Operations
