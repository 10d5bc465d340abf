// The tutorial run's tree on scripted day and battle states: the trigger ids, where each
// transition leads, a finished lesson making every battle an ordinary one, and a trigger no state
// takes.
#include "tutorial/run/gameplay_mode.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/triggers.h"
#include "run/mode/testing/mode_fixture.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "tutorial/run/lesson_states.h"

namespace Game::Gameplay::Modes::Tutorials {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;
using GameSystem::Port;
using RetentionLayer::TutorialsType;

// Runs the real tutorial tree with fake states in the day and battle slots. The lesson and loop
// states are the real ones, so a test can see both where a trigger leads and what the scripted
// states note on being entered.
class TutorialTreeTest : public Testing::ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        // Kept as a member as well as installed, so a test can fill in `finished` to choose
        // between the lesson and an ordinary battle.
        tutorials = std::make_shared<GameSystem::RecordingTutorialsApi>();
        Port<GameSystem::ITutorialsApi>::Install(tutorials);
    }
    void TearDown() override {
        // The mode goes first, while the port and the fixture's world it was built on are still
        // there.
        tutorial.reset();
        Port<GameSystem::ITutorialsApi>::ResetForTesting();
        ModeFixture::TearDown();
    }

    void StartTutorial() {
        // Has to come before the mode is made, because the GameplayMode constructor reads the
        // installed sets and calls their factories.
        log = InstallFakeStateSets({});
        tutorial = std::make_unique<GameplayMode>(nullptr, run, world);
        auto init = tutorial->InitializeTreeAsync();
        // Checked without running a frame: building the tree must complete at once, whereas
        // entering it is given two frames. A failed assertion only leaves this helper, so callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        auto enter = tutorial->EnterAsync(nullptr, {});
        Frames(2);
        ASSERT_TRUE(enter.IsCompletedSuccessfully());
    }

    // Follows the current child from level to level and joins the names, leaving out the mode
    // itself: a lesson step reads "StageEventState > CombatState > PrepareTutorial". Fakes give
    // their slot name, since several of them would otherwise be hard to tell apart; real states
    // give their short name.
    std::string TutorialChain() const {
        std::string chain;
        for (auto* state = tutorial->CurrentSubState(); state; state = state->CurrentSubState()) {
            if (!chain.empty()) chain += " > ";
            auto* fake = dynamic_cast<FakeStateBase*>(state);
            chain += fake ? fake->SlotName() : state->ShortName();
        }
        return chain;
    }

    // Finds the executing state whether or not it is current. It gives null if the day loop is not
    // in the tree, and Walk would then send from the mode instead.
    Machine* Executing() const {
        auto* days = tutorial->GetSubState<BaseGameplayMode::StageEventState>();
        return days ? days->GetSubState<FakeState<FakeSlots::ExecutingStageEventState>>() : nullptr;
    }

    struct Row {
        Machine* sender;
        int32_t trigger;
        std::string chain;
    };
    // `stateWorkFails`: the entered states' own work fails on the recording scene, which fails the
    // send but leaves the state current.
    void Walk(const std::vector<Row>& rows, bool stateWorkFails = false) {
        // Rows depend on one another: each trigger is sent from the state the row before it left.
        // A send that does not complete stops the walk, while a failed send or a wrong chain is
        // reported with its row and the walk goes on.
        for (size_t i = 0; i < rows.size(); ++i) {
            Machine* sender = rows[i].sender ? rows[i].sender : tutorial.get();
            auto send = sender->SendTriggerAsync(rows[i].trigger);
            Frames(2);
            ASSERT_TRUE(send.IsCompleted()) << "row " << i;
            // Only the failure of the send is excused by `stateWorkFails`; the chain below is
            // compared in both cases, so a transition to the wrong state is still caught.
            if (send.IsFaulted() && !stateWorkFails) ADD_FAILURE() << "row " << i << " failed";
            send.MarkObserved();
            EXPECT_EQ(TutorialChain(), rows[i].chain) << "row " << i << ", trigger " << rows[i].trigger;
        }
    }

    std::shared_ptr<GameSystem::RecordingTutorialsApi> tutorials;
    std::unique_ptr<GameplayMode> tutorial;
};

TEST(TutorialTriggers, HaveTheirFixedIds) {
    using C = Triggers::Combats;
    using L = C::Tutorials::DefenseLoops;
    // The ids nest by a factor of 256, the child's number being added to its parent's id times
    // 256. TutorialFlow is 1286, and 1286 * 256 + 1 = 329217 is Prepare; DefenseLoop is 1286 * 256
    // + 7 = 329223, and 329223 * 256 = 84281088 is the loop's Start, with PlayerTurn to Exit
    // following as +1 to +4.
    const std::vector<std::pair<int32_t, int32_t>> ids = {{C::NewRound, 1283},
                                                          {C::TutorialFlow, 1286},
                                                          {C::Tutorials::Prepare, 329217},
                                                          {C::Tutorials::DefenseLoop, 329223},
                                                          {L::Start, 84281088},
                                                          {L::PlayerTurn, 84281089},
                                                          {L::EnemyTurn, 84281090},
                                                          {L::Lose, 84281091},
                                                          {L::Exit, 84281092}};
    for (const auto& [id, expected] : ids) EXPECT_EQ(id, expected);
}

