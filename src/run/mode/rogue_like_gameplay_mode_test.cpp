#include "run/mode/rogue_like_gameplay_mode.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "run/combat_model/triggers.h"
#include "run/mode/testing/mode_fixture.h"

namespace Game {
namespace {

using Testing::ModeFixture;
using Machine = Quendar::Core::AsyncHierarchyStateMachine;

class RunTreeTest : public ModeFixture {};

// Every transition of the tree, in a walk from the first day: (sender, trigger) → chain after.
// The sender is the mode unless it names a state that sends from itself.
TEST_F(RunTreeTest, EveryTransitionLeadsWhereTheTreeSays) {
    ASSERT_NO_FATAL_FAILURE(StartMode());
    EXPECT_EQ(Chain(), "StageEventState > SelectingStageEventState");
    auto* stageEvents = mode->GetSubState<BaseGameplayMode::StageEventState>();
    ASSERT_NE(stageEvents, nullptr);
    // Fetched by type from the parent, which works although selecting is the current state at this
    // point.
    Machine* executing = stageEvents->GetSubState<FakeState<FakeSlots::ExecutingStageEventState>>();
    ASSERT_NE(executing, nullptr);
    using T = Triggers;
    using C = Triggers::Combats;
    const std::string kCombat = "StageEventState > CombatState > ";
    struct Row {
        Machine* sender;
        int32_t trigger;
        std::string chain;
    };
    // The rows form one walk: each starts from the state the previous one reached, so a row can't
    // be moved or dropped alone. The first battle plays two rounds, one leaving grabbing by
    // NewRound and one going through the enemy's turn, because grabbing has both exits. The second
    // battle is there to reach Lose, and the later rows end the run once each way.
    const std::vector<Row> rows = {
        {nullptr, T::StageEvents::Executing, "StageEventState > ExecutingStageEventState"},
        {nullptr, T::PrepareCombat, "StageEventState > PrepareCombatState > SpawnWaveState"},
        // The executing state starts the battle from itself, replacing prepare-combat.
        {executing, C::StartCombat, kCombat + "NewRoundState > SpawnWaveState"},
        {nullptr, C::Enemy::ShowIntent, kCombat + "ShowIntentState"},
        {nullptr, C::Player::DroppingItem, kCombat + "DroppingItemState"},
        {nullptr, C::Player::StartTurn, kCombat + "StartTurn"},
        {nullptr, C::Player::GrabbingItem, kCombat + "GrabbingItemState"},
        {nullptr, C::NewRound, kCombat + "NewRoundState > SpawnWaveState"},
        {nullptr, C::Enemy::ShowIntent, kCombat + "ShowIntentState"},
        {nullptr, C::Player::DroppingItem, kCombat + "DroppingItemState"},
        {nullptr, C::Player::StartTurn, kCombat + "StartTurn"},
        {nullptr, C::Player::GrabbingItem, kCombat + "GrabbingItemState"},
        {nullptr, C::Player::EndTurn, kCombat + "Player.EndTurnState"},
        {nullptr, C::Enemy::StartTurn, kCombat + "StartTurnState"},
        {nullptr, C::Enemy::Acting, kCombat + "ActingState"},
        {nullptr, C::Enemy::EndTurn, kCombat + "Enemy.EndTurnState"},
        {nullptr, C::NewRound, kCombat + "NewRoundState > SpawnWaveState"},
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
        {nullptr, C::StartCombat, kCombat + "NewRoundState > SpawnWaveState"},
        {nullptr, C::Lose, "StageEventState > Lose"},
        {nullptr, T::StageEvents::PickReward, "StageEventState > RewardingStageEventState"},
        {nullptr, T::GameWin, "WinState"},
        // Back through initializing, which sends GameStart itself; the day loop resumes its child.
        {nullptr, T::GameStart, "StageEventState > RewardingStageEventState"},
        {nullptr, T::GameLose, "LoseState"},
        {nullptr, T::GameStart, "StageEventState > RewardingStageEventState"},
    };
    // A send that doesn't complete stops the walk, since the later rows would start from an
    // unknown state. A wrong chain or a faulted send is noted with its row number and the walk
    // goes on.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        Machine* sender = row.sender ? row.sender : mode.get();
        auto send = sender->SendTriggerAsync(row.trigger);
        // Sends may need the frame loop to finish; two steps are enough for any row, including the
        // restarts, where initializing sends a trigger of its own.
        Frames(2);
        ASSERT_TRUE(send.IsCompleted()) << "row " << i;
        if (send.IsFaulted()) ADD_FAILURE() << "row " << i << " failed";
        send.MarkObserved();
        EXPECT_EQ(Chain(), row.chain) << "row " << i << ", trigger " << row.trigger;
    }
    // Win and lose each completed the run once and reported it once.
    ASSERT_EQ(results->calls.size(), 2u);
    // No script advances the day in this test, so the run is still at stage 0 when either result
    // is made.
    EXPECT_EQ(results->calls[0].result, BattleResult(BattleResultOutcome::Win, 0));
    EXPECT_EQ(results->calls[1].result, BattleResult(BattleResultOutcome::Lose, 0));
    EXPECT_EQ(analytics->reports.size(), 1u);
    // The scene is disposed once per ending, here the win and the loss.
    EXPECT_EQ(world.DisposeRunCalls(), 2u);
}

// Covers the rule that the order of AddSubState calls decides where a state starts.
TEST_F(RunTreeTest, DefaultsAreTheFirstSubStatesAdded) {
    ASSERT_NO_FATAL_FAILURE(StartMode());
    // The mode has already moved on to the day loop here; DefaultSubState still names the starting
    // state, not the current one.
    EXPECT_NE(dynamic_cast<BaseGameplayMode::InitializingState*>(mode->DefaultSubState()), nullptr);
    auto* stageEvents = mode->GetSubState<BaseGameplayMode::StageEventState>();
    ASSERT_NE(stageEvents, nullptr);
    EXPECT_NE(mode->GetSubState<BaseGameplayMode::WinState>(), nullptr);
    EXPECT_NE(mode->GetSubState<BaseGameplayMode::LoseState>(), nullptr);
    auto* combat = stageEvents->GetSubState<FakeState<FakeSlots::CombatState>>();
    auto* prepare = stageEvents->GetSubState<FakeState<FakeSlots::PrepareCombatState>>();
    ASSERT_NE(combat, nullptr);
    ASSERT_NE(prepare, nullptr);
    // The cast holds because the day-loop and battle slots are filled with fakes, which can tell
    // their slot name.
    EXPECT_EQ(dynamic_cast<FakeStateBase*>(stageEvents->DefaultSubState())->SlotName(),
              "SelectingStageEventState");
    EXPECT_EQ(dynamic_cast<FakeStateBase*>(combat->DefaultSubState())->SlotName(), "NewRoundState");
    EXPECT_EQ(dynamic_cast<FakeStateBase*>(prepare->DefaultSubState())->SlotName(), "SpawnWaveState");
    // The lose state is a child of the day loop, but its root is the mode, because the context it
    // was built with carries the mode.
    EXPECT_EQ(stageEvents->GetSubState<FakeState<FakeSlots::Lose>>()->Root(), mode.get());
}

// Building has to fail at construction, before any state is entered, and the message has to carry
// the name of the empty slot.
TEST_F(RunTreeTest, AMissingSlotFailsTheBuildNamingIt) {
    InstallFakeStateSets();
    // Installed() is copied here, so clearing a slot has no effect until the changed set is
    // installed again.
    auto battle = BattleStateSet::Installed();
    battle.acting = nullptr;
    BattleStateSet::Install(battle);
    try {
        RogueLikeGameplayMode broken(nullptr, run, world);
        ADD_FAILURE() << "built without an acting state";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "The battle state slot ActingState is not installed");
    }
    // The day-loop set is copied, then both sets are installed afresh to bring the acting state
    // back. That leaves the presenter as the one empty slot in the second half.
    auto day = DayLoopStateSet::Installed();
    InstallFakeStateSets();
    day.presenter = nullptr;
    DayLoopStateSet::Install(day);
    EXPECT_THROW(
        {
            try {
                RogueLikeGameplayMode broken(nullptr, run, world);
            } catch (const platform::Exception& e) {
                EXPECT_STREQ(e.what(), "The day-loop state slot StageEventPresenter is not installed");
                // The message is checked inside and the exception thrown on, so EXPECT_THROW still
                // sees it; a build that doesn't throw fails there too.
                throw;
            }
        },
        platform::Exception);
}

