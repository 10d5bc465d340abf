// The loading screen on the stepped clock, its bar read from the layout's real Slider.
#include "boot/loading_view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "boot/boot_layout_readers.h"
#include "boot/callback_processor.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Boot {
namespace {

using Status = LoadingViewController::LoadingStatus;
using platform::CancellationToken;
using platform::Task;
using Result = Quendar::Core::Result<>;

// The co_return is never reached, but it makes this a coroutine, so the exception ends up in the
// returned task and does not leave the call itself.
Task<> Fault() {
    platform::Throw(platform::ExceptionKind::General, "phase fault");
    co_return;
}
// The phase-1 form: it faults with an exception, which is not the same as completing with an error
// Result.
Task<Result> FaultResult() {
    platform::Throw(platform::ExceptionKind::General, "phase fault");
    co_return Result::Ok();
}

// Each step is scripted; every call and its token is kept.
struct FakeProcessor : ILoadingProcessor {
    // An empty script falls back to a default: the interface's own InitializeAsync for this one, a
    // completed task for the other two.
    std::function<Task<Result>(CancellationToken)> init;
    std::function<Task<>(CancellationToken)> load;
    std::function<Task<>(CancellationToken)> finish;
    // The redirect and retry steps of WriteStatus write here too, so one list shows the order of
    // steps across the processor and the state's callbacks.
    std::vector<std::string> calls;
    // Kept beyond the call, so a test can still ask about cancellation once the run was replaced
    // or the screen destroyed.
    CancellationToken loadToken;

    // The call is recorded before the script runs, so a phase that faults still appears in the
    // list.
    Task<Result> InitializeAsync(CancellationToken t) override {
        calls.push_back("init");
        return init ? init(t) : ILoadingProcessor::InitializeAsync(t);
    }
    Task<> LoadingResourceAsync(CancellationToken t) override {
        calls.push_back("load");
        loadToken = t;
        return load ? load(t) : platform::CompletedTask();
    }
    Task<> FinishedLoadingAsync(CancellationToken t) override {
        calls.push_back("finish");
        return finish ? finish(t) : platform::CompletedTask();
    }
    Task<> OnFailedAsync(CancellationToken) override {
        calls.push_back("failed");
        return platform::CompletedTask();
    }
};

// Gives each test a new loading screen from the real layout and drives the frame clock by hand. A
// test starts a run, steps it with RunUntil and then reads the slider, the content's active flag
// and the processor's calls.
class LoadingViewControllerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadingViewController::ResetForTesting();
        RegisterBootLayoutReaders();
        root = platform::LayoutLoader::Instantiate(kLoadingScreenAddress, canvasObject);
        screen = root->GetComponent<LoadingViewController>();
        // These are ASSERTs because the next checks dereference the pointers; a fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->sliderProgress, nullptr);
        ASSERT_EQ(screen->rectContent, platform::AsRect(platform::FindByPath(root, "Content")));
    }
    // The port, the factory table and the singleton are static and outlive the fixture. A factory
    // left in the table could hold references to a finished test's locals, as the one in the port
    // test does.
    void TearDown() override {
        ::Game::LoadingViewController::ResetForTesting();
        LoadingViewController::ProcessFactories().clear();
        LoadingViewController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    bool Shown() const { return screen->rectContent->gameObject().activeSelf(); }
    float Bar() const { return screen->sliderProgress->value(); }
    // Fine frames, so that each wait overshoots by under one frame; the bar is read at each step.
    void RunUntil(const Task<>& task, double limit = 30) {
        // The limit is a time on the clock, not a duration: calls with 4.9 and then 9.9 run the
        // second for 5 s. At the limit the task is simply left incomplete, so the caller has to
        // check that it ended.
        while (!task.IsCompleted() && platform::FrameLoop::Main().Time() < limit) {
            // Sampling comes before the frame, so the step taken inside LoadingAsync itself is
            // caught as bar[0]. The comparison adds one value per step only while the test has a
            // single run, since Steps() counts the current run and bar is not cleared. A destroyed
            // screen is not read.
            if (screen->IsAlive() && screen->Steps() != static_cast<int>(bar.size())) bar.push_back(Bar());
            platform::FrameLoop::Main().RunFrames(1, kDt);
        }
    }
    double Now() const { return platform::FrameLoop::Main().Time(); }
    // Fifteen frames fit into one wait of 0.15 s, so no step falls between two samples.
    static constexpr double kDt = 0.01;

    platform::GameObject* root = nullptr;
    LoadingViewController* screen = nullptr;
    std::vector<float> bar;  // the slider's value after each step
};

