/*
 * Plays complete battles through the headless runner with the real player turn and scripted item
 * usages, then checks how each one ended and which events it raised. SetUp replaces the enemy
 * tables and removes the fixture's own battle, NewBattle builds a battle from waves and a deck,
 * and PlayBattle runs it on a fresh runner. The tests change damage to set the length of a fight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/headless/headless_battle.h"
#include "combat/testing/player_turn_fixture.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "run/find_target.h"
#include "run/operations/item_operations.h"

namespace Game::Combat {
namespace {

using Headless::BattleEnd;
using Headless::BattleRecord;
using Headless::HeadlessBattle;
using Headless::PlayerTurn;
using Quendar::RandomGenerators::WeightElement;

// Whole battles with the real player turn: the drop fills the pool from the deck, each grab takes
// the first two pool items, and the items' stand-in usages hit every living enemy (1001 for
// `damage`) or the hero (1002 kills him).
class PlayerTurnBattleTest : public Testing::PlayerTurnFixture {
protected:
    void SetUp() override {
        PlayerTurnFixture::SetUp();
        // Pool 9 weighs enemy 11 three to one over enemy 10, while pools 7 and 8 hold one enemy
        // each, so only wave 1's pools leave anything to the draw.
        Testing::InstallEnemyTables({{1, FormationType::OneFrontTwoBack, {7, 9, -1}},
                                     {2, FormationType::TwoFrontOneBack, {8, -1, 7}}},
                                    {{7, {WeightElement<Id>(Id(10), 1)}},
                                     {8, {WeightElement<Id>(Id(11), 1)}},
                                     {9, {WeightElement<Id>(Id(10), 1), WeightElement<Id>(Id(11), 3)}}});
        SetClaws({1});
        // The slots must be emptied first, since the reset below drops the pointer they are
        // reached through.
        for (auto& slot : data.combatData->enemyFormation.entities) slot = nullptr;
        data.combatData.reset();
        data.randomState = RandomState::WithSeed(11);
        SetStat(*data.player, StatType::ItemDropInPoolEachTurnQuantity, 3);
        SetStat(*data.player, StatType::ItemInPoolCapacity, 10);
        // Captures this so that damage is read at each use: a test can change it after SetUp and
        // the next item hits with the new value.
        turn.actions["item_1001"] = [this](BaseGameplayModeData& d, EventContext&) {
            for (const auto& enemy :
                 FindTarget::FindAliveTarget(d, EntityType::Enemy, -1, TargetType::AllAllies)) {
                const float health = enemy->StatManager().GetStatValue(StatType::CurrentHealth);
                SetStat(*enemy, StatType::CurrentHealth, health - damage);
            }
        };
        turn.actions["item_1002"] = [](BaseGameplayModeData& d, EventContext&) { Kill(*d.player); };
    }

    std::shared_ptr<CombatStateData> NewBattle(std::vector<int32_t> waves, std::vector<int32_t> deck) const {
        ItemList items;
        for (int32_t id : deck)
            items.push_back(
                Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(Id(id), 0, data.player->guid));
        return std::make_shared<CombatStateData>(std::move(waves),
                                                 std::map<StatType, float>{{StatType::MaxHealth, 1}},
                                                 platform::RandomStream(3), items, BattleDifficulty::Normal);
    }
    BattleRecord PlayBattle(std::shared_ptr<CombatStateData> battle,
                            std::shared_ptr<ICombatController> controller = nullptr) {
        HeadlessBattle headless(data, PlayerTurn::Real);
        headless.Scene().scriptedMachine->picksFromPool = 2;
        headless.Scene().scriptedMachine->isQueueable = [](const ItemEntity& item) {
            return Gameplay::Operations::ItemOperations::IsQueueableItem(&item);
        };
        // The last argument of 4000 bounds the run, so a battle that never finishes cannot hang
        // the test.
        return headless.Play(std::move(battle), std::move(controller), 4000);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(turn.events.begin(), turn.events.end(), entry));
    }

    float damage = 100;
};

TEST_F(PlayerTurnBattleTest, TwoWavesWonWithinOneTurnEachAndOverSeveralTurns) {
    struct Case {
        const char* name;
        float damage;
        int turns;  // the player's turns (one claw refill each)
    };
    // At 100 damage each wave falls in its own turn, two in all; at 10 the same deck needs three.
    for (const Case c : {Case{"each wave in one turn", 100, 2}, Case{"over turns", 10, 3}}) {
        SCOPED_TRACE(c.name);
        turn.events.clear();
        turn.usages.clear();
        damage = c.damage;
        SetHealth(*data.player, 100, 100);
        auto controller = std::make_shared<Testing::RecordingController>();
        auto battle = NewBattle({1, 2}, {1001, 1001, 1001, 1001, 1001, 1001});
        const auto record = PlayBattle(battle, controller);
        ASSERT_EQ(record.end, BattleEnd::Rewarding) << record.activeChain;
        ASSERT_TRUE(battle->battleResult);
        EXPECT_EQ(battle->battleResult->outcome, BattleResultOutcome::Win);
        // waveIndex counts from 0, so 1 is the second and last wave.
        EXPECT_EQ(battle->waveIndex, 1);
        EXPECT_EQ(controller->calls, (std::vector<bool>{true}));
        EXPECT_EQ(Count("EnqueuingToken@enqueue-tokens"), c.turns);
        // The item that clears a wave raises no ItemUsed.
        EXPECT_EQ(Count("UsingItem@trigger-items") - Count("ItemUsed@using-item"), 2);
        EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    }
}

TEST_F(PlayerTurnBattleTest, TheHeroKilledByAnItemLosesTheBattle) {
    auto controller = std::make_shared<Testing::RecordingController>();
    auto battle = NewBattle({1}, {1002, 1002, 1002});
    const auto record = PlayBattle(battle, controller);
    EXPECT_EQ(record.end, BattleEnd::RunLost) << record.activeChain;
    ASSERT_TRUE(battle->battleResult);
    EXPECT_EQ(battle->battleResult->outcome, BattleResultOutcome::Lose);
    EXPECT_EQ(controller->calls, (std::vector<bool>{false}));
    // Two items are grabbed, but the first kills the hero, so the second is not used and neither
    // the after-use nor the grab-ended event follows.
    EXPECT_EQ(Count("UsingItem@trigger-items"), 1);
    EXPECT_EQ(Count("ItemUsed@using-item"), 0);
    EXPECT_EQ(Count("GrabEnded@prepare-grabber"), 0);
}

TEST_F(PlayerTurnBattleTest, OneSeedPlaysTheSameBattleTwice) {
    damage = 10;
    std::vector<BattleRecord> records;
    std::vector<std::vector<std::string>> events;
    std::vector<uint32_t> monsterStates;
    for (int run = 0; run < 2; ++run) {
        // The first battle moves on the random state and can cost the hero health, so both are put
        // back before each run.
        data.randomState = RandomState::WithSeed(11);
        SetHealth(*data.player, 100, 100);
        turn.events.clear();
        // The deck mixes in the item that kills the hero, so the outcome depends on the draw
        // order; the test compares the runs and does not fix the ending.
        records.push_back(PlayBattle(NewBattle({1, 2}, {1001, 1002, 1001, 1001})));
        events.push_back(turn.events);
        // The stream's final state also catches an extra or missing draw that left no mark in the
        // clips or events.
        monsterStates.push_back(data.randomState.Get(RandomType::Monster).value.state);
    }
    // Two runs cut off by the limit could still match each other, so the test also checks that the
    // battle really ended.
    EXPECT_NE(records[0].end, BattleEnd::OutOfFrames);
    EXPECT_EQ(records[0].end, records[1].end);
    EXPECT_EQ(records[0].clips, records[1].clips);
    EXPECT_EQ(records[0].events, records[1].events);
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(monsterStates[0], monsterStates[1]);
}

}  // namespace
}  // namespace Game::Combat