// A test parent builds the same battle sub-tree as the mode.
TEST_F(RunTreeTest, TheBattleBuildsUnderAnyParent) {
    InstallFakeStateSets();
    // A bare state machine takes the mode's place, both as the root handed to the states and as
    // the parent that holds the battle.
    Machine parent;
    auto combat = RogueLikeGameplayMode::BuildCombatState(&parent, *run, world);
    parent.AddSubState(combat);
    // Entering the parent goes down through its default child, the battle, into the new round,
    // which is the state that accepts ShowIntent. No frame is stepped in this test, so entering
    // and sending must both finish at once.
    auto enter = parent.EnterAsync(nullptr, {});
    ASSERT_TRUE(enter.IsCompletedSuccessfully());
    auto send = parent.SendTriggerAsync(Triggers::Combats::Enemy::ShowIntent);
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_EQ(dynamic_cast<FakeStateBase*>(combat->CurrentSubState())->SlotName(), "ShowIntentState");
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// Plays runs in which the states drive themselves: a script's first function changes the run
// record, its second returns the trigger to send next.
class WholeRunTest : public Testing::ModeFixture {
protected:
    // Days until the goal (3) is passed; the day of `battleStage` is a battle that ends with
    // `battleEnd` (Combats.Win or Combats.Lose, the latter recording a lost result).
    void Play(int32_t battleStage, int32_t battleEnd) {
        // Replaces the fixture's goal of 5 and must be set before the mode starts, because the
        // scripts compare against it from the first day.
        run->stageEventData->goalStage = 3;
        std::unordered_map<std::string, FakeStateScript> scripts;
        // Selecting opens each day by raising the stage, so the first day is 1. The goal day is
        // still played: with goal 3 the run is won when the stage becomes 4.
        scripts["SelectingStageEventState"] = {[](BaseGameplayModeData& data) { ++data.stage; },
                                               [](BaseGameplayModeData& data) -> std::optional<int32_t> {
                                                   return data.stage > data.stageEventData->goalStage
                                                              ? Triggers::GameWin
                                                              : Triggers::StageEvents::Executing;
                                               }};
        scripts["ExecutingStageEventState"] = {
            nullptr, [battleStage](BaseGameplayModeData& data) -> std::optional<int32_t> {
                return data.stage == battleStage ? Triggers::Combats::StartCombat
                                                 : Triggers::StageEvents::NextDay;
            }};
        // The battle is decided in its first round. A loss stores its result in the combat data
        // before sending Lose, so the result exists by the time the run ends; a win stores none.
        scripts["NewRoundState"] = {
            [battleEnd](BaseGameplayModeData& data) {
                data.combatData = std::make_shared<CombatStateData>();
                if (battleEnd == Triggers::Combats::Lose)
                    data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, data.stage);
            },
            [battleEnd](BaseGameplayModeData&) -> std::optional<int32_t> { return battleEnd; }};
        // The combat data is dropped after a battle, so the following days run without it.
        scripts["RewardingStageEventState"] = {
            [](BaseGameplayModeData& data) { data.combatData.reset(); },
            [](BaseGameplayModeData&) -> std::optional<int32_t> { return Triggers::StageEvents::NextDay; }};
        scripts["Lose"] = {
            nullptr, [](BaseGameplayModeData&) -> std::optional<int32_t> { return Triggers::GameLose; }};
        ASSERT_NO_FATAL_FAILURE(StartMode(scripts));
        // Starting the mode steps two frames, which needn't cover the whole run. The won run needs
        // nine scripted triggers: two on day 1, four on day 2 with its battle, two on day 3 and
        // GameWin on day 4.
        Frames(60);
    }
};

