#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/enemy_turn_states.h"
#include "combat/show_intent_state.h"
#include "combat/testing/combat_fixture.h"
#include "config/tables/battle/enemy_config.h"
#include "run/combat_model/triggers.h"
#include "run/operations/summon_operations.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// What the intents carried out ("101@0": intent 101 by the enemy in slot 0) and what one of
// them does besides.
struct IntentScript {
    std::vector<std::string> performed;
    std::function<void(BaseGameplayModeData&, EventContext&, const std::string&)> action;
};
IntentScript* gIntents = nullptr;

class ScriptedIntent final : public IIntent {
public:
    explicit ScriptedIntent(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override {
        gIntents->performed.push_back(id_ + "@" + std::to_string(context.Source->index));
        if (gIntents->action) gIntents->action(data, context, id_);
    }

private:
    std::string id_;
};

class BattleEnemyTurnTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gIntents = &intents;
        using namespace Quendar::Core::TypeBinder;
        Binder<IIntent>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        for (const char* key : {"101", "102", "103"})
            Binder<IIntent>::Register(key, [key] { return std::make_shared<ScriptedIntent>(key); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());

        // Enemy 13 walks a three-step loop.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::EnemyRecord> rows;
        for (const auto& [id, record] : set->EnemyConfig->Records()) rows.push_back(record);
        Config::EnemyRecord looping;
        looping.id = Id(13);
        looping.intentLoop = {{"101"}, {"102"}, {"103"}};
        rows.push_back(looping);
        auto table = std::make_shared<Config::EnemyConfig>();
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        set->EnemyConfig = table;
        Config::Loader::Install(set);
        for (const auto& enemy : enemies) enemy->RefreshConfig();
        data.combatData->waveIndex = 0;

        // The player hears every enemy's intent event: which slot it came from.
        GivePassive(*data.player, "perk_1005", EventType::EnemyIntentTriggering);
        script.actions["perk_1005"] = [this](BaseGameplayModeData&, Entity&, EventContext& context) {
            intentEventsFrom.push_back(context.Source ? context.Source->index : -1);
        };
    }
    void TearDown() override {
        gIntents = nullptr;
        CombatFixture::TearDown();
    }

    // Enters `state` under a root where `trigger` leads to "Next" and the battle's ends to stubs;
    // answers the stubs entered.
    std::vector<std::string> Enter(std::shared_ptr<Machine> state, int32_t trigger) {
        auto root = std::make_shared<Machine>();
        auto next = std::make_shared<Testing::StubState<1>>(root.get(), "Next", log);
        auto win = std::make_shared<Testing::StubState<2>>(root.get(), "Win", log);
        auto lose = std::make_shared<Testing::StubState<3>>(root.get(), "Lose", log);
        root->AddSubState(state).AddSubState(next).AddSubState(win).AddSubState(lose);
        root->AddTransition(*state, *next, trigger)
            .AddTransition(*state, *win, Triggers::Combats::Win)
            .AddTransition(*state, *lose, Triggers::Combats::Lose);
        log->entered.clear();
        Finish(root->EnterAsync(nullptr, {}));
        Step(2);
        roots.push_back(root);
        return log->entered;
    }
    std::vector<std::string> Act() {
        return Enter(std::make_shared<Enemies::ActingState>(nullptr, data, world()),
                     Triggers::Combats::Enemy::EndTurn);
    }
    std::vector<std::string> ShowIntents() {
        return Enter(std::make_shared<ShowIntentState>(nullptr, data, world()),
                     Triggers::Combats::Player::DroppingItem);
    }
    // The enemies given a stop clip, by slot.
    std::vector<int32_t> StoppedSlots() const {
        std::vector<int32_t> out;
        for (const auto& call : recorder->Calls()) {
            if (call.name != "CreateEnemyStopPlayIntent") continue;
            for (const auto& enemy : AllEnemies())
                if (call.arguments.at(0) == enemy->guid.ToString()) out.push_back(enemy->index);
        }
        return out;
    }
    std::vector<std::shared_ptr<EnemyEntity>> AllEnemies() const {
        auto all = enemies;
        for (const auto& extra : {summoned, late})
            if (extra) all.push_back(extra);
        return all;
    }
    int Heard(int32_t slot) const {
        return static_cast<int>(std::count(intentEventsFrom.begin(), intentEventsFrom.end(), slot));
    }

    IntentScript intents;
    std::vector<int32_t> intentEventsFrom;
    std::shared_ptr<EnemyEntity> summoned, late;
    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
    std::vector<std::shared_ptr<Machine>> roots;
};