TEST_F(LoadingViewControllerTest, PhasesAtOnceFillInFiftyOneStepsAndTakeEightPointFifteenSeconds) {
    auto processor = std::make_shared<FakeProcessor>();
    auto run = screen->LoadingAsync(processor);
    // No frame has run yet: the content has to be shown within the call, before the run first
    // suspends.
    EXPECT_TRUE(Shown());
    RunUntil(run);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // Single precision: 50 steps of 0.02 fall just short of 1.
    ASSERT_EQ(bar.size(), 51u);
    EXPECT_EQ(bar[0], 0.02f);
    // The sum is built by repeated addition because 23 * 0.02f may round differently and the
    // comparison is exact. The 23rd value, about 0.46, lies above the phase-1 cap of 0.45, which
    // shows that a phase already complete does not hold the bar.
    float count = 0;
    for (int i = 0; i < 23; ++i) count += 0.02f;
    EXPECT_EQ(bar[22], count);
    EXPECT_LT(bar[49], 1.0f);
    // The 51st step would come to about 1.02; the bar has to read exactly 1.
    EXPECT_EQ(bar[50], 1.0f);
    // 51 × 0.15 + 0.15 + max(finish, 0.25) + 0.1, each of the 54 waits up to a frame late.
    EXPECT_GE(Now(), 8.15 - 1e-6);
    // 54 waits of at most 0.01 s lateness add 0.54 s, so the run must end by 8.69 s. The bounds
    // are clock times and count on the test starting at 0.
    EXPECT_LE(Now(), 8.15 + 54 * kDt);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"init", "load", "finish"}));
}

TEST_F(LoadingViewControllerTest, LongPhasesHoldTheBarAtTheirCapsAndALongFinishingStepSetsTheEnd) {
    auto processor = std::make_shared<FakeProcessor>();
    processor->init = [](CancellationToken) -> Task<Result> {
        co_await platform::Delay(5);
        co_return Result::Ok();
    };
    processor->load = [](CancellationToken t) -> Task<> { co_await platform::Delay(5, t); };
    processor->finish = [](CancellationToken t) -> Task<> { co_await platform::Delay(1, t); };
    auto run = screen->LoadingAsync(processor);
    // Stops just before phase 1 ends at 5 s. The cap was reached after 23 steps, about 3.5 s in,
    // so the bar has been waiting there for more than a second.
    RunUntil(run, 4.9);
    EXPECT_EQ(Bar(), LoadingViewController::kPhase1Cap);
    // 22 steps give 0.44; the 23rd would give 0.46 and is held at 0.45.
    EXPECT_EQ(bar[22], LoadingViewController::kPhase1Cap);
    EXPECT_LT(bar[21], LoadingViewController::kPhase1Cap);
    // Phase 2 also lasts 5 s and follows phase 1, so 9.9 s is still inside it.
    RunUntil(run, 9.9);
    EXPECT_EQ(Bar(), LoadingViewController::kPhase2Cap);
    RunUntil(run);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // While phase 2 holds the bar, every further step samples 0.9 again, so the first expectation
    // takes off all but one of those samples. From 0.45, 22 steps reach 0.89 and the 23rd, which
    // would be 0.91, is held at 0.9.
    const auto count = [&](auto pred) { return std::count_if(bar.begin(), bar.end(), pred); };
    // 23 steps from the phase-1 hold to 0.9, and 6 from 0.9 to full.
    EXPECT_EQ(count([](float v) {
                  return v > LoadingViewController::kPhase1Cap && v <= LoadingViewController::kPhase2Cap;
              }) - (count([](float v) { return v == LoadingViewController::kPhase2Cap; }) - 1),
              23);
    // Exact arithmetic would need five steps of 0.02 from 0.9; in single precision the fifth falls
    // just short of 1, so a sixth is taken.
    EXPECT_EQ(count([](float v) { return v > LoadingViewController::kPhase2Cap; }), 6);
    EXPECT_EQ(bar.back(), 1.0f);
}

