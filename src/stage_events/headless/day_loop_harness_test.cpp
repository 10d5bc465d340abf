#include "stage_events/headless/day_loop_harness.h"

#include <gtest/gtest.h>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/triggers.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/mode/ports/fake_states.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event.h"
#include "run/stage_event_executer.h"
#include "stage_events/headless/testing/stand_in_bindings.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

class DayLoopHarnessFakeDaysTest : public ::testing::Test {
protected:
    // Bindings and tables must be in place before a run is played. LoadTables answers an empty
    // string on success, so a loader's line stops the test here and shows up in the failure.
    void SetUp() override {
        Testing::RegisterStandInBindingsOnce();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }
    // Play leaves the installed sets as it found them, which here means the fakes stay installed.
    // Without these resets the next test would start on this one's scripts.
    void TearDown() override {
        DayLoopStateSet::ResetForTesting();
        BattleStateSet::ResetForTesting();
    }
    // Scripted day states: the selection goes on to the event, the event sends `trigger`.
    static void InstallDays(std::optional<int32_t> executingTrigger) {
        // A script is a pair: the first callback acts on the record when the state is entered, the
        // second picks the trigger to send. With nullopt as the trigger the state sends nothing
        // and the run stays in it.
        std::unordered_map<std::string, FakeStateScript> scripts;
        scripts["SelectingStageEventState"] = FakeStateScript{
            [](BaseGameplayModeData& data) {
                // The stage number is left alone, which is why the reports of these days speak of
                // stage 0.
                data.stageEventData->currentStageEventData =
                    std::make_shared<Data>(StageEventType::NormalBattle);
            },
            [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::Executing); }};
        scripts["ExecutingStageEventState"] =
            FakeStateScript{nullptr, [executingTrigger](BaseGameplayModeData&) { return executingTrigger; }};
        InstallFakeStateSets(std::move(scripts));
    }
};

TEST_F(DayLoopHarnessFakeDaysTest, ADayThatNeverEndsIsStuckNamingItsState) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    // Game time, not wall time: at 1/60 s a frame the run gives up after about 300 still frames.
    options.stillSeconds = 5;
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Stuck) << report.ResultLine();
    EXPECT_NE(report.error.find(
                  "stuck in StageEventState > ExecutingStageEventState at stage 0, last step none: 5 s"),
              std::string::npos)
        << report.error;
    EXPECT_NE(report.error.find("last step none"), std::string::npos) << report.error;
    // The installed states are as they were.
    EXPECT_TRUE(DayLoopStateSet::Installed().presenter);
}

TEST_F(DayLoopHarnessFakeDaysTest, AScriptedLossLosesTheRunThroughTheLostBattlesRule) {
    // No battle states are given in the options, so the battle is scripted and the policy's
    // winsBattle decides how it ends.
    InstallDays(Triggers::Combats::StartCombat);
    DayLoopOptions options;
    options.policy.winsBattle = [](const BaseGameplayModeData&) { return false; };
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Lose) << report.ResultLine();
    // The streamed part is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(report.consoleErrors.empty()) << report.consoleErrors.front();
    ASSERT_EQ(report.days.size(), 1u);
    // The day's data carries no dialogue and no popup, so both lists stay empty; the lost battle
    // shows as health 0.
    EXPECT_EQ(report.days[0].Text(), "stage 0 NormalBattle answers [] claims [] health 0 coin 50");
}

TEST_F(DayLoopHarnessFakeDaysTest, AHeldEndKeepsSteppingFramesUntilReleasedOrStopped) {
    InstallDays(Triggers::Combats::StartCombat);
    const auto lose = [](const BaseGameplayModeData&) { return false; };
    DayLoopOptions plain;
    plain.policy.winsBattle = lose;
    // The same options give the same run, so this count is the baseline that the held and the
    // stopped run are measured against.
    const int64_t unheld = DayLoopHarness::Play(plain).frames;

    // Held for 30 more frames, each seen by onFrame; the result is still the run's.
    DayLoopOptions held;
    held.policy.winsBattle = lose;
    int64_t seen = 0, heldFrames = 0;
    held.onFrame = [&](BaseGameplayModeData&, int64_t frame) { seen = frame; };
    // The counter goes up with each question: calls 1 to 30 answer true and call 31 answers false,
    // which gives exactly 30 extra frames.
    held.holdAtEnd = [&] { return ++heldFrames <= 30; };
    const auto report = DayLoopHarness::Play(held);
    EXPECT_EQ(report.result, DayLoopResult::Lose) << report.ResultLine();
    EXPECT_EQ(report.frames, unheld + 30);
    EXPECT_EQ(seen, report.frames);

    // A stop ends the hold at once.
    DayLoopOptions stopped;
    stopped.policy.winsBattle = lose;
    stopped.holdAtEnd = [] { return true; };
    int64_t frames = 0;
    stopped.onFrame = [&](BaseGameplayModeData&, int64_t frame) { frames = frame; };
    // Asked after every frame, also before the run is lost, but frames cannot pass unheld + 5
    // until the hold has begun. It first holds at unheld + 6, the frame count expected below.
    stopped.stopWhen = [&] { return frames > unheld + 5; };
    EXPECT_EQ(DayLoopHarness::Play(stopped).frames, unheld + 6);
}