TEST_F(WholeRunTest, DaysAWonBattleAndTheGoalPassedWinTheRunOnce) {
    ASSERT_NO_FATAL_FAILURE(Play(2, Triggers::Combats::Win));
    EXPECT_EQ(Chain(), "WinState");
    ASSERT_EQ(results->calls.size(), 1u);
    // Days 1 to 3 are played, and selecting raises the stage to 4 before it sends GameWin, so the
    // result carries 4. Executing is entered on the three played days, while combat and rewarding
    // are entered on day 2 alone.
    EXPECT_EQ(results->calls[0].result, BattleResult(BattleResultOutcome::Win, 4));
    EXPECT_EQ(analytics->reports.size(), 1u);
    EXPECT_EQ(log->Entries("ExecutingStageEventState"), 3);
    EXPECT_EQ(log->Entries("RewardingStageEventState"), 1);
    EXPECT_EQ(log->Entries("CombatState"), 1);
}

TEST_F(WholeRunTest, ABattleLostWithTheHeroDeadLosesTheRunWithItsRecordedResult) {
    ASSERT_NO_FATAL_FAILURE(Play(2, Triggers::Combats::Lose));
    EXPECT_EQ(Chain(), "LoseState");
    ASSERT_EQ(results->calls.size(), 1u);
    // The battle recorded its loss on day 2, and that result has to arrive unchanged. Built with
    // 2, it reads back as stage 1, so the stage field is one below the day passed in.
    EXPECT_EQ(results->calls[0].result, BattleResult(BattleResultOutcome::Lose, 2));
    EXPECT_EQ(results->calls[0].result.stage, 1);
    EXPECT_EQ(analytics->reports.size(), 1u);
}

}  // namespace
}  // namespace Game
