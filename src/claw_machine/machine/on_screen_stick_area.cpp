/*
 * Turns a press on the area into a stick centred on that point and sends the knob's offset to the
 * control. Start measures the resting position and the ring first. A press begins the interaction,
 * drags move the knob, and the release ends it at once or, for a tap, leaves a short push that a
 * delayed task ends. The held flag and the tap generation are shared by these paths, so a delayed
 * end can't cut short a newer press.
 */
#include "claw_machine/machine/on_screen_stick_area.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Game {

namespace {
platform::Canvas* RootCanvas(const platform::GameObject& node) {
    platform::Canvas* root = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so with nested canvases the
    // outermost one wins. The result is null when there is none.
    for (const platform::GameObject* o = &node; o; o = o->parent())
        if (auto* c = o->GetComponent<platform::Canvas>()) root = c;
    return root;
}

void Show(platform::Image* image, bool shown) {
    if (platform::IsAlive(image)) image->gameObject().SetActive(shown);
}
}  // namespace

void OnScreenStickArea::Start() {
    // A press can get here before the normal start. A second run would take the moved position and
    // the grown ring for the originals.
    if (started_) return;
    started_ = true;
    auto* rect = platform::AsRect(&gameObject());
    _startPos = rect->anchoredPosition();
    _pointerDownPos = _startPos;
    if (auto* canvas = RootCanvas(gameObject())) {
        // A canvas made in this frame (the battle scene's, with its controls) is first placed over
        // the screen in the layout phase, after this start: place it now, or the area keeps the
        // unplaced canvas's width and only a strip down the middle takes the stick.
        canvas->UpdatePlacement();
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, canvas->rectTransform().rect().width);
    }
    rect->SetAnchoredPosition({rect->anchoredPosition().x, rect->rect().height / 2});
    Show(settings_.anchor, false);
    Show(settings_.knob, false);
    // The ring has to be measured before the call below resizes it.
    if (platform::IsAlive(settings_.outerRing))
        _originalOuterRingSize = platform::AsRect(&settings_.outerRing->gameObject())->rect().width;
    SetMovementRange(settings_.movementRange);
}

void OnScreenStickArea::SetMovementRange(float value) {
    settings_.movementRange = value;
    platform::OnScreenStick::SetMovementRange(value);
    if (!platform::IsAlive(settings_.outerRing)) return;
    auto* ring = platform::AsRect(&settings_.outerRing->gameObject());
    // The range is a radius, so it counts twice: a range of 128 and an original width of 100 give
    // 356. Adding to the stored width, not the current one, keeps repeated calls from piling up.
    const float size = 2 * value + _originalOuterRingSize;
    ring->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, size);
    ring->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, size);
}

// Converts a screen position to the area's local space; with no canvas the screen position is used
// as the world position. Returns false for a result that isn't finite, and the callers then drop
// the event, so no such value reaches the knob or the control.
bool OnScreenStickArea::AreaPoint(const platform::PointerEventData& e, platform::Vector2& out) const {
    const auto* canvas = RootCanvas(gameObject());
    const platform::Vector3 world =
        canvas ? canvas->ScreenToWorld(e.position) : platform::Vector3{e.position.x, e.position.y, 0};
    out = platform::AsRect(&gameObject())->WorldToLocalPoint({world.x, world.y});
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void OnScreenStickArea::Place(platform::Image* image, platform::Vector2 at) const {
    if (platform::IsAlive(image)) platform::AsRect(&image->gameObject())->SetAnchoredPosition(at);
}

void OnScreenStickArea::OnPointerDown(platform::PointerEventData& e) {
    Start();  // a press in the frame the area appeared
    platform::Vector2 p;
    if (!AreaPoint(e, p)) return;
    held_ = true;
    ++tapGeneration_;  // a new press keeps a pending tap from ending it
    BeginInteraction(p);
}

void OnScreenStickArea::OnDrag(platform::PointerEventData& e) {
    platform::Vector2 p;
    if (!held_ || !AreaPoint(e, p)) return;
    MoveStick(p);
}

void OnScreenStickArea::OnPointerUp(platform::PointerEventData& e) {
    // Also skips a release whose press was rejected or was already ended by OnDisable.
    if (!held_) return;
    held_ = false;
    if (settings_.isEnabledTapMovement && IsTap(e)) {
        // With the default range a tap on the left half sends -0.5 and one on the right half 0.5;
        // the exact middle counts as right.
        const float x = e.position.x < platform::Screen::width() / 2 ? -settings_.tapMovementRange
                                                                     : settings_.tapMovementRange;
        SendValueToControl({x, 0});
        EndAfterTapAsync().Forget();
        return;
    }
    EndInteraction();
}

platform::Task<> OnScreenStickArea::EndAfterTapAsync() {
    // Remembered before the wait and compared after it. If a tap was generation 1 and a new press
    // makes it 2 during the wait, this task ends nothing and leaves the stick to the newer press.
    // Unscaled time keeps the push equally long when the game is slowed or paused.
    const int generation = tapGeneration_;
    try {
        auto wait = platform::Scheduler::Main().Delay(kTapPushSeconds, platform::Scheduler::Clock::Unscaled,
                                                      GetDestroyCancellationToken());
        co_await wait;
    } catch (const platform::OperationCanceled&) {
        co_return;
    }
    if (generation == tapGeneration_ && !held_) EndInteraction();
}

void OnScreenStickArea::BeginInteraction(platform::Vector2 localPoint) {
    Show(settings_.anchor, true);
    Show(settings_.knob, true);
    Place(settings_.anchor, localPoint);
    Place(settings_.knob, localPoint);
    // Later drags are measured from this point. Nothing is sent yet, so a press alone doesn't move
    // the control.
    _pointerDownPos = localPoint;
}

void OnScreenStickArea::MoveStick(platform::Vector2 localPoint) {
    platform::Vector2 offset = localPoint - _pointerDownPos;
    const float length = offset.magnitude();
    // Shortens the offset but keeps its direction. With a range of 128, (192, 256) has length 320
    // and becomes (76.8, 102.4), which is sent as (0.6, 0.8).
    if (length > settings_.movementRange) offset = offset * (settings_.movementRange / length);
    Place(settings_.knob, _pointerDownPos + offset);
    SendValueToControl(offset / settings_.movementRange);
}

void OnScreenStickArea::EndInteraction() {
    _pointerDownPos = _startPos;
    Place(settings_.anchor, _startPos);
    Place(settings_.knob, _startPos);
    Show(settings_.anchor, false);
    Show(settings_.knob, false);
    // Without this zero the last offset would remain the last value sent.
    SendValueToControl({});
}

void OnScreenStickArea::OnDisable() {
    // Ends a press that is still held, so that the control isn't left pushed while the area is
    // off.
    if (held_) {
        held_ = false;
        EndInteraction();
    }
    platform::OnScreenStick::OnDisable();
}

std::shared_ptr<platform::Component> OnScreenStickArea::Clone() const {
    // Only the settings and the control path are carried over; the copy begins unstarted and
    // unheld, and measures itself in its own Start.
    auto copy = std::make_shared<OnScreenStickArea>(settings_);
    copy->SetControlPath(controlPath());
    return copy;
}

void OnScreenStickArea::RemapReferences(const platform::CloneMap& map) {
    settings_.anchor = map.MapComponent(settings_.anchor);
    settings_.knob = map.MapComponent(settings_.knob);
    settings_.outerRing = map.MapComponent(settings_.outerRing);
}

}  // namespace Game
