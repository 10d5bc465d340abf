/*
 * Plays short battles from start to end through HeadlessBattle and checks how they end, what they
 * recorded and whether they repeat. The fixture supplies small enemy tables and a fixed seed, and
 * scripted player turns take the place of input. What decides a battle is therefore a grab hook,
 * an intent or a passive chosen by the test. Logics must be registered and scripts filled in
 * before the battle is played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/headless/headless_battle.h"
#include "combat/testing/combat_fixture.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "run/combat_model/triggers.h"
#include "run/find_target.h"

namespace Game::Combat::Headless {
namespace {

using Quendar::RandomGenerators::WeightElement;

// Takes the hero's health: an intent that wins the battle for the enemies.
class KillingIntent final : public IIntent {
public:
    // Matches the key under which LostToAnIntent registers this class.
    std::string Id() const override { return "101"; }
    void Execute(BaseGameplayModeData& data, EventContext&) override {
        data.player->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext::Empty});
    }
};

// Kills its holder when the holder's turn starts.
class PoisonLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) override {
        // Compares the event's source with the holder by address, so another entity's turn start
        // does not set it off. Each poisoned enemy dies at its own turn start.
        return context.EventType == EventType::StartingTurn && context.Source.get() == &owner;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) override {
        owner.StatManager().SetStat({StatType::CurrentHealth, 0, EventContext::Empty});
        return true;
    }
};

class HeadlessBattleTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Wave 1 draws from pools 7 and 9, wave 2 from pools 8 and 7. Pools 7 and 8 have a single
        // candidate each; only pool 9 offers a choice, with weights 1 and 3, so the seed can
        // affect the first wave.
        Testing::InstallEnemyTables({{1, FormationType::OneFrontTwoBack, {7, 9, -1}},
                                     {2, FormationType::TwoFrontOneBack, {8, -1, 7}}},
                                    {{7, {WeightElement<Id>(Id(10), 1)}},
                                     {8, {WeightElement<Id>(Id(11), 1)}},
                                     {9, {WeightElement<Id>(Id(10), 1), WeightElement<Id>(Id(11), 3)}}});
        // Empties the formation and drops the battle made by the base fixture, so that the one in
        // play is the one HeadlessBattle installs.
        for (auto& slot : data.combatData->enemyFormation.entities) slot = nullptr;
        data.combatData.reset();
        data.randomState = RandomState::WithSeed(11);
    }

    std::shared_ptr<CombatStateData> NewBattle(std::vector<int32_t> waves) const {
        // Each battle gets a new stream with the same seed, so two battles built from the same
        // waves start out equal.
        return std::make_shared<CombatStateData>(
            std::move(waves), std::map<StatType, float>{{StatType::MaxHealth, 1}}, platform::RandomStream(3),
            ItemList{}, BattleDifficulty::Elite);
    }

    // Player turns that go straight through; the grab kills every living enemy when asked to.
    static std::unordered_map<std::string, FakeStateScript> Turns(bool grabKills) {
        using C = Triggers::Combats;
        std::unordered_map<std::string, FakeStateScript> scripts;
        // Each trigger names the next step: dropping leads to StartTurn, then to the grab, to
        // EndTurn, and finally to the enemies' turn.
        scripts["DroppingItemState"].trigger = [](BaseGameplayModeData&) { return C::Player::StartTurn; };
        scripts["StartTurn"].trigger = [](BaseGameplayModeData&) { return C::Player::GrabbingItem; };
        // The flag is captured by value because the hook runs long after Turns has returned.
        scripts["GrabbingItemState"].hook = [grabKills](BaseGameplayModeData& data) {
            if (!grabKills) return;
            for (const auto& enemy :
                 FindTarget::FindAliveTarget(data, EntityType::Enemy, -1, TargetType::AllAllies))
                enemy->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext::Empty});
        };
        scripts["GrabbingItemState"].trigger = [](BaseGameplayModeData&) { return C::Player::EndTurn; };
        scripts["Player.EndTurnState"].trigger = [](BaseGameplayModeData&) { return C::Enemy::StartTurn; };
        return scripts;
    }
};

TEST_F(HeadlessBattleTest, TwoWavesWonByScriptedTurns) {
    HeadlessBattle battle(data, Turns(true));
    auto combat = NewBattle({1, 2});
    const auto record = battle.Play(combat);
    EXPECT_EQ(record.end, BattleEnd::Rewarding) << record.activeChain;
    ASSERT_TRUE(combat->battleResult);
    EXPECT_EQ(combat->battleResult->outcome, BattleResultOutcome::Win);
    EXPECT_EQ(combat->waveIndex, 1);
    // The first grab kills wave 1 and the second kills wave 2, which gives two entries and leaves
    // the zero-based waveIndex at 1.
    EXPECT_EQ(battle.FakeLog().Entries("GrabbingItemState"), 2);
    ASSERT_FALSE(record.events.empty());
    EXPECT_EQ(record.events.front(), "StartingCombat");
    EXPECT_NE(std::find(record.events.begin(), record.events.end(), "CombatEnded"), record.events.end());
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
}

TEST_F(HeadlessBattleTest, LostToAnIntent) {
    using namespace Quendar::Core::TypeBinder;
    // Both the registrations and the table built from them are reset, so that "101" can be bound
    // to the killing intent. Init has to follow Register.
    Binder<IIntent>::ResetForTesting();
    Binded<IIntent>::ResetForTesting();
    Binder<IIntent>::Register("101", [] { return std::make_shared<KillingIntent>(); });
    Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
    // With a grab that kills nobody, the enemies live to act and their intent ends the hero.
    HeadlessBattle battle(data, Turns(false));
    auto combat = NewBattle({1});
    const auto record = battle.Play(combat);
    EXPECT_EQ(record.end, BattleEnd::RunLost) << record.activeChain;
    ASSERT_TRUE(combat->battleResult);
    EXPECT_EQ(combat->battleResult->outcome, BattleResultOutcome::Lose);
    EXPECT_NE(std::find(record.events.begin(), record.events.end(), "LosingCombat"), record.events.end());
}

TEST_F(HeadlessBattleTest, OneSeedPlaysTheSameBattleTwice) {
    std::vector<BattleRecord> records;
    std::vector<uint32_t> monsterStates;
    for (int run = 0; run < 2; ++run) {
        // The first run changes the shared random state and may change the hero's health, so both
        // are put back before each run. The battle data and the scene are built anew.
        data.randomState = RandomState::WithSeed(11);
        SetHealth(*data.player, 100, 100);
        HeadlessBattle battle(data, Turns(true));
        records.push_back(battle.Play(NewBattle({1, 2})));
        // Comparing the generator's final state also catches an extra or missing draw that leaves
        // clips and events unchanged.
        monsterStates.push_back(data.randomState.Get(RandomType::Monster).value.state);
    }
    EXPECT_EQ(records[0].end, BattleEnd::Rewarding);
    EXPECT_EQ(records[0].clips, records[1].clips);
    EXPECT_EQ(records[0].events, records[1].events);
    EXPECT_EQ(monsterStates[0], monsterStates[1]);
}

TEST_F(HeadlessBattleTest, ALastWavePoisonedAtTheEnemiesStartOfTurnIsWonAtTheNextRound) {
    using namespace Quendar::Core::TypeBinder;
    Binder<IPassiveLogic>::Register<PoisonLogic>("perk_1064");
    // Needed here because the HeadlessBattle constructor runs its own Init only when the logging
    // passive is not yet registered; otherwise it would not pick up the poison key.
    Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
    auto scripts = Turns(false);
    // Replaces only the hook; the trigger set by Turns still moves the turn on to EndTurn.
    scripts["GrabbingItemState"].hook = [](BaseGameplayModeData& data) {
        for (const auto& enemy :
             FindTarget::FindAliveTarget(data, EntityType::Enemy, -1, TargetType::AllAllies))
            (void)enemy->PassiveManager().TryAddPassive(
                AddingPassiveRequest(PassiveType::Perk, std::string("perk_1064"), 1, "poison"), enemy->guid);
    };
    HeadlessBattle battle(data, scripts);
    auto combat = NewBattle({1});
    const auto record = battle.Play(combat);
    EXPECT_EQ(record.end, BattleEnd::Rewarding) << record.activeChain;
    ASSERT_TRUE(combat->battleResult);
    EXPECT_EQ(combat->battleResult->outcome, BattleResultOutcome::Win);
    EXPECT_EQ(combat->waveIndex, 0);
    // The single grab poisons the wave, the enemies die as their turn starts, and the win comes
    // before the player grabs again. With one wave, waveIndex stays at 0.
    EXPECT_EQ(battle.FakeLog().Entries("GrabbingItemState"), 1);
}

}  // namespace
}  // namespace Game::Combat::Headless
