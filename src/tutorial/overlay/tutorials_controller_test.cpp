// The overlay on its shipped layout, driven by the pointer: the empty run, a swipe step then a
// press-down step with a cut-out, a step with its own wait, taps let through, and the failed and
// cancelled runs that still end Finished.
#include "tutorial/overlay/tutorials_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/assets/file_asset_store.h"
#include "platform/scene/game_object.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "widgets/actor_dialogue.h"

namespace Game::Tutorial {
namespace {

using GameSystem::ITutorialsController;
using platform::Vector2;
using platform::Vector3;
using Mode = TutorialsController::Mode;

class TutorialsControllerTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        TutorialsController::ResetModeForTesting();
        const auto path = folder_ / "Localization/en/TutorialLocalize.json";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << R"({"tutorial_dragging": "Drag the claw.", "tutorial_button": "Now grab!"})";
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
        // A game button under the overlay, to see which taps get through.
        below = Node("GameButton", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {200, 200});
        below->AddComponent<platform::Image>();
        below->AddComponent<platform::Button>()->onClick.AddListener([this] { ++gameTaps; });
        overlay = InstantiateTutorialOverlay(canvasObject);
        overlay->Enable();
    }
    void TearDown() override {
        TutorialsController::ResetForTesting();
        TutorialsController::ResetModeForTesting();
        UiFixture::TearDown();
    }
    const TutorialsController::Settings& S() const { return overlay->settings; }
    template <class Part>
    static bool Shown(const Part* part) {
        return part->gameObject().activeInHierarchy();
    }
    // A target around a screen point (the canvas is the screen at scale 1).
    static FocusTarget At(Vector2 centre, Vector2 size) { return {{centre.x, centre.y, 0}, size, {1, 1}}; }
    void Tap(Vector2 screen) {
        pointer.Click(screen);
        Step(2);
    }
    void TapClickArea() {
        Tap(platform::ScriptedPointer::CenterOf(*platform::AsRect(&S().btnOnClick->gameObject())));
    }

    platform::testing::TempFolder folder_;
    platform::ScriptedPointer pointer;
    platform::GameObject* below = nullptr;
    int gameTaps = 0;
    TutorialsController* overlay = nullptr;
};

TEST_F(TutorialsControllerTest, TheShippedLayoutWiresEveryPartAndWakesHidden) {
    const auto& s = S();
    for (const void* part :
         {static_cast<const void*>(s.rectContainer), static_cast<const void*>(s.canvasGroup),
          static_cast<const void*>(s.rectMaskShape), static_cast<const void*>(s.imageMaskShape),
          static_cast<const void*>(s.rectSelected), static_cast<const void*>(s.btnOnClick),
          static_cast<const void*>(s.imageBackground), static_cast<const void*>(s.cursorObject),
          static_cast<const void*>(s.swipeObject), static_cast<const void*>(s.actorDialogue)})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(s.imageBackground->hole(), s.rectMaskShape);
    EXPECT_FALSE(Shown(s.rectContainer));
    EXPECT_EQ(TutorialsController::CurrentMode(), Mode::None);
    EXPECT_EQ(TutorialsController::Instance(), overlay);
}

TEST_F(TutorialsControllerTest, AnEmptyRunShowsHidesAndCallsOnFinishWhileStillRunning) {
    bool sawRunning = false, sawFinish = true;
    ITutorialsController::State state;
    state.onFinish = [&] {
        sawRunning = overlay->IsRunning();
        sawFinish = overlay->IsFinish();
    };
    auto task = overlay->RunAsync(state, {});  // nothing to wait for: it ends inside the call
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(sawFinish);
    EXPECT_FALSE(Shown(S().rectContainer));
    EXPECT_EQ(TutorialsController::CurrentMode(), Mode::Finished);
    EXPECT_TRUE(overlay->IsFinish());
}

