/*
 * Turns the tutorial overlay's current state into at most one queued tap per call, and reads the
 * swipe hint's direction from its motion. A tap passes three gates in order: the spacing since the
 * last tap, the speaker's line having been read, and a raycast showing that the button would
 * receive it. The line and swipe readings compare this call with what earlier calls stored, so
 * both rely on being polled regularly.
 */
#include "app/headless/overlay_pointer_driver.h"

#include <cmath>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/actor_dialogue.h"

namespace Game::App::Headless {
namespace {

// Corners 0 and 2 are diagonal, so their midpoint is the centre whatever the rect's pivot. Without
// a root canvas the world position serves as the screen position.
platform::Vector2 ClickAreaCentre(const platform::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const platform::Vector3 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    const platform::Canvas* root = platform::RootCanvasOf(rect.gameObject());
    return root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y};
}

}  // namespace

OverlayPointerDriver::OverlayPointerDriver(Tutorial::TutorialsController& overlay) : overlay_(&overlay) {}

bool OverlayPointerDriver::TappablePoint(platform::Vector2& screenPoint) const {
    if (!platform::IsAlive(overlay_) || !overlay_->IsRunning()) return false;
    const auto& parts = overlay_->settings;
    if (!parts.rectContainer || !parts.rectContainer->gameObject().activeInHierarchy()) return false;
    platform::Button* button = parts.btnOnClick;
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const platform::RectTransform* rect = platform::AsRect(&button->gameObject());
    if (!rect || rect->size().x <= 0 || rect->size().y <= 0) return false;
    // Written before the raycast, so the caller's point can change even when the result is false.
    screenPoint = ClickAreaCentre(*rect);
    const auto hits = platform::UiSystem::Main().RaycastAll(screenPoint);
    if (hits.empty()) return false;
    // The front hit may be a graphic nested in the button, so its parents are searched too;
    // anything else in front blocks the tap.
    for (const platform::GameObject* hit = hits.front().gameObject; hit; hit = hit->parent())
        if (hit == &button->gameObject()) return true;
    return false;
}

float OverlayPointerDriver::SwipeDirection() {
    const platform::RectTransform* hint =
        platform::IsAlive(overlay_) && overlay_->IsRunning() ? overlay_->settings.swipeObject : nullptr;
    const platform::TweenPtr tween = platform::IsAlive(overlay_) ? overlay_->SwipeTween() : nullptr;
    if (!hint || !tween || !hint->gameObject().activeInHierarchy()) {
        swipe_.reset();
        swipeDirection_ = 0;
        return 0;
    }
    const float x = hint->position().x;
    // An expired or different tween restarts the measurement. First seen at x 100, a hand at 104
    // gives 1, and that stays when it swings back to 96.
    if (swipe_.lock() != tween) {
        swipe_ = tween;
        swipeFromX_ = x;
        swipeDirection_ = 0;
    }
    // The hand goes back and forth between its two ends: its first move away tells the way.
    if (swipeDirection_ == 0 && std::fabs(x - swipeFromX_) > 1e-3f)
        swipeDirection_ = x > swipeFromX_ ? 1.0f : -1.0f;
    return swipeDirection_;
}

bool OverlayPointerDriver::LineRead() {
    const Widgets::ActorDialogue* bubble =
        platform::IsAlive(overlay_) ? overlay_->settings.actorDialogue : nullptr;
    if (!bubble || !bubble->gameObject().activeInHierarchy() || !bubble->CurrentState()) return true;
    const int64_t frame = platform::FrameLoop::Main().FrameCount();
    const platform::Tween* reveal = bubble->RevealSequence().get();
    if (bubble->CurrentState()->dialogueLocalizeKey != lineKey_) {
        // A new line: the reveal now showing is the last line's until the bubble starts its own.
        lineKey_ = bubble->CurrentState()->dialogueLocalizeKey;
        staleReveal_ = reveal;
        lineFrame_ = frame;
    }
    // Counted from the frame the line was first noticed: one noticed at frame 500 counts as read
    // from 680, whatever its reveal does.
    if (frame - lineFrame_ >= kLongestReadFrames) return true;
    return reveal && reveal != staleReveal_ && (!reveal->IsActive() || reveal->IsComplete());
}

bool OverlayPointerDriver::Step() {
    const int64_t frame = platform::FrameLoop::Main().FrameCount();
    if (frame - lastTapFrame_ < 2) return false;
    // Asked before the click area, so a new line is noted even while no tap could land.
    if (!LineRead()) return false;
    platform::Vector2 at{};
    if (!TappablePoint(at)) return false;
    pointer_.Click(at);
    lastTapFrame_ = frame;
    ++taps_;
    return true;
}

}  // namespace Game::App::Headless
