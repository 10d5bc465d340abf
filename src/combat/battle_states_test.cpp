/*
 * Checks the battle states one at a time: starting a round, spawning a wave, preparing a battle,
 * and entering or leaving it. A test arranges the shared run model, enters a state under a small
 * root machine, and reads back the model together with the stubs that were reached. The stubs
 * write their names to a common log, which shows the trigger a state sent. Wave index, turn count
 * and board contents together decide whether a round spawns, continues or ends the battle, so
 * tests set them before entering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/combat_state.h"
#include "combat/new_round_state.h"
#include "combat/spawn_wave_state.h"
#include "combat/testing/combat_fixture.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "random/random_from_weight_extensions.h"
#include "run/combat_model/triggers.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;
using Quendar::RandomGenerators::WeightElement;

class BattleStatesTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto waves = std::make_shared<Config::EnemyWaveConfig>();
        // The records cover a full wave, a short one naming pool 99, which has no record, and one
        // with -1 in the middle. Positions map to slots 1, 3, 5 for one front and two back, while
        // two front and one back starts at slot 0 and ends at slot 4.
        EXPECT_FALSE(waves
                         ->SetRecords({{1, FormationType::OneFrontTwoBack, {7, 8, 9}},
                                       {2, FormationType::TwoFrontOneBack, {7, 99}},
                                       {3, FormationType::TwoFrontOneBack, {8, -1, 7}}})
                         .IsErr());
        auto pools = std::make_shared<Config::EnemyPoolConfig>();
        EXPECT_FALSE(pools
                         ->SetRecords({{7, {WeightElement<Id>(Id(10), 1)}},
                                       {8, {WeightElement<Id>(Id(11), 1)}},
                                       {9, {WeightElement<Id>(Id(10), 1), WeightElement<Id>(Id(11), 3)}},
                                       {6, {}}})
                         .IsErr());
        set->EnemyWaveConfig = waves;
        set->EnemyPoolConfig = pools;
        Config::Loader::Install(set);
    }

    // Enters `state` under a root that takes its ShowIntent and Lose sends; answers the stubs
    // entered after it.
    std::vector<std::string> EnterUnderRoot(std::shared_ptr<Machine> state) {
        // The state under test is built without a parent and joins the root here. Win has no edge
        // on this root, so a test that expects it has to build its own.
        auto root = std::make_shared<Machine>();
        auto show = std::make_shared<Testing::StubState<1>>(root.get(), "ShowIntent", log);
        auto lose = std::make_shared<Testing::StubState<2>>(root.get(), "Lose", log);
        root->AddSubState(state).AddSubState(show).AddSubState(lose);
        root->AddTransition(*state, *show, Triggers::Combats::Enemy::ShowIntent)
            .AddTransition(*state, *lose, Triggers::Combats::Lose);
        // Clearing the log first limits the answer to this entry, which matters to tests that
        // enter several times.
        log->entered.clear();
        Finish(root->EnterAsync(nullptr, {}));
        Step(2);
        // The stubs were given a raw pointer to the root, so the fixture holds on to it until the
        // test is over.
        roots.push_back(root);
        return log->entered;
    }
    std::shared_ptr<Machine> NewRound() {
        auto round = std::make_shared<NewRoundState>(nullptr, data, world());
        // The round gets a real spawn state below it, so a cleared board is handled within the
        // same entry.
        round->AddSubState(std::make_shared<SpawnWaveState>(nullptr, data, world()));
        return round;
    }
    std::vector<int32_t> SlotConfigIds() const {
        std::vector<int32_t> out;
        for (const auto& enemy : data.combatData->enemyFormation.entities)
            out.push_back(enemy ? enemy->configId.MainId() : -1);
        return out;
    }
    static int32_t Stacks(const Entity& entity, int32_t id) {
        return entity.PassiveManager().GetPassiveStack(id);
    }

    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
    std::vector<std::shared_ptr<Machine>> roots;
};

TEST_F(BattleStatesTest, VulnerableStacksPileUpFromRoundFiveAndSuddenDeathComesOnceAtTwelve) {
    // Two living enemies keep the round from spawning a wave, so stacks can build up on the same
    // entities. The dead one must gain nothing.
    Kill(*enemies[2]);
    data.combatData->deadEntities.push_back(enemies[2]);
    data.combatData->waveIndex = 0;
    int32_t expected = 0;
    for (int32_t counter = 0; counter <= 14; ++counter) {
        SCOPED_TRACE(counter);
        EXPECT_EQ(EnterUnderRoot(NewRound()), (std::vector<std::string>{"ShowIntent"}));
        // The count goes up by one per round and is 0 after the first entry, so it starts from -1.
        ASSERT_EQ(data.combatData->playerTurnCount, counter);
        // This is a running total: by round 12 it is 1+1+2+2+3+3+4+4 = 20, and by round 14 it is
        // 30.
        expected += NewRoundState::VulnerableStacks(counter);
        EXPECT_EQ(Stacks(*data.player, 306), expected);
        EXPECT_EQ(Stacks(*enemies[0], 306), expected);
        EXPECT_EQ(Stacks(*enemies[1], 306), expected);
        EXPECT_EQ(Stacks(*enemies[2], 306), 0);
        // Passive 304 arrives at round 12 and must stay at one stack in rounds 13 and 14.
        EXPECT_EQ(Stacks(*data.player, 304), counter >= 12 ? 1 : 0);
    }
    // The loop above takes its expectation from VulnerableStacks itself, so these literal values
    // are what pins the formula. From round 5 on, it equals (counter - 3) / 2 in whole numbers.
    const std::vector<int32_t> perRound = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int32_t counter = 0; counter <= 14; ++counter)
        EXPECT_EQ(NewRoundState::VulnerableStacks(counter), perRound[static_cast<size_t>(counter)]);
}

TEST_F(BattleStatesTest, ADeadHeroStillGetsSuddenDeath) {
    // The entry raises 11 to 12, the round that brings both passives: 4 stacks of 306 for the
    // living and one of 304 for the hero, dead or not.
    data.combatData->playerTurnCount = 11;
    Kill(*data.player);
    EnterUnderRoot(NewRound());
    EXPECT_EQ(Stacks(*data.player, 306), 0);
    EXPECT_EQ(Stacks(*data.player, 304), 1);
    EXPECT_EQ(Stacks(*enemies[0], 306), 4);
}

TEST_F(BattleStatesTest, ALoseResultSendsOnlyLoseAndLeavesTheRoundAlone) {
    data.combatData->playerTurnCount = 6;
    data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, 2);
    // With no enemy alive a normal round would try to spawn, so the unchanged wave index and turn
    // count show that the result is looked at first.
    for (const auto& enemy : enemies) Kill(*enemy);
    EXPECT_EQ(EnterUnderRoot(NewRound()), (std::vector<std::string>{"Lose"}));
    EXPECT_EQ(data.combatData->playerTurnCount, 6);
    EXPECT_EQ(data.combatData->waveIndex, -1);
    EXPECT_EQ(Stacks(*data.player, 306), 0);
    EXPECT_TRUE(scene->clipHandler->PlayedTypes().empty());
}

TEST_F(BattleStatesTest, SpawningFillsTheFormationsSlotsFromTheirPools) {
    struct Case {
        const char* name;
        int32_t wave;
        std::vector<int32_t> slots;
        uint8_t mask;
    };
    const std::vector<Case> cases = {
        // Pool 9 draws at the stream's own state, so its slot is only known to hold 10 or 11.
        {"one front, two back", 1, {-1, 10, -1, 11, -1, 0}, 0b101010},
        {"two front, one back, a missing pool and position", 2, {10, -1, -1, -1, -1, -1}, 0b000001},
        {"an empty position", 3, {11, -1, -1, -1, 10, -1}, 0b010001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Spawning needs a board without living enemies. Killed enemies stay in their slots, so a
        // case also shows that leftovers from the previous one are cleared.
        for (const auto& enemy : data.combatData->enemyFormation.entities)
            if (enemy) Kill(*enemy);
        data.combatData->waves = {c.wave};
        data.combatData->waveIndex = -1;
        data.combatData->playerTurnCount = 7;
        EnterUnderRoot(std::make_shared<SpawnWaveState>(nullptr, data, world()));
        auto slots = SlotConfigIds();
        if (c.wave == 1) {
            EXPECT_TRUE(slots[5] == 10 || slots[5] == 11);
            // The drawn id is checked above, then replaced by the 0 that the expected list holds
            // for this slot.
            slots[5] = 0;
        }
        EXPECT_EQ(slots, c.slots);
        // Bit n of the mask stands for slot n: slots 1, 3 and 5 give 0b101010, and slots 0 and 4
        // give 0b010001.
        EXPECT_EQ(data.combatData->enemyFormation.mask, c.mask);
        EXPECT_EQ(data.combatData->waveIndex, 0);
        EXPECT_EQ(data.combatData->playerTurnCount, 0);
    }
}

TEST_F(BattleStatesTest, APickDrawsTwoStepsOfTheMonsterStream) {
    struct Case {
        uint32_t state;
        int32_t picked;
    };
    // Enemy 10 has 1 of the total weight 4, and 0x40000000 is a quarter of the 32-bit range. The
    // two states therefore sit on either side of the border between the picks.
    for (const Case c : {Case{0x3FFFFFFF, 10}, Case{0x40000000, 11}}) {
        SCOPED_TRACE(c.state);
        for (const auto& enemy : data.combatData->enemyFormation.entities)
            if (enemy) Kill(*enemy);
        data.combatData->waves = {4};
        data.combatData->waveIndex = -1;
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto waves = std::make_shared<Config::EnemyWaveConfig>();
        // A single filled position means a single pick, so the stream's movement can be put down
        // to that pick alone.
        EXPECT_FALSE(waves->SetRecords({{4, FormationType::OneFrontTwoBack, {9, -1, -1}}}).IsErr());
        set->EnemyWaveConfig = waves;
        Config::Loader::Install(set);
        // This is a reference into the run's random state, so it shows the advanced stream after
        // spawning. The separate copy below is stepped by hand for comparison.
        auto& monster = data.randomState.Get(RandomType::Monster).value;
        monster = platform::RandomStream(c.state);
        platform::RandomStream twoSteps(c.state);
        twoSteps.NextState();
        twoSteps.NextState();
        EnterUnderRoot(std::make_shared<SpawnWaveState>(nullptr, data, world()));
        EXPECT_EQ(SlotConfigIds()[1], c.picked);
        EXPECT_EQ(monster.state, twoSteps.state);
    }
}

TEST_F(BattleStatesTest, ABoardWithALivingEnemySpawnsNothing) {
    Kill(*enemies[0]);
    data.combatData->waveIndex = 0;
    data.combatData->playerTurnCount = 3;
    EnterUnderRoot(std::make_shared<SpawnWaveState>(nullptr, data, world()));
    EXPECT_EQ(data.combatData->waveIndex, 0);
    EXPECT_EQ(data.combatData->playerTurnCount, 3);
    // The dead enemy still occupies its slot, since the board is replaced only when a wave spawns.
    EXPECT_EQ(data.combatData->enemyFormation.entities[0], enemies[0]);
}

TEST_F(BattleStatesTest, AnEmptyBoardAfterTheLastWaveIsWonAtTheNextRound) {
    for (const auto& enemy : enemies) Kill(*enemy);
    data.combatData->waveIndex = 0;  // waves {1}: no wave after it
    data.combatData->playerTurnCount = 2;
    // This root has a Win edge, which the shared helper lacks. The ShowIntent edge is there too,
    // so a round that wrongly carried on would be logged under that name.
    auto root = std::make_shared<Machine>();
    auto round = NewRound();
    auto show = std::make_shared<Testing::StubState<1>>(root.get(), "ShowIntent", log);
    auto win = std::make_shared<Testing::StubState<3>>(root.get(), "Win", log);
    root->AddSubState(round).AddSubState(show).AddSubState(win);
    root->AddTransition(*round, *show, Triggers::Combats::Enemy::ShowIntent)
        .AddTransition(*round, *win, Triggers::Combats::Win);
    Finish(root->EnterAsync(nullptr, {}));
    Step(2);
    EXPECT_EQ(log->entered, (std::vector<std::string>{"Win"}));
    EXPECT_EQ(data.combatData->waveIndex, 0);
    // The round still counts, going from 2 to 3, and no spawn follows to reset it to 0.
    EXPECT_EQ(data.combatData->playerTurnCount, 3);
    ASSERT_TRUE(data.combatData->battleResult);
    EXPECT_EQ(data.combatData->battleResult->outcome, BattleResultOutcome::Win);
}

TEST_F(BattleStatesTest, AWaveWithoutARecordEmptiesTheBoardAndMovesOn) {
    for (const auto& enemy : enemies) Kill(*enemy);
    // The index moves from 0 to 1 and stops there: wave 404 is used up as an empty wave, and the
    // valid one after it is left for a later spawn.
    data.combatData->waves = {1, 404, 1};
    data.combatData->waveIndex = 0;
    EnterUnderRoot(std::make_shared<SpawnWaveState>(nullptr, data, world()));
    EXPECT_EQ(data.combatData->waveIndex, 1);
    EXPECT_EQ(data.combatData->playerTurnCount, 0);
    EXPECT_EQ(SlotConfigIds(), (std::vector<int32_t>(6, -1)));
    EXPECT_EQ(data.combatData->enemyFormation.mask, 0);
}

TEST_F(BattleStatesTest, EnteringABattleResetsBlockAndTemporaryPassivesAndGivesInitialBuffs) {
    SetStat(*data.player, StatType::Block, 7);
    SetStat(*data.player, StatType::BlockGainOnStartTurn, 2);
    SetStat(*data.player, StatType::BlockRetainOnStartTurn, 1);
    ASSERT_TRUE(data.player->PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Buff, 201, 2, ""), data.player->guid));
    auto combat = std::make_shared<CombatState>(nullptr, data, world());
    // The stub stands in for the round, so entering stops there and the values below are those
    // left by the battle's own entry.
    combat->AddSubState(std::make_shared<Testing::StubState<1>>(nullptr, "NewRound", log));
    Finish(combat->EnterAsync(nullptr, {}));
    EXPECT_EQ(StatOf(*data.player, StatType::Block), 0);
    EXPECT_EQ(StatOf(*data.player, StatType::BlockGainOnStartTurn), 0);
    EXPECT_EQ(StatOf(*data.player, StatType::BlockRetainOnStartTurn), 0);
    EXPECT_EQ(Stacks(*data.player, 201), 0);
    EXPECT_EQ(log->entered, (std::vector<std::string>{"NewRound"}));
    // The scope id has to be back at 0 after entering and again after leaving, so a scope opened
    // on the way must be closed by then.
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(world().IsInCombat());
    Finish(combat->ExitAsync({}));
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    EXPECT_FALSE(world().IsInCombat());
}

TEST_F(BattleStatesTest, PreparingShowsTheBossWarningForEliteAndBossBattles) {
    struct Case {
        BattleDifficulty difficulty;
        std::vector<std::vector<std::string>> warnings;
    };
    const std::vector<Case> cases = {{BattleDifficulty::Normal, {}},
                                     {BattleDifficulty::Elite, {{"Boss"}}},
                                     {BattleDifficulty::Boss, {{"Boss"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.difficulty));
        // The recorder gathers calls across cases, so without clearing it the Boss case would also
        // see the Elite warning.
        recorder->Clear();
        data.combatData->battleDifficulty = c.difficulty;
        EnterUnderRoot(std::make_shared<PrepareCombatState>(nullptr, data, world()));
        std::vector<std::vector<std::string>> warnings;
        for (const auto& call : recorder->Calls())
            if (call.name == "CreateShowWarningEnemy") warnings.push_back(call.arguments);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(BattleStatesTest, EnemiesGetTheirInitialBuffsInBoardOrderAndAMissingRecordGetsNone) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    std::vector<Config::EnemyRecord> rows;
    // SetRecords receives the full list, so the existing rows are carried over and just the first
    // is changed.
    for (const auto& [id, record] : set->EnemyConfig->Records()) rows.push_back(record);
    rows[0].initialBuffIndices = {{201, 2}, {313, 1}};  // enemy 10: a buff and a debuff
    auto table = std::make_shared<Config::EnemyConfig>();
    EXPECT_FALSE(table->SetRecords(rows).IsErr());
    set->EnemyConfig = table;
    Config::Loader::Install(set);
    // The id is changed after the tables are installed, so the lookup on entering finds nothing
    // and this enemy must be passed over without stopping the one after it.
    enemies[1]->configId = Id(77);  // no record
    auto combat = std::make_shared<CombatState>(nullptr, data, world());
    combat->AddSubState(std::make_shared<Testing::StubState<1>>(nullptr, "NewRound", log));
    Finish(combat->EnterAsync(nullptr, {}));
    EXPECT_EQ(Stacks(*enemies[0], 201), 2);
    // The two entries are filed by their own kind: 313 has to open a debuff group and not join the
    // buffs.
    EXPECT_EQ(enemies[0]->PassiveManager().passiveByTypes.count(PassiveType::Debuff), 1u);
    EXPECT_EQ(Stacks(*enemies[0], 313), 1);
    EXPECT_EQ(Stacks(*enemies[1], 201), 0);
    EXPECT_EQ(Stacks(*enemies[2], 201), 2);
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
}

TEST_F(BattleStatesTest, TheCleanUpKeepsPermanentItemEffectsAndResetsCountersOfPerksWithoutRecord) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    std::vector<Config::PassiveRecord> effects;
    for (const auto& [id, record] : set->Passive.ItemEffectConfig->Records()) effects.push_back(record);
    // Effect 507 copies an existing record and differs in id, scope and logic, so its scope is
    // what should let it outlast the clean-up that removes 506.
    auto permanent = effects.front();
    permanent.id = 507;
    permanent.scope = UsageScope::Permanent;
    permanent.logic = "perk_1006";  // a logic of its own, so it is a passive of its own
    effects.push_back(permanent);
    auto table = std::make_shared<Config::PassiveConfig>();
    EXPECT_FALSE(table->SetRecords(effects).IsErr());
    set->Passive.ItemEffectConfig = table;
    Config::Loader::Install(set);
    for (int32_t id : {506, 507})
        ASSERT_TRUE(item1->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::ItemEffect, id, 1, ""), item1->guid));
    GivePassive(*data.player, "perk_1005", EventType::None);
    // This handle points to the perk held by the player, so the counter read after entering is the
    // live one. The perk itself must remain, with its count back at 0.
    auto perk = data.player->Passives().front();
    perk->triggeredTimes = 3;

    auto combat = std::make_shared<CombatState>(nullptr, data, world());
    combat->AddSubState(std::make_shared<Testing::StubState<1>>(nullptr, "NewRound", log));
    Finish(combat->EnterAsync(nullptr, {}));
    EXPECT_EQ(Stacks(*item1, 506), 0);
    EXPECT_EQ(Stacks(*item1, 507), 1);
    EXPECT_EQ(perk->triggeredTimes, 0);
    EXPECT_EQ(data.player->Passives().size(), 1u);
    std::shared_ptr<Entity> found;
    // The lookup answers false for an item at index 0, while an enemy is found by its slot.
    EXPECT_FALSE(combat->TryFindEntity(EntityType::Item, 0, found));
    EXPECT_TRUE(combat->TryFindEntity(EntityType::Enemy, 2, found));
    EXPECT_EQ(found, enemies[2]);
}

}  // namespace
}  // namespace Game::Combat