TEST_F(TutorialsControllerTest, ASwipeStepThenAPressDownStepWithACutOutPlayByTaps) {
    int onFinish = 0, finishedSteps = 0;
    const FocusTarget stick = At({540, 500}, {400, 160});
    const FocusTarget grab = At({800, 300}, {180, 180});
    const FocusTarget board = At({540, 1500}, {900, 500});
    ITutorialsController::State state;
    state.providers.push_back(TutorialProvider::Normal(
        0.7f, Actor{ActorState::Left(1, ActorState::Emotion::Normal), {0, 300}, "tutorial_dragging"},
        [stick] { return stick; }, CursorPreset::Swipe({340, 500}, {740, 500}), {},
        [&finishedSteps](platform::CancellationToken) -> platform::Task<> {
            ++finishedSteps;
            co_return;
        }));
    // A cut-out over the board without a frame, the pointer pressing the grab button.
    FocusState cutOut{[board] { return board; }, {}, nullptr};
    state.providers.push_back(TutorialProvider::InvertMask(
        0.5f, cutOut, [grab] { return grab; }, CursorPreset::PressDown));
    state.onFinish = [&] { ++onFinish; };
    auto task = overlay->RunAsync(state, {});
    Step();

    // The swipe step: the hint moving from its start, no pointer, no cut-out, the bubble speaking.
    EXPECT_TRUE(Shown(S().rectContainer));
    EXPECT_TRUE(Shown(S().swipeObject));
    EXPECT_FALSE(Shown(S().cursorObject));
    EXPECT_FALSE(Shown(S().rectMaskShape));
    EXPECT_FALSE(Shown(S().rectSelected));
    EXPECT_FLOAT_EQ(S().imageBackground->color().a, 0.7f);
    ASSERT_NE(overlay->SwipeTween(), nullptr);
    Step(30);  // half a second in: between its ends
    const float x = S().swipeObject->position().x;
    EXPECT_GT(x, 340);
    EXPECT_LT(x, 740);
    EXPECT_TRUE(Shown(S().actorDialogue));
    EXPECT_EQ(S().actorDialogue->CurrentState()->dialogueLocalizeTable, "TutorialLocalize");
    EXPECT_EQ(S().actorDialogue->CurrentState()->dialogueLocalizeKey, "tutorial_dragging");
    EXPECT_EQ(platform::AsRect(&S().btnOnClick->gameObject())->position(), (Vector3{540, 500, 0}));

    // A tap beside the click area lands on the dim and does nothing.
    Tap({100, 1000});
    EXPECT_TRUE(Shown(S().swipeObject));
    EXPECT_EQ(finishedSteps, 0);

    TapClickArea();
    EXPECT_EQ(finishedSteps, 1);
    EXPECT_EQ(overlay->SwipeTween(), nullptr);  // stopped where it was, not run to its end
    EXPECT_FALSE(Shown(S().swipeObject));
    // The press-down step: the pointer at the grab button, the hole over the board, the bubble gone.
    EXPECT_TRUE(Shown(S().cursorObject));
    EXPECT_EQ(S().cursorObject->position(), (Vector3{800, 300, 0}));
    EXPECT_TRUE(Shown(S().rectMaskShape));
    EXPECT_EQ(S().rectMaskShape->position(), (Vector3{540, 1500, 0}));
    EXPECT_EQ(S().rectMaskShape->size(), (Vector2{900, 500}));
    EXPECT_FALSE(Shown(S().rectSelected));
    EXPECT_FALSE(Shown(S().actorDialogue));
    EXPECT_FLOAT_EQ(S().imageBackground->color().a, 0.5f);
    EXPECT_EQ(onFinish, 0);

    TapClickArea();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(onFinish, 1);
    EXPECT_FALSE(Shown(S().rectContainer));
    EXPECT_TRUE(overlay->IsFinish());
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(TutorialsControllerTest, AStepsOwnWaitIgnoresTheClickAreaAndMayLetTapsThrough) {
    platform::CompletionSource<void> done;
    const FocusTarget frame = At({540, 480}, {300, 300});
    ITutorialsController::State state;
    FocusState framed{[frame] { return frame; }, [frame] { return frame; }, nullptr};
    state.providers.push_back(TutorialProvider::InvertMask(
        0.8f, framed, [frame] { return frame; }, CursorPreset::None,
        [this, done](platform::Button* button, platform::CancellationToken) -> platform::Task<> {
            EXPECT_EQ(button, S().btnOnClick);
            overlay->SetBlockRaycasts(false);
            co_await done;
            overlay->SetBlockRaycasts(true);
        }));
    auto task = overlay->RunAsync(state, {});
    Step();
    EXPECT_TRUE(Shown(S().rectSelected));
    EXPECT_EQ(S().rectSelected->position(), (Vector3{540, 480, 0}));

    TapClickArea();  // the overlay lets it through to the game, and the step goes on
    Tap({540, 480});
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(gameTaps, 2);
    EXPECT_TRUE(overlay->IsRunning());

    done.SetResult();
    Step(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(S().canvasGroup->blocksRaycasts());
    Tap({540, 480});  // hidden between runs: the game takes the tap
    EXPECT_EQ(gameTaps, 3);
}

TEST_F(TutorialsControllerTest, CancelledAndFailedRunsHideTheOverlayAndEndFinishedWithoutOnFinish) {
    int onFinish = 0;
    const FocusTarget area = At({540, 1080}, {200, 100});
    ITutorialsController::State state;
    state.providers.push_back(TutorialProvider::Normal(
        0.9f, [area] { return area; }, CursorPreset::PressDown));
    state.onFinish = [&] { ++onFinish; };

    platform::CancellationTokenSource cancel;
    auto cancelled = overlay->RunAsync(state, cancel.Token());
    Step();
    EXPECT_TRUE(overlay->IsRunning());
    cancel.Cancel();
    Step();
    ASSERT_TRUE(cancelled.IsCanceled());
    EXPECT_THROW(cancelled.Result(), platform::OperationCanceled);
    EXPECT_FALSE(Shown(S().rectContainer));
    EXPECT_TRUE(overlay->IsFinish());

    // A step without its click area fails the run with a clear error.
    state.providers.push_back(TutorialProvider{});
    state.providers.erase(state.providers.begin());
    auto failed = overlay->RunAsync(state, {});
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::invalid_argument);
    EXPECT_FALSE(Shown(S().rectContainer));
    EXPECT_TRUE(overlay->IsFinish());
    EXPECT_EQ(onFinish, 0);
}

TEST_F(TutorialsControllerTest, StepsCompareByValueAndTheirCallbacksByIdentity) {
    auto area = [] { return FocusTarget{}; };
    const auto a = TutorialProvider::Normal(0.5f, area, CursorPreset::PressDown);
    const auto copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_EQ(std::hash<TutorialProvider>{}(a), std::hash<TutorialProvider>{}(copy));
    EXPECT_NE(a,
              TutorialProvider::Normal(0.5f, area, CursorPreset::PressDown));  // the same code, built apart
    EXPECT_EQ(CursorPreset::Swipe({1, 2}, {3, 4}), CursorPreset::Swipe({1, 2}, {3, 4}));
    EXPECT_NE(CursorPreset::Swipe({0, 0}, {0, 0}), CursorPreset::None);
    EXPECT_EQ(static_cast<int>(CursorPreset::PressDown.Type), 1);
    EXPECT_TRUE(FocusState{}.IsNone());
    EXPECT_TRUE(Actor{}.IsNone());
}

}  // namespace
}  // namespace Game::Tutorial
