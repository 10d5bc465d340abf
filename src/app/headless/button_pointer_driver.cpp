/*
 * Taps a UI button by screen position, after checking that a raycast at its centre meets the
 * button first. The check runs anew on each attempt, so a caller can simply retry on later frames
 * until the tap is taken.
 */
#include "app/headless/button_pointer_driver.h"

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace Game::App::Headless {

bool ButtonPointerDriver::TappablePoint(const platform::Button& button, platform::Vector2& screenPoint) {
    if (!button.gameObject().activeInHierarchy() || !button.IsInteractable()) return false;
    const platform::RectTransform* rect = platform::AsRect(&button.gameObject());
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    const platform::Vector3 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    const platform::Canvas* root = platform::RootCanvasOf(rect->gameObject());
    screenPoint = root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y};
    // Only a tap that reaches the button: a popup, a fade or a banner over it takes it first.
    const auto hits = platform::UiSystem::Main().RaycastAll(screenPoint);
    if (hits.empty()) return false;
    // The topmost hit may be a child of the button, such as its label, so the walk goes up the
    // parents until it meets the button or runs out.
    for (const platform::GameObject* hit = hits.front().gameObject; hit; hit = hit->parent())
        if (hit == &button.gameObject()) return true;
    return false;
}

bool ButtonPointerDriver::Tap(const platform::Button* button) {
    const int64_t frame = platform::FrameLoop::Main().FrameCount();
    // After a tap in frame 10, frame 11 is refused and frame 12 is the next that can tap. A
    // refused attempt leaves the stored frame as it was.
    if (!button || frame <= lastTapFrame_ + 1) return false;
    platform::Vector2 at{};
    if (!TappablePoint(*button, at)) return false;
    pointer_.Click(at);
    lastTapFrame_ = frame;
    ++taps_;
    return true;
}

}  // namespace Game::App::Headless