TEST_F(BattleEnemyTurnTest, ADeadEnemyAndOneWithoutAStepPerformNothingAndASummonedEnemyWaitsForItsFirstStep) {
    for (const auto& enemy : enemies) enemy->intentManager.CurrentLoopIndex = 0;  // 101, 102
    // The first intent of slot 0 kills slot 1 and brings a new enemy into slot 3.
    intents.action = [this](BaseGameplayModeData& run, EventContext& context, const std::string& id) {
        if (id != "101" || context.Source->index != 0) return;
        Kill(*enemies[1]);
        summoned = std::make_shared<EnemyEntity>(EntityId(300000020), Id(10));
        SetHealth(*summoned, 50, 50);
        summoned->RefreshConfig();
        Gameplay::Operations::SummonOperations::Summon(run, summoned, 3);
    };
    // Slot 4 joined in the player's turn, after the intents were shown: it has no step yet.
    late = std::make_shared<EnemyEntity>(EntityId(300000021), Id(10));
    SetHealth(*late, 50, 50);
    late->RefreshConfig();
    Gameplay::Operations::SummonOperations::Summon(data, late, 4);
    EXPECT_EQ(Act(), (std::vector<std::string>{"Next"}));
    ASSERT_TRUE(summoned);
    EXPECT_EQ(intents.performed, (std::vector<std::string>{"101@0", "102@0", "101@2", "102@2"}));
    // The dead enemy and the one without a step still opened their scope (their event was heard
    // once, without a performed intent's second one) and got their stop clip; the enemy summoned
    // in the enemies' turn had no turn at all.
    EXPECT_EQ(Heard(0), 3);
    EXPECT_EQ(Heard(1), 1);
    EXPECT_EQ(Heard(2), 3);
    EXPECT_EQ(Heard(3), 0);
    EXPECT_EQ(Heard(4), 1);
    EXPECT_EQ(StoppedSlots(), (std::vector<int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(summoned->intentManager.CurrentLoopIndex, -1);
    EXPECT_EQ(late->intentManager.CurrentLoopIndex, -1);

    // The next display gives the newcomer its first step and moves the others on.
    EXPECT_EQ(ShowIntents(), (std::vector<std::string>{"Next"}));
    EXPECT_EQ(summoned->intentManager.CurrentLoopIndex, 0);
    EXPECT_EQ(late->intentManager.CurrentLoopIndex, 0);
    EXPECT_EQ(enemies[0]->intentManager.CurrentLoopIndex, 1);
    EXPECT_EQ(enemies[1]->intentManager.CurrentLoopIndex, 0);
}

TEST_F(BattleEnemyTurnTest, TheBattleEndCheckAfterADeadEnemysTurnEndsTheTurn) {
    for (const auto& enemy : enemies) enemy->intentManager.CurrentLoopIndex = 0;
    intents.action = [this](BaseGameplayModeData&, EventContext& context, const std::string& id) {
        if (id == "101" && context.Source->index == 0) Kill(*enemies[1]);
    };
    // The dead enemy's own scope event takes the rest of the last wave with it.
    script.actions["perk_1005"] = [this](BaseGameplayModeData&, Entity&, EventContext& context) {
        if (context.Source != enemies[1]) return;
        Kill(*enemies[0]);
        Kill(*enemies[2]);
    };
    EXPECT_EQ(Act(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(intents.performed, (std::vector<std::string>{"101@0", "102@0"}));
    EXPECT_EQ(StoppedSlots(), (std::vector<int32_t>{0, 1}));
    ASSERT_TRUE(data.combatData->battleResult);
    EXPECT_EQ(data.combatData->battleResult->outcome, BattleResultOutcome::Win);
}

TEST_F(BattleEnemyTurnTest, EachRoundActsOnTheStepItShowedAroundAThreeStepLoop) {
    enemies[0]->configId = Id(13);  // 101; 102; 103
    enemies[1]->configId = Id(11);  // 101 only
    for (const auto& enemy : enemies) enemy->RefreshConfig();
    Kill(*enemies[2]);
    std::vector<int32_t> steps;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        intents.performed.clear();
        EXPECT_EQ(ShowIntents(), (std::vector<std::string>{"Next"}));
        steps.push_back(enemies[0]->intentManager.CurrentLoopIndex);
        EXPECT_EQ(enemies[1]->intentManager.CurrentLoopIndex, 0);
        EXPECT_EQ(enemies[2]->intentManager.CurrentLoopIndex, -1);
        EXPECT_EQ(Act(), (std::vector<std::string>{"Next"}));
        const std::vector<std::string> shown = {"101@0", "102@0", "103@0", "101@0"};
        EXPECT_EQ(intents.performed, (std::vector<std::string>{shown[static_cast<size_t>(round)], "101@1"}));
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 0}));
}

}  // namespace
}  // namespace Game::Combat
