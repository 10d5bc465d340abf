/*
 * Keeps a number within a range, mirrors it in the horizontal anchors of a fill and a handle, and
 * derives it from pointer positions. Value, range and pointer changes all end in Set, which
 * clamps, stores, redraws and then reports. Pointer input first becomes a fraction of the track's
 * width.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Clamp(float v) const {
    // Sorting the bounds keeps std::clamp's precondition when the minimum lies above the maximum.
    const float lo = std::min(settings_.minValue, settings_.maxValue);
    const float hi = std::max(settings_.minValue, settings_.maxValue);
    v = std::clamp(v, lo, hi);
    if (settings_.wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    const bool changed = v != settings_.value;
    settings_.value = v;
    // Redraws even for an equal value, because a moved bound changes the normalised position.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float v) {
    settings_.minValue = settings_.wholeNumbers ? std::round(v) : v;
    // Pulls the value into the new range: with value 2, a minimum of 3 makes it 3 and reports
    // that.
    Set(settings_.value, true);
}

void Slider::SetMaxValue(float v) {
    settings_.maxValue = settings_.wholeNumbers ? std::round(v) : v;
    Set(settings_.value, true);
}

void Slider::SetWholeNumbers(bool on) {
    settings_.wholeNumbers = on;
    Set(settings_.value, true);
}

float Slider::normalizedValue() const {
    const float span = settings_.maxValue - settings_.minValue;
    // An empty range gives 0 instead of dividing by zero.
    return span == 0 ? 0 : (settings_.value - settings_.minValue) / span;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(settings_.minValue + (settings_.maxValue - settings_.minValue) * t);
}

void Slider::SetFillRect(RectTransform* rt) {
    settings_.fillRect = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    settings_.handleRect = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (auto* fill = settings_.fillRect) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (auto* handle = settings_.handleRect) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the handle's (or else the fill's) parent rectangle, else the slider's own.
    RectTransform* track = nullptr;
    // The handle comes first, and the first part that has a parent decides.
    for (RectTransform* part : {settings_.handleRect, settings_.fillRect})
        if (part && part->gameObject().parent()) {
            track = AsRect(part->gameObject().parent());
            break;
        }
    if (!track) track = AsRect(&gameObject());
    if (!track) return;
    Vector2 world = screen;
    // The nearest canvas, starting at the slider's own object, converts the point.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) {
            world = c->ScreenToWorld(screen);
            break;
        }
    const Rect r = track->rect();
    if (r.width <= 0) return;
    const Vector2 local = track->WorldToLocalPoint(world);
    // On a track from 100 to 500, x = 213 gives 113 / 400 = 0.2825.
    SetNormalizedValue(std::clamp((local.x - r.xMin()) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

std::shared_ptr<Component> Slider::Clone() const {
    auto copy = std::make_shared<Slider>();
    CopySelectableTo(*copy);
    // The copied rectangle pointers still name the source's parts until RemapReferences runs.
    copy->settings_ = settings_;
    return copy;
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    if (settings_.fillRect) settings_.fillRect = AsRect(map.Map(&settings_.fillRect->gameObject()));
    if (settings_.handleRect) settings_.handleRect = AsRect(map.Map(&settings_.handleRect->gameObject()));
}

}  // namespace platform