// With the lesson finished, the first battle and every later one of the run start in
// StartCombatState and go straight to the ordinary new round; the root and day loop are the
// campaign's.
TEST_F(TutorialTreeTest, AFinishedLessonSendsEveryBattleToTheNewRound) {
    // The same lesson id that the loop's Exit state reports through FinishTutorial.
    tutorials->finished = {TutorialsType::BattleMechanics};
    ASSERT_NO_FATAL_FAILURE(StartTutorial());
    EXPECT_EQ(TutorialChain(), "StageEventState > SelectingStageEventState");
    auto* combat = tutorial->GetSubState<BaseGameplayMode::StageEventState>()
                       ->GetSubState<FakeState<FakeSlots::CombatState>>();
    ASSERT_NE(combat, nullptr);
    // StartCombatState never shows up in the chains below, because with a finished lesson it moves
    // on within the send that entered it; its place as the default child is therefore checked
    // here.
    EXPECT_EQ(combat->DefaultSubState()->ShortName(), "StartCombatState");
    using T = Triggers;
    using C = Triggers::Combats;
    const std::string kCombat = "StageEventState > CombatState > ";
    const std::string kNewRound = kCombat + "NewRoundState > SpawnWaveState";
    // Both ways out of GrabbingItemState are covered: first straight to a new round, then EndTurn
    // and the enemy's states. "StartTurn" is the player's slot and "StartTurnState" the enemy's.
    // The first StartCombat goes through Executing() because PrepareCombatState is current by then
    // and the transition starts at the executing state. Near the end, GameStart passes through the
    // initializing state within one send, and the day loop is expected to come back with the child
    // it had, RewardingStageEventState.
    Walk({
        {nullptr, T::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
        {nullptr, T::PrepareCombat, "StageEventState > PrepareCombatState > SpawnWaveState"},
        {Executing(), C::StartCombat, kNewRound},
        {nullptr, C::Enemy::ShowIntent, kCombat + "ShowIntentState"},
        {nullptr, C::Player::DroppingItem, kCombat + "DroppingItemState"},
        {nullptr, C::Player::StartTurn, kCombat + "StartTurn"},
        {nullptr, C::Player::GrabbingItem, kCombat + "GrabbingItemState"},
        {nullptr, C::NewRound, kNewRound},
        {nullptr, C::Enemy::ShowIntent, kCombat + "ShowIntentState"},
        {nullptr, C::Player::DroppingItem, kCombat + "DroppingItemState"},
        {nullptr, C::Player::StartTurn, kCombat + "StartTurn"},
        {nullptr, C::Player::GrabbingItem, kCombat + "GrabbingItemState"},
        {nullptr, C::Player::EndTurn, kCombat + "Player.EndTurnState"},
        {nullptr, C::Enemy::StartTurn, kCombat + "StartTurnState"},
        {nullptr, C::Enemy::Acting, kCombat + "ActingState"},
        {nullptr, C::Enemy::EndTurn, kCombat + "Enemy.EndTurnState"},
        {nullptr, C::NewRound, kNewRound},
        {nullptr, C::Win, "StageEventState > RewardingStageEventState"},
        {nullptr, T::StageEvents::NextDay, "StageEventState > SelectingStageEventState"},
        {nullptr, T::StageEvents::PickReward, "StageEventState > RewardingStageEventState"},
        {nullptr, T::StageEvents::NextDay, "StageEventState > SelectingStageEventState"},
        {nullptr, T::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
        {nullptr, T::StageEvents::PickReward, "StageEventState > RewardingStageEventState"},
        {nullptr, T::StageEvents::NextDay, "StageEventState > SelectingStageEventState"},
        {nullptr, T::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
        {nullptr, T::StageEvents::NextDay, "StageEventState > SelectingStageEventState"},
        {nullptr, T::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
        // The second battle of the run enters the battle's default child again.
        {nullptr, C::StartCombat, kNewRound},
        {nullptr, C::Lose, "StageEventState > Lose"},
        {nullptr, T::StageEvents::PickReward, "StageEventState > RewardingStageEventState"},
        {nullptr, T::GameWin, "WinState"},
        {nullptr, T::GameStart, "StageEventState > RewardingStageEventState"},
        {nullptr, T::GameLose, "LoseState"},
    });
}

// The lesson's and the loop's transitions, sent from the mode: each leads to its state (whose own
// work needs the real scene and fails here, which leaves the state current).
TEST_F(TutorialTreeTest, TheLessonAndLoopTransitionsLeadWhereTheTreeSays) {
    ASSERT_NO_FATAL_FAILURE(StartTutorial());
    // Set up after the start, so it covers the walk alone, where the states are expected to fail.
    platform::ConsoleCapture capture(false);
    using C = Triggers::Combats;
    using Tr = C::Tutorials;
    using L = Tr::DefenseLoops;
    const std::string kCombat = "StageEventState > CombatState > ";
    // With no lesson marked as finished, StartCombat ends in PrepareTutorial instead of a new
    // round. The loop is walked twice to take both exits of EnemyTurn, first Lose and back to the
    // start, then Exit. The closing `true` allows the sends to fail.
    Walk(
        {
            {nullptr, Triggers::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
            {Executing(), C::StartCombat, kCombat + "PrepareTutorial"},
            {nullptr, Tr::TutorialMovingClaw, kCombat + "TutorialMovingClaw"},
            {nullptr, Tr::TutorialGrabbingItem1, kCombat + "TutorialGrabbingItem"},
            {nullptr, Tr::EnemyActing, kCombat + "EnemyActing"},
            {nullptr, Tr::TutorialEnemyIntent, kCombat + "TutorialEnemyIntent"},
            {nullptr, Tr::TutorialGainingBlock, kCombat + "TutorialGainingBlock"},
            {nullptr, L::Start, kCombat + "StartDefenseLoop"},
            {nullptr, L::PlayerTurn, kCombat + "PlayerTurn"},
            {nullptr, L::EnemyTurn, kCombat + "EnemyTurn"},
            {nullptr, L::Lose, kCombat + "Lose"},
            {nullptr, L::Start, kCombat + "StartDefenseLoop"},
            {nullptr, L::PlayerTurn, kCombat + "PlayerTurn"},
            {nullptr, L::EnemyTurn, kCombat + "EnemyTurn"},
            {nullptr, L::Exit, kCombat + "Exit"},
            {nullptr, C::NewRound, kCombat + "NewRoundState > SpawnWaveState"},
        },
        true);
    // Nothing of the lesson was noted past the states entered, in order.
    const std::vector<std::string> entered = {"StartCombatState",
                                              "PrepareTutorial",
                                              "TutorialMovingClaw",
                                              "TutorialGrabbingItem",
                                              "EnemyActing",
                                              "TutorialEnemyIntent",
                                              "TutorialGainingBlock",
                                              "StartDefenseLoop",
                                              "PlayerTurn",
                                              "EnemyTurn",
                                              "Lose",
                                              "StartDefenseLoop",
                                              "PlayerTurn",
                                              "EnemyTurn",
                                              "Exit"};
    // StartCombatState heads the list although no chain shows it, since it was entered and left
    // within one send. The loop states before Lose appear twice, once for each pass, and the
    // ordinary round that follows Exit adds nothing.
    EXPECT_EQ(tutorial->EnteredStates(), entered);
}

// The lesson points at the enemy in board slot 1; a battle without one fails naming it, before
// anything is read from the scene.
TEST_F(TutorialTreeTest, TheIntentStepNeedsAnEnemyInBoardSlotOne) {
    // Fresh battle data holds no enemies, so slot 1 is empty. The state is made on its own,
    // without a root or a tree, as only BuildStep is under test.
    run->combatData = std::make_shared<CombatStateData>();
    TutorialEnemyIntent intent(nullptr, *run, world);
    try {
        (void)intent.BuildStep();
        FAIL() << "built a step without an enemy in slot 1";
    } catch (const std::exception& e) {
        // The whole text is compared, so rewording the message in the lesson state means changing
        // it here too.
        EXPECT_STREQ(e.what(), "The tutorial needs an enemy in board slot 1");
    }
}

TEST_F(TutorialTreeTest, ATriggerNoStateTakesIsNamed) {
    ASSERT_NO_FATAL_FAILURE(StartTutorial());
    // Tutorials.Start is not used by the tree.
    auto send = tutorial->SendTriggerAsync(Triggers::Combats::Tutorials::Start);
    // No frames are run first: an unknown trigger has to fail at once, before any state does work.
    ASSERT_TRUE(send.IsFaulted());
    try {
        // Rethrows the error the task holds. If it did not, FAIL would end the test, as it returns
        // from the function and is not caught below.
        send.Result();
        FAIL();
    } catch (const std::exception& e) {
        // Tutorials.Start is the first child of TutorialFlow, 1286 * 256 + 0 = 329216, so the
        // message must carry the id that was sent.
        EXPECT_STREQ(e.what(), "Trigger 329216 was not consumed by any transition!");
    }
}

}  // namespace
}  // namespace Game::Gameplay::Modes::Tutorials