// One row per edge case: the processor's script, then what the run did.
struct StatusCase {
    const char* name;
    // Receives the live screen as well, because a scripted phase reports its outcome by writing
    // the screen's state.
    std::function<void(FakeProcessor&, LoadingViewController&)> script;
    // With the extra step the status is also evaluated between the phases, as the last two rows
    // show by differing in this flag alone.
    bool withModify;
    std::vector<std::string> calls;
    Status finalStatus;
    int retries = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// Every row runs on its own screen, since the fixture is set up anew for each parameter.
class LoadingStatusCases : public LoadingViewControllerTest,
                           public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LoadingStatusCases, TheStatusIsEvaluatedOnceAfterPhaseTwo) {
    const StatusCase& c = GetParam();
    auto processor = std::make_shared<FakeProcessor>();
    // The script has to be in place before LoadingAsync, which may call the phases before it
    // returns.
    c.script(*processor, *screen);
    int modified = 0;
    // Left empty for rows without the extra step, which equals LoadingAsync's default argument.
    LoadingViewController::AsyncStep modify;
    if (c.withModify)
        modify = [&modified](CancellationToken) -> Task<> {
            ++modified;
            co_return;
        };
    platform::ConsoleCapture console;
    auto run = screen->LoadingAsync(processor, modify);
    RunUntil(run);
    // Holds for the failing rows too: a failed run shows in the state and the calls, while its
    // task completes normally.
    ASSERT_TRUE(run.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(processor->calls, c.calls) << c.name;
    ASSERT_TRUE(screen->state.has_value());
    EXPECT_EQ(screen->state->Status, c.finalStatus) << c.name;
    EXPECT_FALSE(Shown()) << c.name;
    EXPECT_EQ(modified, c.withModify ? 1 : 0);
    // Only an exception of the guarded section is logged; a phase-2 fault is not.
    for (const auto& text : console.Texts(platform::ConsoleLevel::Exception))
        ADD_FAILURE() << c.name << ": " << text;
}

// The retry steps count how often they ran in the processor's calls.
std::function<void(FakeProcessor&, LoadingViewController&)> WriteStatus(Status status, int retryAgain = 0,
                                                                        Status afterRetry = Status::None) {
    // The row's values are copied into the closure, but the phase scripts below hold the processor
    // and screen by reference, so both have to outlive the run.
    return [=](FakeProcessor& p, LoadingViewController& screen) {
        p.load = [&p, &screen, status, retryAgain, afterRetry](CancellationToken) -> Task<> {
            // Shared because the retry step runs several times and its closure is const: the count
            // has to live outside it to go down from one call to the next.
            auto left = std::make_shared<int>(retryAgain);
            // Reading the state here relies on LoadingAsync having filled it before phase 2
            // starts; the optional is not tested.
            LoadingViewController::State s = *screen.state;
            s.Status = status;
            // Both steps are set whatever the status is, so a step run for the wrong status would
            // show up in the calls.
            s.RedirectAsync = LoadingViewController::MakeStep([&p](CancellationToken) -> Task<> {
                p.calls.push_back("redirect");
                co_return;
            });
            s.RetryAsync =
                LoadingViewController::MakeStep([&p, &screen, left, afterRetry](CancellationToken) -> Task<> {
                    p.calls.push_back("retry");
                    // The copy keeps the same RetryAsync, so the closure that is running stays
                    // owned while the state is replaced below, and the next retry finds its step.
                    LoadingViewController::State again = *screen.state;
                    // With retryAgain = 2 the calls see 2, 1 and 0: two write Retry, the third
                    // writes afterRetry. That makes three retries in the row's call list.
                    again.Status = (*left)-- > 0 ? Status::Retry : afterRetry;
                    screen.state = again;
                    co_return;
                });
            screen.state = s;
            co_return;
        };
    };
}

// The call lists are the contract: Redirected runs only its redirect step, Failed only the failure
// step, and None, Success and Pending go on to the finishing step. Retry repeats while the status
// is still Retry; whatever else the last retry writes stays in the state, but the run goes on to
// finish.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LoadingStatusCases,
    ::testing::Values(
        StatusCase{"PhaseTwoFaults",
                   [](FakeProcessor& p, LoadingViewController&) {
                       // A fault in phase 2 leads to the failure step in place of the finishing
                       // step and sets Failed, although the script wrote no status.
                       p.load = [](CancellationToken) { return Fault(); };
                   },
                   false,
                   {"init", "load", "failed"},
                   Status::Failed},
        StatusCase{"PhaseOneFaults",
                   [](FakeProcessor& p, LoadingViewController&) {
                       // A fault in phase 1 does not stop the run: phase 2 and the finishing step
                       // still follow and the status stays None.
                       p.init = [](CancellationToken) { return FaultResult(); };
                   },
                   false,
                   {"init", "load", "finish"},
                   Status::None},
        StatusCase{"RetryUntilItStops",
                   WriteStatus(Status::Retry, 2),
                   false,
                   {"init", "load", "retry", "retry", "retry", "finish"},
                   Status::None},
        StatusCase{"RetryWritingRedirectedIsNotActedOn",
                   WriteStatus(Status::Retry, 0, Status::Redirected),
                   false,
                   {"init", "load", "retry", "finish"},
                   Status::Redirected},
        StatusCase{"RetryWritingFailedIsNotActedOn",
                   WriteStatus(Status::Retry, 0, Status::Failed),
                   false,
                   {"init", "load", "retry", "finish"},
                   Status::Failed},
        StatusCase{"Redirected",
                   WriteStatus(Status::Redirected),
                   false,
                   {"init", "load", "redirect"},
                   Status::Redirected},
        StatusCase{"Failed", WriteStatus(Status::Failed), false, {"init", "load", "failed"}, Status::Failed},
        StatusCase{
            "Success", WriteStatus(Status::Success), false, {"init", "load", "finish"}, Status::Success},
        StatusCase{
            "Pending", WriteStatus(Status::Pending), false, {"init", "load", "finish"}, Status::Pending},
        // Without an extra step a status written in phase 1 waits for the evaluation after phase 2.
        StatusCase{"PhaseOneWritesFailedWithoutModify",
                   [](FakeProcessor& p, LoadingViewController& screen) {
                       p.init = [&screen](CancellationToken) -> Task<Result> {
                           auto s = *screen.state;
                           s.Status = Status::Failed;
                           screen.state = s;
                           co_return Result::Ok();
                       };
                   },
                   false,
                   {"init", "load", "failed"},
                   Status::Failed},
        StatusCase{"PhaseOneWritesFailedWithModify",
                   [](FakeProcessor& p, LoadingViewController& screen) {
                       // The same script as in the row before, but the evaluation between the
                       // phases sees Failed, so phase 2 never starts. The extra step has still run
                       // once.
                       p.init = [&screen](CancellationToken) -> Task<Result> {
                           auto s = *screen.state;
                           s.Status = Status::Failed;
                           screen.state = s;
                           co_return Result::Ok();
                       };
                   },
                   true,
                   {"init", "failed"},
                   Status::Failed}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingViewControllerTest, AMissingCallbackRaisesNamingItAndRunsTheFailureStep) {
    auto processor = std::make_shared<FakeProcessor>();
    processor->load = [&](CancellationToken) -> Task<> {
        // Only the status changes, so RedirectAsync stays null and the redirect has nothing to
        // call.
        auto s = *screen->state;
        s.Status = Status::Redirected;
        screen->state = s;
        co_return;
    };
    platform::ConsoleCapture console;
    auto run = screen->LoadingAsync(processor);
    RunUntil(run);
    // The exception is logged and answered with the failure step; it does not reach whoever awaits
    // the run.
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"init", "load", "failed"}));
    const auto logged = console.Texts(platform::ConsoleLevel::Exception);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("RedirectAsync"), std::string::npos) << logged[0];
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingViewControllerTest, ASecondRunCancelsTheFirstRunsTokenAndReplacesItsState) {
    auto first = std::make_shared<FakeProcessor>();
    // 100 s lies far beyond RunUntil's limit of 30, so this run can end in time only through its
    // token.
    first->load = [](CancellationToken t) -> Task<> { co_await platform::Delay(100, t); };
    auto run1 = screen->LoadingAsync(first);
    // One second is enough for the default phase 1 to pass and for phase 2 to hand over its token.
    RunUntil(run1, 1);
    ASSERT_FALSE(first->loadToken.IsCancellationRequested());
    auto second = std::make_shared<FakeProcessor>();
    auto run2 = screen->LoadingAsync(second);
    // No frame runs between the second call and this check: the old token is cancelled inside
    // LoadingAsync.
    EXPECT_TRUE(first->loadToken.IsCancellationRequested());
    EXPECT_EQ(screen->state->Processor, second);
    RunUntil(run2);
    RunUntil(run1);
    // Checks only that the replaced run ends, not whether it ends as cancelled or as completed.
    EXPECT_TRUE(run1.IsCompleted());
    EXPECT_EQ(second->calls, (std::vector<std::string>{"init", "load", "finish"}));
}

