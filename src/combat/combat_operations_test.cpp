/*
 * Checks the battle-end decision and the Lose state on small state machines whose stub states
 * write their names into a shared log when entered. CombatOperationsTest calls CombatOverAsync
 * from a sender with Win and Lose beside it, while LoseTest enters the real Lose state and sees
 * whether GameLose or PickReward follows. The controller writes into the same log, so the order of
 * entries also proves what ran first. Triggers are sent detached, so a test has to step once more
 * before it reads the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/combat_operations.h"
#include "combat/lose.h"
#include "combat/testing/combat_fixture.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/triggers.h"
#include "run/combat_model/world/recording_combat_world.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// A controller that finishes a few frames after it is called and notes what it saw.
class SlowController final : public ICombatController {
public:
    explicit SlowController(std::shared_ptr<Testing::EntryLog> log) : log_(std::move(log)) {}
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData&, bool isWin,
                                       platform::CancellationToken token) override {
        // The note is written only after three frames, which leaves a window in which the test can
        // see the check still waiting.
        for (int i = 0; i < 3; ++i) co_await platform::Scheduler::Main().NextFrame(token);
        log_->entered.push_back(isWin ? "controller win" : "controller lose");
    }

private:
    std::shared_ptr<Testing::EntryLog> log_;
};

class CombatOperationsTest : public Testing::CombatFixture {
protected:
    // A sender with the battle's two ends beside it.
    void BuildTree() {
        // Each call replaces the machine, so every row of the table starts again from the sender,
        // whichever end the row before it reached.
        root = std::make_shared<Machine>();
        sender = std::make_shared<Testing::StubState<0>>(root.get(), "Sender", log);
        auto win = std::make_shared<Testing::StubState<1>>(root.get(), "Win", log);
        auto lose = std::make_shared<Testing::StubState<2>>(root.get(), "Lose", log);
        root->AddSubState(sender).AddSubState(win).AddSubState(lose);
        root->AddTransition(*sender, *win, Triggers::Combats::Win)
            .AddTransition(*sender, *lose, Triggers::Combats::Lose);
        Finish(root->EnterAsync(nullptr, {}));
        // The log lives as long as the fixture, so names written by earlier rows or by entering
        // the tree are dropped here.
        log->entered.clear();
    }
    bool Over() {
        auto over = CombatOperations::CombatOverAsync(*sender, data, {});
        RunUntil(over);
        // CombatOverAsync returns without waiting for the trigger it sent, so one further step
        // lets the transition happen before the log is read.
        Step();
        return over.Result();
    }

    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
    std::shared_ptr<Machine> root;
    std::shared_ptr<Machine> sender;
};

TEST_F(CombatOperationsTest, TheWinnerSideAndTheBattleEndCheckAsATable) {
    struct Case {
        const char* name;
        bool playerDead;
        std::vector<int32_t> waves;
        int32_t waveIndex;
        bool enemiesDead;
        // A result stored before the check runs. GetWinnerSide does not look at it, which is why
        // the rows with a preset expect None as winner and are over all the same.
        std::optional<BattleResultOutcome> preset;
        Side winner;
        bool over;
        std::vector<std::string> entered;
        std::optional<BattleResultOutcome> result;
    };
    using O = BattleResultOutcome;
    // The wave rows change only the list and the index, not the enemies on the board: {1} at index
    // 0 is the last wave, since 1 equals 0 + 1, while {1, 2} at index 0 is not, so the same dead
    // enemies decide nothing there.
    const std::vector<Case> cases = {
        {"both dead", true, {1}, 0, true, {}, Side::Enemy, true, {"Lose"}, O::Lose},
        {"last wave cleared", false, {1}, 0, true, {}, Side::Player, true, {"Win"}, O::Win},
        {"an earlier wave cleared", false, {1, 2}, 0, true, {}, Side::None, false, {}, {}},
        {"enemies alive", false, {1}, 0, false, {}, Side::None, false, {}, {}},
        {"Abandon already set", false, {1}, 0, false, O::Abandon, Side::None, true, {"Lose"}, O::Abandon},
        {"Exception already set",
         false,
         {1},
         0,
         false,
         O::Exception,
         Side::None,
         true,
         {"Lose"},
         O::Exception},
        {"Win already set", false, {1}, 0, false, O::Win, Side::None, true, {"Win"}, O::Win},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so health and result are put back first; a hero killed by
        // the first row would otherwise lose all the later ones.
        SetHealth(*data.player, 100, 100);
        for (const auto& enemy : enemies) SetHealth(*enemy, 50, 50);
        data.combatData->battleResult.reset();
        BuildTree();
        data.stage = 4;
        if (c.playerDead) Kill(*data.player);
        data.combatData->waves = c.waves;
        data.combatData->waveIndex = c.waveIndex;
        if (c.enemiesDead)
            for (const auto& enemy : enemies) Kill(*enemy);
        if (c.preset) data.combatData->battleResult = BattleResult(*c.preset, 9);
        EXPECT_EQ(CombatOperations::GetWinnerSide(data), c.winner);
        EXPECT_EQ(Over(), c.over);
        EXPECT_EQ(log->entered, c.entered);
        // Stops the test on a mismatch, because the outcome below is read through the optional.
        ASSERT_EQ(data.combatData->battleResult.has_value(), c.result.has_value());
        if (c.result) {
            EXPECT_EQ(data.combatData->battleResult->outcome, *c.result);
        }
    }
}

// The check returns before it asks for a winner, so no result is stored and neither end is
// entered.
TEST_F(CombatOperationsTest, NoBattleDataIsNoEnd) {
    BuildTree();
    data.combatData.reset();
    EXPECT_FALSE(Over());
    EXPECT_TRUE(log->entered.empty());
}

TEST_F(CombatOperationsTest, TheControllerIsAwaitedBeforeTheTrigger) {
    BuildTree();
    data.stage = 6;
    data.combatData->waveIndex = 0;
    Kill(*data.player);
    data.combatController = std::make_shared<SlowController>(log);
    auto over = CombatOperations::CombatOverAsync(*sender, data, {});
    // Two steps fall short of the three frames the controller waits, so neither its note nor the
    // Lose state may appear yet.
    Step(2);
    EXPECT_FALSE(over.IsCompleted());
    EXPECT_TRUE(log->entered.empty());
    RunUntil(over);
    Step();
    EXPECT_TRUE(over.Result());
    EXPECT_EQ(log->entered, (std::vector<std::string>{"controller lose", "Lose"}));
    // A lost battle keeps the last stage completed.
    EXPECT_EQ(data.combatData->battleResult->stage, 5);
}

class LoseTest : public Testing::CombatFixture {
protected:
    // Lose is the first substate and is entered along with the root. It takes no log, so the
    // returned list holds only the state it moved on to.
    std::vector<std::string> Enter() {
        auto root = std::make_shared<Machine>();
        auto lose = std::make_shared<Lose>(root.get(), data, world());
        auto gameLose = std::make_shared<Testing::StubState<1>>(root.get(), "GameLose", log);
        auto reward = std::make_shared<Testing::StubState<2>>(root.get(), "PickReward", log);
        root->AddSubState(lose).AddSubState(gameLose).AddSubState(reward);
        root->AddTransition(*lose, *gameLose, Triggers::GameLose)
            .AddTransition(*lose, *reward, Triggers::StageEvents::PickReward);
        Finish(root->EnterAsync(nullptr, {}));
        Step();
        return log->entered;
    }
    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
};

// The script log shows that the passive was offered LosingCombat although its owner was already
// dead.
TEST_F(LoseTest, ADeadHeroLosesTheRun) {
    GivePassive(*data.player, "perk_1003", EventType::LosingCombat);
    Kill(*data.player);
    EXPECT_EQ(Enter(), (std::vector<std::string>{"GameLose"}));
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1003:LosingCombat"}));
}

// The hero keeps his health here, so the stored outcome alone has to lead to GameLose.
TEST_F(LoseTest, ALoseResultLosesTheRunOfAHeroWhoDidNotDie) {
    data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, 3);
    GivePassive(*data.player, "perk_1003", EventType::LosingCombat);
    EXPECT_EQ(Enter(), (std::vector<std::string>{"GameLose"}));
}

// The passive lifts health from zero to 20 while LosingCombat is handled, so the state has to
// judge the hero after the passives have run. The stored Lose is then replaced by Exception, and
// the run continues.
TEST_F(LoseTest, AHeroRevivedFromDeathGoesOnToTheRewardWhateverTheResult) {
    data.stage = 7;
    data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, 6);
    GivePassive(*data.player, "perk_1003", EventType::LosingCombat);
    script.actions["perk_1003"] = [](BaseGameplayModeData&, Entity& owner, EventContext&) {
        SetStat(owner, StatType::CurrentHealth, 20);
    };
    Kill(*data.player);
    EXPECT_EQ(Enter(), (std::vector<std::string>{"PickReward"}));
    EXPECT_EQ(data.combatData->battleResult->outcome, BattleResultOutcome::Exception);
}

// No result is stored beforehand, so the state has to create one itself: stage 7 gives an
// Exception result that keeps stage 6.
TEST_F(LoseTest, ASurvivingHeroWithoutALoseResultGoesOnToTheReward) {
    data.stage = 7;
    EXPECT_EQ(Enter(), (std::vector<std::string>{"PickReward"}));
    ASSERT_TRUE(data.combatData->battleResult);
    EXPECT_EQ(data.combatData->battleResult->outcome, BattleResultOutcome::Exception);
    EXPECT_EQ(data.combatData->battleResult->stage, 6);
}

TEST_F(LoseTest, KeepsItsRuleOnAWorldOtherThanTheCombatScene) {
    // Scripted battles (the headless day loop) lose on a recording world.
    RecordingCombatWorld other;
    auto root = std::make_shared<Machine>();
    auto lose = std::make_shared<Lose>(root.get(), data, other);
    auto gameLose = std::make_shared<Testing::StubState<1>>(root.get(), "GameLose", log);
    root->AddSubState(lose).AddSubState(gameLose);
    root->AddTransition(*lose, *gameLose, Triggers::GameLose);
    // The same passive and death as in the first Lose test, so that both the route and the
    // passive's event can be compared across worlds.
    GivePassive(*data.player, "perk_1003", EventType::LosingCombat);
    Kill(*data.player);
    Finish(root->EnterAsync(nullptr, {}));
    Step();
    EXPECT_EQ(log->entered, (std::vector<std::string>{"GameLose"}));
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1003:LosingCombat"}));
}

}  // namespace
}  // namespace Game::Combat
