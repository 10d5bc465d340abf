/*
 * Turns pointer events into knob movement and a control value. A press records where it began in
 * the parent's space, each drag is measured from that point, and a release or a disable puts the
 * knob back at rest and sends zero. held_ gates drags and releases, so those without an accepted
 * press do nothing.
 */
#include "platform/ui/on_screen_stick.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform& OnScreenStick::knob() const {
    return static_cast<RectTransform&>(transform());
}

void OnScreenStick::Start() {
    // Taken once: a second call must not store a dragged position as the rest.
    if (!restTaken_) restPosition_ = knob().anchoredPosition();
    restTaken_ = true;
}

bool OnScreenStick::LocalPoint(const PointerEventData& e, Vector2& out) const {
    const Canvas* root = RootCanvasOf(gameObject());
    Vector3 world = root ? root->ScreenToWorld(e.position) : Vector3{e.position.x, e.position.y, 0};
    RectTransform* parent = AsRect(gameObject().parent());
    out = parent ? parent->WorldToLocalPoint(world) : Vector2{world.x, world.y};
    // A point that is not finite is refused before it can reach the knob or the control.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void OnScreenStick::OnPointerDown(PointerEventData& e) {
    Start();  // a press in the frame the stick appeared
    Vector2 p;
    if (!LocalPoint(e, p)) return;
    held_ = true;
    BeginInteraction(p);
}

void OnScreenStick::OnDrag(PointerEventData& e) {
    Vector2 p;
    if (!held_ || !LocalPoint(e, p)) return;
    MoveStick(p);
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    if (!held_) return;
    held_ = false;
    EndInteraction();
}

void OnScreenStick::BeginInteraction(Vector2 localPoint) {
    // Measuring from the press point keeps the knob from jumping when it is grabbed off-centre.
    pointerDownPosition_ = localPoint;
}

void OnScreenStick::MoveStick(Vector2 localPoint) {
    Vector2 offset = localPoint - pointerDownPosition_;
    float length = offset.magnitude();
    // Scales the offset but keeps its direction: 300 right with range 128 becomes 128 right.
    // SetMovementRange keeps the range above zero, so the divisions hold.
    if (length > settings_.movementRange) offset = offset * (settings_.movementRange / length);
    knob().SetAnchoredPosition(restPosition_ + offset);
    SendValueToControl(offset / settings_.movementRange);
}

void OnScreenStick::EndInteraction() {
    knob().SetAnchoredPosition(restPosition_);
    SendValueToControl({});
}

void OnScreenStick::OnDisable() {
    if (held_) {
        held_ = false;
        EndInteraction();
    }
    // After EndInteraction the sent value is already zero, so the base sends nothing more.
    OnScreenControl::OnDisable();
}

std::shared_ptr<Component> OnScreenStick::Clone() const {
    auto s = std::make_shared<OnScreenStick>();
    CopyControlTo(*s);
    s->settings_ = settings_;
    return s;
}

}  // namespace platform
