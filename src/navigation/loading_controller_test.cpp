/*
 * Drives the loading panel through real coroutines on a frame loop stepped by 1 ms, and checks its
 * bar, its visibility and its callbacks. Most cases use a small node tree built by the fixture;
 * the last one swaps it for the shipped layout. The timing checks rest on the default style of 0.1
 * s waits and 0.02 steps. Progress is sampled through Count() after each frame, so a case can
 * check how many steps the bar took as well as where it stopped.
 */
#include "navigation/loading_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "navigation/navigation_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/control_layout_readers.h"
#include "widgets/progress_bar.h"

namespace Game::Navigation {
namespace {

class LoadingControllerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The singleton is cleared before the new controller is added as well as after the test,
        // so an instance left by another suite cannot take its place.
        LoadingController::ResetForTesting();
        platform::GameObject* root = Node("Loading", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        platform::GameObject* panel = Node("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        platform::GameObject* bar =
            Node("Bar", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 40});
        platform::GameObject* fill = Node("Fill", bar, {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
        progress = bar->AddComponent<Widgets::ProgressBar>();
        progress->settings.fillContainer = &R(bar);
        progress->settings.fill = &R(fill);
        controller = root->AddComponent<LoadingController>();
        controller->settings.panel = &R(panel);
        controller->settings.progress = progress;
        // Hidden by hand, because the checks need to see that the run itself shows the panel.
        panel->SetActive(false);
    }
    void TearDown() override {
        LoadingController::ResetForTesting();
        UiFixture::TearDown();
    }
    bool PanelShown() const { return controller->settings.panel->gameObject().activeSelf(); }
    // Fine frames, so each 0.1 s wait overshoots by under 2 ms; the steps the bar took are counted.
    void RunUntil(const platform::Task<>& task, double limit, std::vector<float>& counts) {
        while (!task.IsCompleted() && platform::FrameLoop::Main().Time() < limit) {
            platform::FrameLoop::Main().RunFrames(1, kDt);
            // Repeated values are dropped, so each entry is one step of the bar. This holds
            // because a frame of 0.001 s is far shorter than a wait and cannot contain two steps.
            if (counts.empty() || counts.back() != controller->Count()) counts.push_back(controller->Count());
        }
    }
    static constexpr double kDt = 0.001;

    LoadingController* controller = nullptr;
    Widgets::ProgressBar* progress = nullptr;
};

TEST_F(LoadingControllerTest, AnAtOnceStartFillsInFiftyOneStepsThenRestsAtFull) {
    int finished = 0;
    auto run = controller->LoadingAsync([]() -> platform::Task<> { co_return; }, {}, [&] { ++finished; }, {});
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(controller->Count(), 0.02f);  // the first step is at once
    // Seeded with the step already taken inside the call, so that the list's size equals the total
    // number of steps.
    std::vector<float> counts{controller->Count()};
    RunUntil(run, 10, counts);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    const double end = platform::FrameLoop::Main().Time();
    // 50 single-precision steps of 0.02 fall short of 1: it takes 51, 5.1 s, then 0.05 s at 1.
    EXPECT_EQ(counts.size(), 51u);
    EXPECT_LT(counts[49], 1.0f);
    EXPECT_GE(counts[50], 1.0f);
    EXPECT_GE(end, 5.15);
    // There are 52 waits, 51 of 0.1 s and one of 0.05 s. At up to 2 ms of overshoot each, the run
    // may end at most 0.104 s late.
    EXPECT_LT(end, 5.15 + 52 * 2 * kDt);
    EXPECT_FLOAT_EQ(progress->CurrentValueStored(), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(finished, 1);
}

TEST_F(LoadingControllerTest, StepsInFlightHoldTheBarAtTheirCaps) {
    auto run = controller->LoadingAsync([]() -> platform::Task<> { co_await platform::Delay(3); },
                                        []() -> platform::Task<> { co_await platform::Delay(4); }, {}, {});
    std::vector<float> counts;
    // The bar needs about 2 s to reach 0.4, so by 2.9 s it has been resting at the cap while the 3
    // s start step is still pending.
    RunUntil(run, 2.9, counts);
    EXPECT_FLOAT_EQ(controller->Count(), LoadingController::kStartCap);
    // The finish step begins just after 3 s and lasts 4 s. The 25 steps from 0.4 to 0.9 take about
    // 2.5 s, which leaves the bar waiting at the cap by 6.9 s.
    RunUntil(run, 6.9, counts);
    EXPECT_FLOAT_EQ(controller->Count(), LoadingController::kFinishCap);
    RunUntil(run, 20, counts);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(PanelShown());
}

TEST_F(LoadingControllerTest, ASecondRunCancelsTheFirstAndACancelledRunLeavesThePanelShown) {
    int firstFinished = 0, secondFinished = 0;
    // Far longer than any limit used here, so these runs can end only by cancellation.
    auto slow = []() -> platform::Task<> { co_await platform::Delay(100); };
    auto first = controller->LoadingAsync(slow, {}, [&] { ++firstFinished; }, {});
    std::vector<float> counts;
    RunUntil(first, 1, counts);
    auto second =
        controller->LoadingAsync([]() -> platform::Task<> { co_return; }, {}, [&] { ++secondFinished; }, {});
    // One frame lets the first run's cancelled wait be observed, and is too short for the second
    // run to take another step.
    platform::FrameLoop::Main().RunFrames(1, kDt);
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_FLOAT_EQ(controller->Count(), 0.02f);  // the second counts from 0 on its own
    RunUntil(second, 20, counts);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(secondFinished, 1);
    EXPECT_FALSE(PanelShown());

    platform::CancellationTokenSource caller;
    // The second run has hidden the panel, so finding it shown at the end is the third run's
    // doing.
    auto third = controller->LoadingAsync(slow, {}, {}, caller.Token());
    platform::FrameLoop::Main().RunFrames(10, kDt);
    caller.Cancel();
    platform::FrameLoop::Main().RunFrames(1, kDt);
    EXPECT_TRUE(third.IsCanceled());
    EXPECT_TRUE(PanelShown());
}

// The shipped panel: hidden until a run, its bar reading the count, hidden again at the end.
TEST_F(LoadingControllerTest, TheShippedPanelRunsFromItsLayout) {
    Widgets::RegisterControlLayoutReaders();
    RegisterNavigationLayoutReaders();
    // The fixture's controller has to be gone and the singleton cleared before the layout is
    // loaded, or Instance() could still give the old one.
    platform::GameObject::Destroy(&controller->gameObject());
    Step();
    LoadingController::ResetForTesting();
    platform::GameObject* root = platform::LayoutLoader::Instantiate(kLoadingPanelAddress, canvasObject);
    controller = LoadingController::Instance();
    ASSERT_EQ(&controller->gameObject(), root);
    ASSERT_NE(controller->settings.progress, nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(controller->settings.loadStyle, LoadingController::Style{});
    auto run = controller->LoadingAsync([]() -> platform::Task<> { co_await platform::Delay(1); });
    EXPECT_TRUE(PanelShown());
    std::vector<float> counts;
    // About five steps fit before 0.5 s, putting the count near 0.1, well above the 0.05 checked
    // and below the start cap.
    RunUntil(run, 0.5, counts);
    EXPECT_GT(controller->Count(), 0.05f);
    EXPECT_FLOAT_EQ(controller->settings.progress->CurrentValueStored(), controller->Count());
    RunUntil(run, 20, counts);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace Game::Navigation
