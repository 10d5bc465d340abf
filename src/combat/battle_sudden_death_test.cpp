#include <gtest/gtest.h>

#include <algorithm>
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

namespace Game::Combat {
namespace {

using Quendar::RandomGenerators::WeightElement;

// The rounds at which the sudden-death stand-in lost the battle.
std::vector<int32_t>* gDoomRounds = nullptr;

// Stands in for the sudden-death debuff: at the end of its holder's turn after round 13 the
// battle is lost and the controller told, without waiting for it.
class SuddenDeathStandIn final : public IPassiveLogic {
public:
    // Source is compared by address, so the end of another entity's turn does not count. With the
    // strict comparison round 13 is refused and round 14 is the first accepted.
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override {
        return context.EventType == EventType::EndingTurn && context.Source.get() == &owner &&
               data.combatData && data.combatData->playerTurnCount > 13;
    }
    bool TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) override {
        gDoomRounds->push_back(data.combatData->playerTurnCount);
        // The result is stored before the controller is called, so a controller that looks at the
        // battle already finds it lost.
        data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, data.stage);
        // This method is synchronous and cannot await, so the task is detached. CombatOverAsync
        // skips the controller once a result exists, which makes this call the one that informs
        // it.
        if (data.combatController) data.combatController->OnCombatOverAsync(data, false, {}).Forget();
        return true;
    }
};

class TellingController final : public ICombatController {
public:
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData&, bool isWin,
                                       platform::CancellationToken) override {
        told.push_back(isWin);
        return platform::CompletedTask();
    }
    // Holds one entry per call, so a second notification would show up as a second element.
    std::vector<bool> told;
};

class BattleSuddenDeathTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gDoomRounds = &doomRounds;
        using namespace Quendar::Core::TypeBinder;
        // The bindings are reached through static calls and are not tied to one fixture, so they
        // are cleared before the three keys are registered, and Init follows once those are in
        // place.
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::Register<SuddenDeathStandIn>("debuff_304");
        for (const char* key : {"debuff_306", "debuff_313"})
            Binder<IPassiveLogic>::Register(
                key, [] { return std::make_shared<Testing::CountingPassiveLogic>(0); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        // One wave of two enemies that do nothing and can take a beating.
        Testing::InstallEnemyTables({{1, FormationType::OneFrontTwoBack, {7, 7, -1}}},
                                    {{7, {WeightElement<Id>(Id(10), 1)}}});
        for (auto& slot : data.combatData->enemyFormation.entities) slot = nullptr;
        // Play is given a battle of its own, so the fixture's is emptied and dropped first.
        data.combatData.reset();
        data.randomState = RandomState::WithSeed(5);
        data.stage = 3;
    }
    void TearDown() override {
        // Cleared so that the pointer does not outlive doomRounds, which dies with the fixture.
        gDoomRounds = nullptr;
        CombatFixture::TearDown();
    }

    std::vector<int32_t> doomRounds;
};

TEST_F(BattleSuddenDeathTest, AHeroWhoCanNeitherKillNorDieLosesAtTheEndOfRoundFourteen) {
    using C = Triggers::Combats;
    std::unordered_map<std::string, FakeStateScript> scripts;
    std::vector<int32_t> grabRounds;
    scripts["DroppingItemState"].trigger = [](BaseGameplayModeData&) { return C::Player::StartTurn; };
    scripts["StartTurn"].trigger = [](BaseGameplayModeData&) { return C::Player::GrabbingItem; };
    // Runs once per grabbing state, so the list shows both how many rounds were played and their
    // order.
    scripts["GrabbingItemState"].hook = [&grabRounds](BaseGameplayModeData& run) {
        grabRounds.push_back(run.combatData->playerTurnCount);
    };
    scripts["GrabbingItemState"].trigger = [](BaseGameplayModeData&) { return C::Player::EndTurn; };
    // The player's end of turn offers its EndingTurn to the passives, as the real state does.
    scripts["Player.EndTurnState"].hook = [](BaseGameplayModeData& run) {
        auto& scope = *run.triggerScope;
        scope.New("trigger-end-turn-passive", EventContext::Empty);
        // The trigger goes into whichever scope is current, so it has to be added after New and
        // run before the scope is dropped.
        scope.current().data.AddPassiveTrigger(EventContext(EventType::EndingTurn, run.player, nullptr));
        BaseGameplayModeData::TriggerAllActionInScope(scope, run);
        scope.DropCurrentScope();
        scope.Reset();
    };
    scripts["Player.EndTurnState"].trigger = [](BaseGameplayModeData&) { return C::Enemy::StartTurn; };

    Headless::HeadlessBattle battle(data, scripts);
    auto controller = std::make_shared<TellingController>();
    auto combat = std::make_shared<CombatStateData>(
        std::vector<int32_t>{1}, std::map<StatType, float>{{StatType::MaxHealth, 1}},
        platform::RandomStream(3), ItemList{}, BattleDifficulty::Normal);
    const auto record = battle.Play(combat, controller);

    EXPECT_EQ(record.end, Headless::BattleEnd::RunLost) << record.activeChain;
    std::vector<int32_t> rounds(14);
    for (int32_t i = 0; i < 14; ++i) rounds[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(grabRounds, rounds);
    EXPECT_EQ(doomRounds, (std::vector<int32_t>{14}));
    ASSERT_TRUE(combat->battleResult);
    EXPECT_EQ(combat->battleResult->outcome, BattleResultOutcome::Lose);
    // The expected stage goes through the same constructor, because a loss does not store the
    // stage it is given unchanged.
    EXPECT_EQ(combat->battleResult->stage, BattleResult(BattleResultOutcome::Lose, 3).stage);
    EXPECT_EQ(controller->told, (std::vector<bool>{false}));
    // A living hero and living enemies show that the stored result ended the battle, not anyone's
    // health.
    EXPECT_FALSE(data.player->IsDead());
    for (const auto& enemy : combat->enemyFormation.entities)
        EXPECT_TRUE(enemy == nullptr || !enemy->IsDead());
    EXPECT_NE(std::find(record.events.begin(), record.events.end(), "LosingCombat"), record.events.end());
}

}  // namespace
}  // namespace Game::Combat