TEST_F(DayLoopHarnessFakeDaysTest, AChapterWithoutARowFailsTheSetUpNamingTableAndId) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    // The days installed above are not reached: the chapter's row is looked up during set-up, and
    // a missing one comes back as a result with an error line.
    options.chapter = 999;
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::SetupFailed);
    EXPECT_NE(report.error.find("no row 999 in Configuration/Campaigns/Chapter"), std::string::npos)
        << report.error;
}

TEST_F(DayLoopHarnessFakeDaysTest, AnUnreadableSnapshotFailsTheSetUp) {
    InstallDays(std::nullopt);
    DayLoopOptions options;
    // Text that cannot be parsed ends in SetupFailed too; no new run is started in its place.
    options.resumeFrom = "{ not a run";
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::SetupFailed);
    EXPECT_NE(report.error.find("the saved run cannot be read"), std::string::npos) << report.error;
}

// A small executing state for the harness's own tests: it injects and enters the day's event and
// carries out its transitions, so the harness's player can be checked apart from the game's states.
class TestExecutingState final : public Quendar::Core::AsyncHierarchyStateMachine,
                                 public IStageEventExecuter {
public:
    // Keeps references to the record and the world, so both must outlive the state; the presenter
    // is shared. The context itself is not kept.
    explicit TestExecutingState(const DayLoopContext& context)
        : AsyncHierarchyStateMachine(context.state.root),
          data_(context.state.data),
          world_(context.state.world),
          presenter_(context.presenter) {}

    IStageEventPresenter& Presenter() override { return *presenter_; }
    void StartCombat() override { Send(Triggers::Combats::StartCombat); }
    // Saves while the day's data is still set, because the save takes the day's dialogue into the
    // run's log. Clearing first would leave it nothing to take. The trigger goes last, so the next
    // state finds the day already cleared.
    void EndDay() override {
        data_.Save();
        data_.stageEventData->currentStageEventData = nullptr;
        Send(Triggers::StageEvents::NextDay);
    }
    void PickReward() override { Send(Triggers::StageEvents::PickReward); }
    // There are no enemies to deploy or dispose of here. A finished task lets an event that awaits
    // it go straight on to its next call.
    platform::Task<> DeployEnemiesAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    // The delay runs on the main scheduler, so it passes with the harness's stepped frames. The
    // choices are released on the world's view after it, and until then a blocked step gets no
    // answer.
    platform::Task<> UnblockChoicesAsync(float delay, platform::CancellationToken token) override {
        co_await platform::Scheduler::Main().Delay(delay, token);
        world_.StageEventView().UnblockChoice();
    }

protected:
    // The base class enters first, then the event is looked up by the name of the day's event
    // type. Inject has to come before EnterAsync, since it gives the event the record, this
    // executer and the world. With no binding for the name the state is entered but sends nothing.
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
        // A shared copy rather than a reference to the field: EndDay can clear the field while the
        // event is still running, and the day's data must last until EnterAsync is done.
        auto day = data_.stageEventData->currentStageEventData;
        std::shared_ptr<IStageEvent> event;
        if (!Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet(platform::EnumName(day->eventEventType),
                                                                    event))
            co_return;
        event->Inject(data_, *this, world_);
        co_await event->EnterAsync(day, token);
    }

private:
    // The executer's calls return void and come from inside a running event, so the transition is
    // started and not awaited. A cancelled send is ignored instead of being reported as an error.
    void Send(int32_t trigger) { platform::IgnoreCancellation(SendTriggerAsync(trigger, {})).Forget(); }

    BaseGameplayModeData& data_;
    ICombatWorld& world_;
    std::shared_ptr<IStageEventPresenter> presenter_;
};