TEST_F(LoadingViewControllerTest, DestroyingTheScreenCancelsTheRunToken) {
    auto processor = std::make_shared<FakeProcessor>();
    processor->load = [](CancellationToken t) -> Task<> { co_await platform::Delay(100, t); };
    auto run = screen->LoadingAsync(processor);
    RunUntil(run, 1);
    platform::GameObject::Destroy(root);
    // Destroy cancels at once, before another frame; the processor's own copy of the token makes
    // this visible without the screen.
    EXPECT_TRUE(processor->loadToken.IsCancellationRequested());
    RunUntil(run);
    // A cancelled phase 2 is no fault: the run goes on to its end without drawing.
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"init", "load", "finish"}));
}

TEST_F(LoadingViewControllerTest, TheStateHasValueEqualityAndATextForm) {
    auto processor = std::make_shared<FakeProcessor>();
    const auto step =
        LoadingViewController::MakeStep([](CancellationToken) { return platform::CompletedTask(); });
    const LoadingViewController::State a{processor, Status::Retry, nullptr, step};
    LoadingViewController::State b = a;
    EXPECT_EQ(a, b);
    // Equal states have to hash alike; nothing is asked of the hashes of unequal ones.
    EXPECT_EQ(std::hash<LoadingViewController::State>()(a), std::hash<LoadingViewController::State>()(b));
    b.Status = Status::None;
    EXPECT_NE(a, b);
    b = a;
    // The body is the same but the step is a new object. Steps compare by shared pointer, as
    // std::function has no comparison of its own.
    b.RetryAsync =
        LoadingViewController::MakeStep([](CancellationToken) { return platform::CompletedTask(); });
    EXPECT_NE(a, b);
    b = a;
    b.Processor = std::make_shared<FakeProcessor>();
    EXPECT_NE(a, b);
    // The text gives the processor by its type name and a step only as null or set.
    EXPECT_EQ(a.ToString(),
              "State { Processor = FakeProcessor, Status = Retry, RedirectAsync = null, RetryAsync = set }");
}

