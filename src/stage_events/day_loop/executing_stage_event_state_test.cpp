/*
 * Runs the executing state inside a day loop whose other states are scripted. A test typically has
 * the event's opening hand out the executer, resumes a day of a chosen type, calls the executer as
 * the view would and lets frames pass for the detached triggers to land. Outcomes are read from
 * the log of state entries, the texts given to storage and the calls recorded by the world.
 */
#include "stage_events/day_loop/executing_stage_event_state.h"

#include <gtest/gtest.h>

#include "platform/tasks/cancellation.h"
#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/triggers.h"
#include "stage_events/day_loop/testing/day_loop_fixture.h"

namespace Game::Gameplay::StageEvents::Testing {
namespace {

using GameSystem::Audio::BgmKey;
using Modes::Base::ExecutingStageEventState;

// Tests reach the state under test only through the executer pointer, which an onEnter script
// sets. The pointer does not own the state, so it is of no use once the loop is gone.
class ExecutingDay : public DayLoopFixture {
protected:
    // A resumed day of `type`, run by the game's executing state; the selector and rewarding
    // state stay scripted, so the next day shows as one more selecting entry.
    void ResumeDay(StageEventType type) {
        run->stage = 5;
        run->stageEventData->currentStageEventData = std::make_shared<Data>(type);
        // On the first entry the scripted selector finds the resumed record and sends Executing.
        // Once the day is over the record is null and it sends nothing, so the loop comes to rest
        // in the selector.
        StartDayLoop({{"SelectingStageEventState",
                       {nullptr,
                        [](BaseGameplayModeData& data) -> std::optional<int32_t> {
                            if (!data.stageEventData->currentStageEventData) return std::nullopt;
                            return Triggers::StageEvents::Executing;
                        }}}},
                     {"SelectingStageEventState", "RewardingStageEventState"});
    }
    IStageEventExecuter* executer = nullptr;
};

// A type without an event class: saved with the record cleared, then the next day.
TEST_F(ExecutingDay, ADayWithoutAnEventClassIsSavedClearedAndSkipped) {
    ResumeDay(StageEventType::Alchemist);
    EXPECT_FALSE(Loop().currentStageEventData);
    // One entry for the resumed day and one for the day after the skipped one.
    EXPECT_EQ(log->Entries("SelectingStageEventState"), 2);
    ASSERT_FALSE(storage->texts.empty());
    EXPECT_EQ(storage->texts.back().find("\"currentStageEventData\""), std::string::npos);
    // The view was given nothing to show, because the state returned before entering any event.
    EXPECT_TRUE(world.RecordedStageEventView().SetupStates().empty());
}

// EndDay keeps the finished day in the text taken at its save exactly once, with no record and
// no battle data, and a second EndDay in the same day is ignored.
TEST_F(ExecutingDay, EndDayAppendsTheDayClearsThenSavesAndMovesOnOnce) {
    DialogueState step;
    step.type = StageEventType::Campfire;
    step.description = "campfire-opening";
    scripts.onEnter[StageEventType::Campfire] = [&](IStageEventExecuter& e,
                                                    const std::shared_ptr<Data>& data) {
        executer = &e;
        // The line goes into the day's own record, not the run's log, so finding it in the log
        // later shows that EndDay moved it there.
        data->dialogueStates.push_back(step);
    };
    // Battle data is present beforehand, so its absence from the saved text shows that EndDay
    // cleared it.
    run->combatData = std::make_shared<CombatStateData>();
    ResumeDay(StageEventType::Campfire);
    ASSERT_NE(executer, nullptr);
    // Counted after the opening, so the one extra save can only come from the EndDay calls.
    const size_t saves = storage->texts.size();
    platform::ConsoleCapture console;
    executer->EndDay();
    // The flag set by the first call refuses this one, whether or not the state change has
    // finished.
    executer->EndDay();
    Frames(3);
    ASSERT_EQ(storage->texts.size(), saves + 1);
    const std::string& text = storage->texts.back();
    EXPECT_EQ(text.find("\"currentStageEventData\""), std::string::npos);
    EXPECT_EQ(text.find("\"combatData\""), std::string::npos);
    EXPECT_EQ(run->dialogueStates.size(), 1u);
    const auto first = text.find("campfire-opening");
    ASSERT_NE(first, std::string::npos);
    // Searching again from one past the first hit finds a repeat anywhere later in the text.
    EXPECT_EQ(text.find("campfire-opening", first + 1), std::string::npos);
    EXPECT_EQ(log->Entries("SelectingStageEventState"), 2);
    EXPECT_TRUE(
        console.Contains(platform::ConsoleLevel::Warning, "EndDay ignored: the day has already moved on"));
}

// PickReward takes the shared flag first, so the StartCombat after it is refused although it asks
// for a different transition.
TEST_F(ExecutingDay, PickRewardAndStartCombatMoveTheDayOnOnceEach) {
    scripts.onEnter[StageEventType::Campfire] = [&](IStageEventExecuter& e, const std::shared_ptr<Data>&) {
        executer = &e;
    };
    ResumeDay(StageEventType::Campfire);
    ASSERT_NE(executer, nullptr);
    executer->PickReward();
    executer->StartCombat();
    Frames(2);
    EXPECT_EQ(log->Entries("RewardingStageEventState"), 1);
    EXPECT_EQ(log->Entries("CombatState"), 0);
    ASSERT_TRUE(Loop().currentStageEventData);  // the rewarding state reads it
}

// Both types move on to combat, but only ThievesGang has an event that is a combat controller;
// NormalBattle must leave the run's controller null.
TEST_F(ExecutingDay, StartCombatSetsTheControllerOnlyForAnEventThatIsOne) {
    for (StageEventType type : {StageEventType::NormalBattle, StageEventType::ThievesGang}) {
        SCOPED_TRACE(platform::EnumName(type));
        NewRun();
        run->randomState = RandomState::WithSeed(7);
        run->stageEventData->goalStage = 60;
        // Cleared so that a type whose event never opens stops at the assertion below instead of
        // using the previous run's pointer.
        executer = nullptr;
        scripts.onEnter[type] = [&](IStageEventExecuter& e, const std::shared_ptr<Data>&) { executer = &e; };
        ResumeDay(type);
        ASSERT_NE(executer, nullptr);
        executer->StartCombat();
        Frames(2);
        EXPECT_EQ(log->Entries("CombatState"), 1);
        EXPECT_EQ(run->combatController != nullptr, type == StageEventType::ThievesGang);
        mode.reset();
    }
}

// A fight deploys its enemies first (combat preparation becomes current), then still starts the
// battle from the executing state; taking the enemies away again plays one clip and resets scopes.
TEST_F(ExecutingDay, DeployedEnemiesStillLeadIntoTheBattleFromTheExecutingState) {
    scripts.onEnter[StageEventType::NormalBattle] = [&](IStageEventExecuter& e,
                                                        const std::shared_ptr<Data>&) { executer = &e; };
    ResumeDay(StageEventType::NormalBattle);
    ASSERT_NE(executer, nullptr);
    auto deploy = executer->DeployEnemiesAsync({});
    Frames(2);
    ASSERT_TRUE(deploy.IsCompletedSuccessfully());
    EXPECT_EQ(log->Entries("PrepareCombatState"), 1);
    // Counted after the deployment, so the difference covers the disposal alone.
    const size_t plays = world.PlayCalls().size();
    auto dispose = executer->DisposeSpawnedEnemiesAsync({});
    Frames(1);
    ASSERT_TRUE(dispose.IsCompletedSuccessfully());
    ASSERT_EQ(world.PlayCalls().size(), plays + 1);
    // The single clip is the dispose clip, handed on by its closed scope.
    EXPECT_EQ(world.PlayCalls().back().clips.size(), 1u);
    EXPECT_EQ(run->triggerScope->current().ID, 0);
    // Deploying and disposing did not use up the day's transition, so this call is still accepted.
    executer->StartCombat();
    Frames(2);
    EXPECT_EQ(log->Entries("CombatState"), 1);
}

// The rows cover the three outcomes: a boss battle, a battle of another difficulty (MimicSurprise)
// and an event that is no battle (Campfire).
TEST_F(ExecutingDay, TheDaysMusicFollowsTheEventAndItsBattleDifficulty) {
    struct Row {
        StageEventType type;
        BgmKey music;
    };
    for (const Row row : {Row{StageEventType::BossBattle, BgmKey::BossBattle},
                          Row{StageEventType::MimicSurprise, BgmKey::NormalBattle},
                          Row{StageEventType::Campfire, BgmKey::StageEvent}}) {
        const auto event = Registry::Get(platform::EnumName(row.type));
        ASSERT_TRUE(event);
        EXPECT_EQ(ExecutingStageEventState::MusicFor(*event, row.type), row.music)
            << platform::EnumName(row.type);
    }
}

// The entered scope resolves after the event's opening work, and its clips play then.
TEST_F(ExecutingDay, TheEnteredScopeFollowsTheOpening) {
    size_t playsAtOpening = 0;
    scripts.onEnter[StageEventType::Campfire] = [&](IStageEventExecuter& e, const std::shared_ptr<Data>&) {
        executer = &e;
        // Taken during the opening, so the one further play counted below must come from the scope
        // resolved after it.
        playsAtOpening = world.PlayCalls().size();
    };
    ResumeDay(StageEventType::Campfire);
    EXPECT_EQ(world.PlayCalls().size(), playsAtOpening + 1);
    EXPECT_TRUE(run->triggerScope && run->triggerScope->current().ID == 0);
}

// Both waits last 0.5 s. The cancel must fall inside that time and the remaining frames must carry
// past it: at 60 frames a second, 10 frames are about 0.17 s and 40 about 0.67 s.
TEST_F(ExecutingDay, UnblockingWaitsItsDelayAndACancelledWaitLeavesTheChoicesBlocked) {
    scripts.onEnter[StageEventType::Campfire] = [&](IStageEventExecuter& e, const std::shared_ptr<Data>&) {
        executer = &e;
    };
    ResumeDay(StageEventType::Campfire);
    ASSERT_NE(executer, nullptr);
    auto& view = world.RecordedStageEventView();
    platform::CancellationTokenSource cancel;
    auto cancelled = executer->UnblockChoicesAsync(0.5f, cancel.Token());
    auto waited = executer->UnblockChoicesAsync(0.5f, {});
    Frames(10);
    cancel.Cancel();
    Frames(30);
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_TRUE(cancelled.IsCanceled());
    if (cancelled.IsFaulted()) cancelled.MarkObserved();
    // The one unblock belongs to the wait that ran its full time.
    EXPECT_EQ(view.unblockCalls, 1);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Testing