// Days of stand-ins on scripted selection and reward states: day N plays `days[N - 1]`; the run is
// won after the last.
class DayLoopHarnessStandInDaysTest : public DayLoopHarnessFakeDaysTest {
protected:
    void TearDown() override {
        for (const auto& name : Testing::StandInStageEventNames())
            Testing::StandIn(name)->SetDay(
                Testing::ScriptedDay::Default(*platform::EnumTryParse<StageEventType>(name)));
        DayLoopHarnessFakeDaysTest::TearDown();
    }
    // Hides the base fixture's InstallDays. The list is captured by value, because the script runs
    // later, during Play, when the caller's list is gone.
    static void InstallDays(std::vector<StageEventType> days) {
        std::unordered_map<std::string, FakeStateScript> scripts;
        scripts["SelectingStageEventState"] =
            FakeStateScript{nullptr, [days](BaseGameplayModeData& data) {
                                // Checked before the stage goes up. With three days, stages 0, 1
                                // and 2 start days 1, 2 and 3, and the selection at stage 3 sends
                                // GameWin.
                                if (data.stage >= static_cast<int32_t>(days.size()))
                                    return std::optional<int32_t>(Triggers::GameWin);
                                // Raised before the event creates its data, so CreateData sees the
                                // number of the day about to be played; the list is then read at
                                // stage - 1.
                                ++data.stage;
                                std::shared_ptr<IStageEvent> event;
                                Quendar::Core::TypeBinder::Binded<IStageEvent>::TryGet(
                                    platform::EnumName(days[static_cast<size_t>(data.stage - 1)]), event);
                                data.stageEventData->currentStageEventData = event->CreateData(data);
                                return std::optional<int32_t>(Triggers::StageEvents::Executing);
                            }};
        // Reached after a won battle, which does not go through EndDay, so the save and the
        // clearing happen here. The battle's data is dropped as well, so that the next day starts
        // without it.
        scripts["RewardingStageEventState"] = FakeStateScript{
            [](BaseGameplayModeData& data) {
                data.Save();
                data.stageEventData->currentStageEventData = nullptr;
                data.combatData = nullptr;
            },
            [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::NextDay); }};
        InstallFakeStateSets(std::move(scripts));
        // Read back after the fakes are installed: just the executing state is replaced and the
        // scripted states around it stay. Done in the other order, InstallFakeStateSets would
        // overwrite the replacement.
        auto set = DayLoopStateSet::Installed();
        set.executing = [](const DayLoopContext& context) {
            return std::make_shared<TestExecutingState>(context);
        };
        DayLoopStateSet::Install(std::move(set));
    }
};

TEST_F(DayLoopHarnessStandInDaysTest, ThePlayerAnswersEachStepWithItsFirstChoiceAndEveryDayIsLined) {
    InstallDays({StageEventType::Campfire, StageEventType::CursedAltar, StageEventType::NormalBattle});
    const auto report = DayLoopHarness::Play({});
    ASSERT_EQ(report.result, DayLoopResult::Win) << report.ResultLine();
    EXPECT_TRUE(report.consoleErrors.empty()) << report.consoleErrors.front();
    EXPECT_EQ(report.DaysText(),
              "stage 1 Campfire answers [0 -1] claims [] health 250 coin 50\n"
              "stage 2 CursedAltar answers [0 0] claims [] health 250 coin 50\n"
              "stage 3 NormalBattle answers [0 0] claims [] health 250 coin 50\n");
    // Two steps a day over three days; the closing step of the Campfire is answered with choice
    // -1, which counts like any other answer.
    EXPECT_EQ(report.answers, 6);
    // Each step was shown to the log and kept in its day's dialogue, which the saves took into the
    // run's log.
    ASSERT_EQ(report.snapshots.size(), 4u);
    // Four saves: one at the run's start, before any day, and then one for each of the three days.
    EXPECT_EQ(report.snapshots[0].stage, 0);
    EXPECT_EQ(report.snapshots[0].statePath, "InitializingState");
    EXPECT_EQ(report.snapshots[1].stage, 1);
    EXPECT_EQ(report.snapshots[1].statePath, "StageEventState > TestExecutingState");
    // The battle day is saved by the reward state, while the Campfire day above was saved by
    // EndDay inside the executing state.
    EXPECT_EQ(report.snapshots[3].statePath, "StageEventState > RewardingStageEventState");
    EXPECT_NE(report.snapshots[3].text.find("stand_in_NormalBattle_close"), std::string::npos);
    EXPECT_EQ(Testing::StandIn("NormalBattle")->calls,
              (std::vector<std::string>{"DeployEnemies", "StartCombat"}));
}