TEST_F(LoadingViewControllerTest, ThePortMapsARequestThroughTheFactoryTableAndFailsWithoutOne) {
    screen->InstallAsPort();
    std::vector<LoadingRequest> made;
    // The factory writes to a local of this test, so its entry must leave the table before another
    // test can use it; TearDown clears it.
    LoadingViewController::ProcessFactories()[LoadingRequest::Process::GoToMainMenu] =
        [&](const LoadingRequest& r) {
            made.push_back(r);
            return std::make_shared<FakeProcessor>();
        };
    auto run = ::Game::LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::GoToMainMenu, 0, true});
    RunUntil(run);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    ASSERT_EQ(made.size(), 1u);
    // The flag passed through the port arrives in the factory, so the request is handed on with
    // its fields.
    EXPECT_TRUE(made[0].forceInit);

    auto missing = ::Game::LoadingViewController::LoadingAsync(
        LoadingRequest{LoadingRequest::Process::StartCampaign, 3, false});
    // The fault is there as soon as the call returns, with no frame run, and the screen is never
    // shown for a request that has no factory.
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(Shown());
    try {
        std::rethrow_exception(missing.Error());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No loading process for StartCampaign");
    }
}

TEST_F(LoadingViewControllerTest, TheCallbackProcessorRunsItsCallbacksAndHasNoFailureStep) {
    std::vector<std::string> calls;
    auto processor = std::make_shared<CallbackProcessor>(
        [&]() -> Task<> {
            calls.push_back("initialize");
            co_return;
        },
        [&]() -> Task<> {
            calls.push_back("load");
            co_return;
        },
        [&] { calls.push_back("callback"); });
    auto run = screen->LoadingAsync(processor);
    RunUntil(run);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "load", "callback"}));
    // Called directly, because a run that succeeds never reaches the failure step.
    auto failed = processor->OnFailedAsync({});
    EXPECT_TRUE(failed.IsFaulted());
    // Nothing awaits this task, so its expected fault is marked as seen.
    failed.MarkObserved();
}

}  // namespace
}  // namespace Game::Boot
