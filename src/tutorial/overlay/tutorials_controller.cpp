/*
 * Plays a list of tutorial steps on one overlay as a coroutine. For each step RunAsync sets up the
 * hint, dim, bubble, cut-out, click area and frame, then waits for a tap or for the step's own
 * condition. Success, error and cancellation share one clean-up, after which the mode becomes
 * Finished. The mode is static, so overlays share it, while the swipe tween and the lifetime token
 * belong to one object.
 */
#include "tutorial/overlay/tutorials_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ease.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/cutout_mask.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "widgets/actor_dialogue.h"

namespace Game::Tutorial {

namespace {

void Show(platform::RectTransform* rect, bool on) {
    if (rect) rect->gameObject().SetActive(on);
}

}  // namespace

void TutorialsController::Initialize() {
    MonoSingleton::Initialize();
    // The mode outlives any single overlay, so waking a new one clears a Finished left by an
    // earlier one.
    _mode = Mode::None;
    Show(settings.rectContainer, false);
}

void TutorialsController::OnDestroy() {
    // Cancels a run that is still waiting, through the token linked in RunAsync.
    lifetime_.Cancel();
    StopSwipe();
    MonoSingleton::OnDestroy();
}

// Also turns raycast blocking back on, overriding an earlier SetBlockRaycasts(false).
void TutorialsController::Enable() {
    if (!settings.canvasGroup) return;
    settings.canvasGroup->SetAlpha(1);
    settings.canvasGroup->SetInteractable(true);
    settings.canvasGroup->SetBlocksRaycasts(true);
}

// Works through the canvas group alone: the mode, the container and the waiting step stay as they
// are, so Enable brings the same step back.
void TutorialsController::TemporaryDisable() {
    if (!settings.canvasGroup) return;
    settings.canvasGroup->SetAlpha(0);
    settings.canvasGroup->SetInteractable(false);
    settings.canvasGroup->SetBlocksRaycasts(false);
}

// Changes only who receives taps, not what is seen. A step's wait can pass false to let taps reach
// the game, and must pass true again itself, since RunAsync does not restore it.
void TutorialsController::SetBlockRaycasts(bool isBlockRaycasts) {
    if (settings.canvasGroup) settings.canvasGroup->SetBlocksRaycasts(isBlockRaycasts);
}

platform::Task<> TutorialsController::RunAsync(State state, platform::CancellationToken token) {
    _mode = Mode::Running;
    // The object stays in memory while the run ends, even when the scene destroys it meanwhile.
    auto keep = shared_from_this();
    // Either the caller's token or the end of this object stops the run.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    const platform::CancellationToken runToken = linked.Token();
    Show(settings.rectContainer, true);
    // Holds the failure back so that the clean-up below runs before it is passed on.
    std::exception_ptr failure;
    try {
        for (const TutorialProvider& step : state.providers) {
            if (!step.rectAreaOnClick)
                throw std::invalid_argument("A tutorial step needs a click area (rectAreaOnClick)");
            // Asked for when the step begins, not when the list was built, so the area can follow
            // things that have moved. The pointer and the click area share this one answer.
            const FocusTarget target = step.rectAreaOnClick();
            SetupCursor(step.cursorPreset, target.position);
            SetupAlpha(step.alphaMask);
            // The bubble types out beside the wait; its failure does not hold the step.
            platform::LogFailures(SetupActorAsync(step.actorState, runToken)).Forget();
            SetupMaskTarget(step.focusModel);
            SetupAreaClick(target);
            // A step without a frame yields an empty target, which SetupSelected takes as the
            // order to hide the frame.
            SetupSelected(step.focusModel.rectAreaSelected ? step.focusModel.rectAreaSelected()
                                                           : FocusTarget{});
            if (step.waitForInteractionAsync)
                co_await step.waitForInteractionAsync(settings.btnOnClick, runToken);
            else
                co_await WaitForClickAsync(runToken);
            StopSwipe();
            // Lets a frame pass after the wait, so that onFinishStep and the next step's set-up do
            // not run inside the tap's own handling.
            co_await platform::NextFrame(runToken);
            if (step.onFinishStep) co_await step.onFinishStep(runToken);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    StopSwipe();
    // The kept pointer saves only the memory; once the scene has destroyed the object, its rects
    // must not be touched.
    if (IsAlive()) Show(settings.rectContainer, false);
    if (failure) {
        _mode = Mode::Finished;
        std::rethrow_exception(failure);
    }
    // Called while the mode is still Running, so IsFinish is false inside the callback.
    if (state.onFinish) state.onFinish();
    _mode = Mode::Finished;
}

// The click and the cancellation race to complete one shared source. Both use the Try forms, so
// whichever comes second is ignored.
platform::Task<> TutorialsController::WaitForClickAsync(platform::CancellationToken token) {
    if (!settings.btnOnClick) throw std::logic_error("The tutorial overlay has no click area button");
    // Leaves before any listener is added if the run is already cancelled.
    token.ThrowIfCancellationRequested();
    platform::CompletionSource<void> clicked;
    const uint64_t listener =
        settings.btnOnClick->onClick.AddListener([clicked]() mutable { clicked.TrySetResult(); });
    auto cancelled = token.Register([clicked]() mutable { clicked.TrySetCanceled(); });
    platform::Button* button = settings.btnOnClick;
    // Removes the listener on every way out, a throwing co_await included; otherwise listeners
    // would pile up step by step. The button may have been destroyed during the wait, hence the
    // check.
    struct Unhook {
        platform::Button* button;
        uint64_t id;
        ~Unhook() {
            if (platform::IsAlive(button)) button->onClick.RemoveListener(id);
        }
    } unhook{button, listener};
    co_await clicked;
}

// Shows at most one of the two hints. Only PressDown uses the given position; a swipe takes both
// its ends from the preset.
void TutorialsController::SetupCursor(const CursorPreset& cursorPreset, platform::Vector3 position) {
    // Ends the previous step's motion first, or two tweens could move the same object.
    StopSwipe();
    if (cursorPreset == CursorPreset::None) {
        Show(settings.cursorObject, false);
        Show(settings.swipeObject, false);
        return;
    }
    if (cursorPreset == CursorPreset::PressDown) {
        Show(settings.swipeObject, false);
        if (settings.cursorObject) {
            settings.cursorObject->SetPosition(position);
            Show(settings.cursorObject, true);
        }
        return;
    }
    Show(settings.cursorObject, false);
    if (!settings.swipeObject) return;
    settings.swipeObject->SetPosition({cursorPreset.StartPosition.x, cursorPreset.StartPosition.y, 0});
    Show(settings.swipeObject, true);
    swipeTween_ = platform::Tweens::Move(
        settings.swipeObject, {cursorPreset.EndPosition.x, cursorPreset.EndPosition.y, 0}, kSwipeSeconds);
    // Loops to and fro until killed. From x 340 to 740 the hint is at 540 after one second, at 740
    // after two and back at 340 after four.
    swipeTween_->SetEase(platform::Ease::InOutQuad).SetLoops(-1, platform::LoopType::Yoyo);
}

void TutorialsController::StopSwipe() {
    if (swipeTween_) {
        // False leaves the hint where it is instead of jumping to the end of its motion.
        swipeTween_->Kill(false);
        swipeTween_.reset();
    }
    if (IsAlive()) Show(settings.swipeObject, false);
}

void TutorialsController::SetupAlpha(float alpha) {
    if (settings.imageBackground) settings.imageBackground->SetColor({0, 0, 0, alpha});
}

platform::Task<> TutorialsController::SetupActorAsync(Actor actorState, platform::CancellationToken token) {
    Widgets::ActorDialogue* bubble = settings.actorDialogue;
    if (!bubble) co_return;
    // An empty actor hides the bubble that an earlier step may have left open.
    if (actorState.IsNone()) {
        bubble->gameObject().SetActive(false);
        co_return;
    }
    bubble->gameObject().SetActive(true);
    if (auto* rect = platform::AsRect(&bubble->gameObject())) rect->SetAnchoredPosition(actorState.position);
    co_await bubble->SetupAsync(
        Widgets::ActorDialogue::State(actorState.state, "TutorialLocalize", actorState.keyLocalize, true),
        token);
    co_await bubble->ShowMotionAsync(true, 0, token);
}

void TutorialsController::Place(platform::RectTransform& rect, const FocusTarget& target) {
    // The overlay's placed rects have point anchors, so the size delta is the size.
    rect.SetSizeDelta(target.size);
    rect.SetLocalScale({target.scale.x, target.scale.y, 0});
    rect.SetPosition(target.position);
}

void TutorialsController::SetupMaskTarget(const FocusState& focusModel) {
    if (!settings.rectMaskShape) return;
    // A model without its cut-out target has no hole to cut.
    if (focusModel.IsNone() || !focusModel.rectAreaOnClick) {
        Show(settings.rectMaskShape, false);
        return;
    }
    // Without a shape the sprites already set stay in use. With one, the mask image and the dim's
    // hole get the same sprite and type, so their outlines agree.
    if (const platform::Image* shape = focusModel.imageMaskShape) {
        const platform::ImageType type =
            shape->type() == platform::ImageType::Sliced ? platform::ImageType::Sliced : shape->type();
        if (settings.imageMaskShape) {
            settings.imageMaskShape->SetSprite(shape->sprite());
            settings.imageMaskShape->SetType(type);
            if (type == platform::ImageType::Sliced)
                settings.imageMaskShape->SetPixelsPerUnitMultiplier(shape->pixelsPerUnitMultiplier());
        }
        if (settings.imageBackground) {
            settings.imageBackground->SetHoleSprite(shape->sprite());
            settings.imageBackground->SetHoleType(type);
            if (type == platform::ImageType::Sliced)
                settings.imageBackground->SetHolePixelsPerUnitMultiplier(shape->pixelsPerUnitMultiplier());
        }
    }
    Show(settings.rectMaskShape, true);
    Place(*settings.rectMaskShape, focusModel.rectAreaOnClick());
}

void TutorialsController::SetupAreaClick(const FocusTarget& rectArea) {
    if (!settings.btnOnClick) return;
    if (auto* rect = platform::AsRect(&settings.btnOnClick->gameObject())) Place(*rect, rectArea);
}

void TutorialsController::SetupSelected(const FocusTarget& rectArea) {
    if (!settings.rectSelected) return;
    if (rectArea.IsNone()) {
        Show(settings.rectSelected, false);
        return;
    }
    Place(*settings.rectSelected, rectArea);
    Show(settings.rectSelected, true);
}

// Copies the settings only, so the pointers still lead to the original's parts until
// RemapReferences runs. The tween and the lifetime token start fresh.
std::shared_ptr<platform::Component> TutorialsController::Clone() const {
    auto copy = std::make_shared<TutorialsController>();
    copy->settings = settings;
    return copy;
}

// Points each setting at the cloned part. A new pointer in Settings needs a line here too, or the
// clone would drive the original's part.
void TutorialsController::RemapReferences(const platform::CloneMap& map) {
    auto rect = [&map](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    rect(settings.rectContainer);
    rect(settings.rectMaskShape);
    rect(settings.rectSelected);
    rect(settings.cursorObject);
    rect(settings.swipeObject);
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.imageMaskShape = map.MapComponent(settings.imageMaskShape);
    settings.btnOnClick = map.MapComponent(settings.btnOnClick);
    settings.imageBackground = map.MapComponent(settings.imageBackground);
    settings.actorDialogue = map.MapComponent(settings.actorDialogue);
}

#ifndef CLAWRUN_RELEASE
// Without this the static mode would carry over from one test to the next.
void TutorialsController::ResetModeForTesting() noexcept {
    _mode = Mode::None;
}
#endif

}  // namespace Game::Tutorial
