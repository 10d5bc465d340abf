/*
 * Drives single turn states through a small state machine whose only other state is a stub, and
 * checks which enemy performed which intent and what block, tags and stacks remain. The real
 * intents are replaced through the type binder by ones that write to a list owned by the fixture,
 * reached through a global pointer that is valid between SetUp and TearDown. Passives with a
 * scripted action serve to kill an enemy in the middle of a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/enemy_turn_states.h"
#include "combat/show_intent_state.h"
#include "combat/testing/combat_fixture.h"
#include "run/combat_model/triggers.h"
#include "run/operations/tag_operations.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// The binder's factories take no fixture, so the intents find the list through this pointer.
std::vector<std::string>* gPerformed = nullptr;

// Notes which enemy carried it out.
class NotingIntent final : public IIntent {
public:
    explicit NotingIntent(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    // Writes the intent id and the enemy's index, so intent 102 carried out by enemy 0 becomes
    // "102@0".
    void Execute(BaseGameplayModeData&, EventContext& context) override {
        gPerformed->push_back(id_ + "@" + std::to_string(context.Source->index));
    }

private:
    std::string id_;
};

class EnemyTurnTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gPerformed = &performed;
        using namespace Quendar::Core::TypeBinder;
        // The order matters: both registries are emptied, the noting intents registered, the
        // binder initialised from them, and only then do the enemies refresh their configuration.
        Binder<IIntent>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        for (const char* key : {"101", "102"})
            Binder<IIntent>::Register(key, [key] { return std::make_shared<NotingIntent>(key); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
        for (const auto& enemy : enemies) enemy->RefreshConfig();
    }
    void TearDown() override {
        gPerformed = nullptr;
        CombatFixture::TearDown();
    }
    // Wires the state to the stub by the expected trigger alone, so "Next" in the result proves
    // that this trigger was sent. The log is not cleared here; a test that enters several times
    // must do so itself.
    std::vector<std::string> Enter(std::shared_ptr<Machine> state, int32_t trigger) {
        auto root = std::make_shared<Machine>();
        auto next = std::make_shared<Testing::StubState<1>>(root.get(), "Next", log);
        root->AddSubState(state).AddSubState(next);
        root->AddTransition(*state, *next, trigger);
        Finish(root->EnterAsync(nullptr, {}));
        // The trigger is sent detached, so the transition needs a few frames after entering has
        // finished.
        Step(2);
        // Keeps the machine alive until the fixture goes, since the states hold a raw pointer to
        // their root.
        roots.push_back(root);
        return log->entered;
    }
    void GiveWet(Entity& enemy, int32_t stacks) {
        ASSERT_TRUE(enemy.PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Debuff, 313, stacks, ""), enemy.guid));
    }

    std::vector<std::string> performed;
    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
    std::vector<std::shared_ptr<Machine>> roots;
};

TEST_F(EnemyTurnTest, WetCostsAnIntentPerFiveStacksAndALateEnemyPerformsNothing) {
    data.combatData->waveIndex = 0;
    enemies[0]->intentManager.CurrentLoopIndex = 0;  // 101, 102
    enemies[1]->intentManager.CurrentLoopIndex = 0;
    // Enemy 0 pays 5 stacks with intent 101 and still performs 102; enemy 1 pays 10 stacks with
    // both of its intents.
    GiveWet(*enemies[0], 5);
    GiveWet(*enemies[1], 10);
    // enemies[2] joined after the intents were shown: no current step.
    EXPECT_EQ(Enter(std::make_shared<Enemies::ActingState>(nullptr, data, world()),
                    Triggers::Combats::Enemy::EndTurn),
              (std::vector<std::string>{"Next"}));
    EXPECT_EQ(performed, (std::vector<std::string>{"102@0"}));
    EXPECT_EQ(enemies[0]->PassiveManager().GetPassiveStack(313), 0);
    EXPECT_EQ(enemies[1]->PassiveManager().GetPassiveStack(313), 0);
}

// The loop has two steps, so three rounds show 0, 1 and then 0 again.
TEST_F(EnemyTurnTest, TheIntentsShownMoveOneStepARound) {
    std::vector<int32_t> steps;
    for (int round = 0; round < 3; ++round) {
        log->entered.clear();
        Enter(std::make_shared<ShowIntentState>(nullptr, data, world()),
              Triggers::Combats::Player::DroppingItem);
        EXPECT_EQ(log->entered, (std::vector<std::string>{"Next"}));
        steps.push_back(enemies[0]->intentManager.CurrentLoopIndex);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(EnemyTurnTest, TheEnemiesStartTheirTurnWithoutBlock) {
    SetStat(*enemies[0], StatType::Block, 6);
    Kill(*enemies[1]);
    // Set after the death, so the 4 that remains shows that the reset passes over dead enemies.
    SetStat(*enemies[1], StatType::Block, 4);
    EXPECT_EQ(Enter(std::make_shared<Enemies::StartTurnState>(nullptr, data, world()),
                    Triggers::Combats::Enemy::Acting),
              (std::vector<std::string>{"Next"}));
    EXPECT_EQ(StatOf(*enemies[0], StatType::Block), 0);
    EXPECT_EQ(StatOf(*enemies[1], StatType::Block), 4);
}

TEST_F(EnemyTurnTest, AnEnemyKilledAtItsTurnStartKeepsItsBlockAndTags) {
    // Enemy 1 dies of its own passive at its StartingTurn; the block reset and the tag update
    // that follow are for the living only.
    GivePassive(*enemies[1], "perk_1008", EventType::StartingTurn);
    script.actions["perk_1008"] = [](BaseGameplayModeData&, Entity& owner, EventContext& context) {
        // The passive is offered every enemy's turn start; without this check the owner would
        // already die at enemy 0's.
        if (context.Source.get() == &owner) Kill(owner);
    };
    for (const auto& enemy : {enemies[0], enemies[1]}) {
        SetStat(*enemy, StatType::Block, 4);
        Gameplay::Operations::TagOperations::AddTag(data, enemy, EntityTag::Taunt, 1, EventContext());
    }
    data.combatData->playerTurnCount += 1;  // the taunts end now
    EXPECT_EQ(Enter(std::make_shared<Enemies::StartTurnState>(nullptr, data, world()),
                    Triggers::Combats::Enemy::Acting),
              (std::vector<std::string>{"Next"}));
    EXPECT_EQ(script.log.size(), 3u);  // offered to the three enemies' turn starts
    EXPECT_EQ(StatOf(*enemies[1], StatType::CurrentHealth), 0);
    EXPECT_EQ(StatOf(*enemies[1], StatType::Block), 4);
    EXPECT_TRUE(TagExtensions::HasFlagFast(enemies[1]->tag, EntityTag::Taunt));
    EXPECT_EQ(StatOf(*enemies[0], StatType::Block), 0);
    EXPECT_FALSE(TagExtensions::HasFlagFast(enemies[0]->tag, EntityTag::Taunt));
}

}  // namespace
}  // namespace Game::Combat