TEST_F(DayLoopHarnessStandInDaysTest, OneSetOfOptionsPlaysToOneHash) {
    InstallDays({StageEventType::Campfire, StageEventType::NormalBattle, StageEventType::HiddenStash});
    const auto first = DayLoopHarness::Play({});
    const auto second = DayLoopHarness::Play({});
    ASSERT_EQ(first.result, DayLoopResult::Win) << first.ResultLine();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.finalRecord, second.finalRecord);
    DayLoopOptions other;
    other.seed = 2;
    EXPECT_NE(DayLoopHarness::Play(other).finalRecord, first.finalRecord);
}

TEST_F(DayLoopHarnessStandInDaysTest, ABlockedStepIsAnsweredOnlyOnceItsChoicesAreReleased) {
    InstallDays({StageEventType::Campfire});
    auto day = Testing::ScriptedDay::Default(StageEventType::Campfire);
    // Makes the opening step a blocked one. While nothing releases it the player waits, and the
    // run ends as stuck after 5 s with no answers.
    day.steps[0].tag = DialogueState::DialogTag::ChoiceWithBlock;
    Testing::StandIn("Campfire")->SetDay(day);
    DayLoopOptions options;
    options.stillSeconds = 5;
    const auto held = DayLoopHarness::Play(options);
    EXPECT_EQ(held.result, DayLoopResult::Stuck);
    EXPECT_NE(held.error.find("last step \"stand_in_Campfire_open\""), std::string::npos) << held.error;
    EXPECT_EQ(held.answers, 0);

    day.steps[0].unblock = true;
    Testing::StandIn("Campfire")->SetDay(day);
    const auto released = DayLoopHarness::Play(options);
    EXPECT_EQ(released.result, DayLoopResult::Win) << released.ResultLine();
    // One answer for the released opening step and one for the closing step.
    EXPECT_EQ(released.answers, 2);
}

TEST_F(DayLoopHarnessStandInDaysTest, DisabledChoicesOrAPlayingClipHoldThePlayerBack) {
    InstallDays({StageEventType::Campfire});
    RecordingCombatWorld world;
    // The world belongs to the test, so the flag is set before Play and no step of the run turns
    // it back on. The player then gives no answer at all.
    world.RecordedStageEventView().SetInteractableChoice(false);
    DayLoopOptions disabled;
    disabled.world = &world;
    disabled.stillSeconds = 5;
    EXPECT_EQ(DayLoopHarness::Play(disabled).answers, 0);

    // A clip plays for the first 100 frames: the first answer comes in the frame after it ends.
    int64_t frame = 0, answeredAt = 0;
    DayLoopOptions clip;
    clip.clipPlaying = [&frame] { return frame <= 100; };
    clip.onFrame = [&frame, &answeredAt](BaseGameplayModeData& run, int64_t now) {
        frame = now;
        // Zero means not seen yet. More than one dialogue state means that the first step was
        // answered and the second is shown. The event is checked for null first, since it is
        // cleared between days.
        if (!answeredAt && run.stageEventData->currentStageEventData &&
            !run.stageEventData->currentStageEventData->dialogueStates.empty() &&
            run.stageEventData->currentStageEventData->dialogueStates.size() > 1)
            answeredAt = now;
    };
    const auto report = DayLoopHarness::Play(clip);
    EXPECT_EQ(report.result, DayLoopResult::Win) << report.ResultLine();
    // The clip still counts as playing while frame is 100 and is over once onFrame has set 101.
    // The step that follows the answer is then first seen by onFrame in frame 102.
    EXPECT_EQ(answeredAt, 102);
}

TEST_F(DayLoopHarnessFakeDaysTest, APopupIsAnsweredInTheFrameAfterItAppears) {
    // The reward step shows an item result and waits; the player closes it by hiding it.
    int64_t frame = 0, shownIn = 0, closedIn = 0;
    std::unordered_map<std::string, FakeStateScript> scripts;
    scripts["SelectingStageEventState"] = FakeStateScript{
        [](BaseGameplayModeData& data) {
            data.stageEventData->currentStageEventData = std::make_shared<Data>(StageEventType::Campfire);
        },
        [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::Executing); }};
    scripts["ExecutingStageEventState"] = FakeStateScript{
        nullptr,
        [](BaseGameplayModeData&) { return std::optional<int32_t>(Triggers::StageEvents::PickReward); }};
    // This script has no trigger callback, so the run stays in the reward state once the popup is
    // closed. Being stuck after 1 s is the expected end here, not a failure.
    scripts["RewardingStageEventState"] = FakeStateScript{[&](BaseGameplayModeData&) {
        shownIn = frame + 1;  // the frame being stepped
        auto state = std::make_shared<ItemResultPopupState>();
        state->onHidePopupCallback = [&]() -> platform::Task<> {
            closedIn = frame;  // the player answers after the frame's step
            return platform::CompletedTask();
        };
        (void)GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ItemResult, state, {});
    }};
    InstallFakeStateSets(std::move(scripts));
    DayLoopOptions options;
    options.stillSeconds = 1;
    options.onFrame = [&frame](BaseGameplayModeData&, int64_t now) { frame = now; };
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Stuck);
    ASSERT_GT(shownIn, 0);
    // Shown in frame N, the popup is closed in frame N + 1, not in N itself.
    EXPECT_EQ(closedIn, shownIn + 1);
    ASSERT_EQ(report.days.size(), 1u);
    EXPECT_EQ(report.days[0].claims, (std::vector<std::string>{"ItemResult:close"}));
}

TEST_F(DayLoopHarnessStandInDaysTest, AFailedChoiceEndsTheRunAsFailed) {
    InstallDays({StageEventType::Campfire});
    auto day = Testing::ScriptedDay::Default(StageEventType::Campfire);
    day.steps[1].choices[0].action = Testing::ScriptedAction::Fail;
    Testing::StandIn("Campfire")->SetDay(day);
    const auto report = DayLoopHarness::Play({});
    EXPECT_EQ(report.result, DayLoopResult::Failed);
    EXPECT_NE(report.error.find("a choice failed: "), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("the stand-in's choice fails"), std::string::npos) << report.error;
}

TEST_F(DayLoopHarnessStandInDaysTest, TooManyAnswersInOneDayIsStuck) {
    InstallDays({StageEventType::Campfire});
    Testing::ScriptedDay day;
    day.steps.push_back(
        {"stand_in_loop", DialogueState::DialogTag::Dialog, {{0, Testing::ScriptedAction::NextStep}}});
    day.steps.push_back(
        {"stand_in_loop", DialogueState::DialogTag::Dialog, {{0, Testing::ScriptedAction::NextStep}}});
    // Each answer shows the next step; past the last the stand-in shows nothing, so make it loop.
    for (int i = 0; i < 300; ++i) day.steps.push_back(day.steps.front());
    // The day now has 302 steps, far more than the 20 answers allowed, so it cannot run out of
    // steps before the limit is hit.
    Testing::StandIn("Campfire")->SetDay(day);
    DayLoopOptions options;
    options.maxAnswersPerDay = 20;
    const auto report = DayLoopHarness::Play(options);
    EXPECT_EQ(report.result, DayLoopResult::Stuck);
    // The limit itself is still allowed: answer 20 passes and answer 21 ends the run.
    EXPECT_NE(report.error.find("21 answers in one day (more than 20)"), std::string::npos) << report.error;
}

// Observe takes the game time, a text that stands for the current progress, and the day's answer
// count. It returns a reason once the run counts as stuck.
TEST(StuckWatchTest, StillTimeAndAnswersPerDay) {
    StuckWatch watch(120, 200);
    EXPECT_FALSE(watch.Observe(0, "a", 0));
    EXPECT_FALSE(watch.Observe(119.9, "a", 0));
    // 130 s is past the 120 s limit, but the text changed in this same call, so the wait restarts
    // at 130 instead of being reported.
    EXPECT_FALSE(watch.Observe(130, "b", 0));  // a change starts the wait again
    EXPECT_FALSE(watch.Observe(249.9, "b", 0));
    // 250 - 130 is exactly 120, which already counts as stuck; 249.9 gave 119.9 and did not.
    const auto still = watch.Observe(250, "b", 0);
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, "120 s of game time without a change");
    const auto answers = StuckWatch(120, 200).Observe(0, "a", 201);
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers, "201 answers in one day (more than 200)");
    // Unlike the time limit, the answer limit must be exceeded: 200 passes and 201 does not.
    EXPECT_FALSE(StuckWatch(120, 200).Observe(0, "a", 200));
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents::Headless
