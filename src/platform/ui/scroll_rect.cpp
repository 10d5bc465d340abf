/*
 * Scrolls a content rect behind a view rect by writing the content's anchored position. Both rects
 * are measured in the view's local space, and CalculateOffset turns them into the correction that
 * brings the content back within bounds. Drags and the wheel move the content at once; LateUpdate
 * then springs or glides it, and takes the velocity from its movement while a drag lasts.
 * ReportChanges compares against the last reported state, so listeners are not called when nothing
 * moved.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content follows a pull past its bounds: less and less the further it goes,
// never more than the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 100, a pull of 100 past the edge shows as about 35 and a pull of 1000 as about
    // 85. The sign follows the pull.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the target was above and the result passed it, or when the target was not above
    // and the result is at or below it.
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        velocity = 0;
    }
    return out;
}

bool Finite(const Rect& r) {
    return std::isfinite(r.xMin()) && std::isfinite(r.yMin()) && std::isfinite(r.xMax()) &&
           std::isfinite(r.yMax());
}

}  // namespace

RectRef::RectRef(RectTransform* rt) : rect_(rt) {
    if (rt) node_ = rt->gameObject().shared_from_this();
}

// The raw pointer is given out only while its node exists and is alive. The result keeps nothing
// alive, so use it at once and do not store it.
RectTransform* RectRef::get() const noexcept {
    auto node = node_.lock();
    return node && node->IsAlive() ? rect_ : nullptr;
}

void ScrollRect::SetContent(RectTransform* rt) {
    settings_.content = RectRef(rt);
    // Clearing the flag makes the next report record a new baseline without calling the listeners.
    reported_ = false;
    ReportChanges();
}

void ScrollRect::SetViewport(RectTransform* rt) {
    settings_.viewport = RectRef(rt);
    reported_ = false;
    ReportChanges();
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = settings_.viewport.get()) return *v;
    // The cast is unchecked: without a viewport, the component's own node must have a rect
    // transform.
    return static_cast<RectTransform&>(transform());
}

bool ScrollRect::Usable() const {
    return isActiveAndEnabled() && settings_.content;
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect().rect();
}

Rect ScrollRect::ContentBounds() const {
    if (!settings_.content) return {};
    RectTransform& view = ViewRect();
    auto corners = settings_.content->GetWorldCorners();
    Vector2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vector2 hi = -lo;
    for (auto& c : corners) {
        // Going through world space counts the scale and rotation of both nodes. A view that
        // cannot be inverted gives infinite points, which Finite catches before the content is
        // moved by them.
        Vector2 p = view.WorldToLocalPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the viewport counts as filling it, grown about its pivot, so it
    // rests where its pivot puts it.
    Rect vb = ViewBounds();
    Vector2 pivot = settings_.content->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view of 100, a content of 60 and a pivot of 1, the missing 40 is all added at the
        // low end, so the top edge stays where it is.
        float excess = At(vb.size(), a) - (At(hi, a) - At(lo, a));
        if (excess > 0) {
            At(lo, a) -= excess * At(pivot, a);
            At(hi, a) += excess * (1 - At(pivot, a));
        }
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        // The hidden length is the scroll range. Content 300 high in a view of 100 hides 200, so a
        // view bottom 50 above the content's bottom reads as 0.25.
        float hidden = At(cb.size(), a) - At(vb.size(), a);
        if (hidden <= 0.001f)
            At(out, a) = At(vb.min(), a) > At(cb.min(), a) + 0.001f ? 1.0f : 0.0f;
        else
            At(out, a) = (At(vb.min(), a) - At(cb.min(), a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(0, v.x);
    SetNormalizedPosition(1, v.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    if (!settings_.content) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    // Under a parent scaled to 0 (a card about to grow in) nothing can be measured: the content
    // stays where it is rather than going to NaN.
    if (!Finite(cb)) return;
    float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // This is where the content's low edge has to go: with 200 hidden, 0.25 puts it 50 below the
    // view's low edge.
    float boundsMin = At(vb.min(), axis) - value * hidden;
    Vector2 pos = settings_.content->anchoredPosition();
    float target = At(pos, axis) + boundsMin - At(cb.min(), axis);
    if (std::abs(At(pos, axis) - target) > 0.01f) {
        At(pos, axis) = target;
        settings_.content->SetAnchoredPosition(pos);
        // Left-over velocity would carry the content away from the position just set.
        At(velocity_, axis) = 0;
    }
    ReportChanges();
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (settings_.movementType == MovementType::Unrestricted || !settings_.content) return offset;
    Rect cb = ContentBounds(), vb = ViewBounds();
    if (!Finite(cb)) return offset;
    // `delta` is a trial move, so a position can be tested before it is written. With a view from
    // 0 to 100 and content from -50 to 250, a delta of 70 opens a gap of 20 on the left and
    // returns -20.
    Vector2 lo = cb.min() + delta, hi = cb.max() + delta;
    if (settings_.horizontal) {
        if (lo.x > vb.xMin())
            offset.x = vb.xMin() - lo.x;
        else if (hi.x < vb.xMax())
            offset.x = vb.xMax() - hi.x;
    }
    if (settings_.vertical) {  // a content too short to fill the view sticks to the top
        if (hi.y < vb.yMax())
            offset.y = vb.yMax() - hi.y;
        else if (lo.y > vb.yMin())
            offset.y = vb.yMin() - lo.y;
    }
    return offset;
}

Vector2 ScrollRect::SettledOffset() const {
    // Bounds come through float transforms: a hundredth of a unit counts as in place.
    Vector2 offset = CalculateOffset({});
    if (std::abs(offset.x) < 0.01f) offset.x = 0;
    if (std::abs(offset.y) < 0.01f) offset.y = 0;
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    Vector2 old = settings_.content->anchoredPosition();
    if (!settings_.horizontal) p.x = old.x;
    if (!settings_.vertical) p.y = old.y;
    // A write marks the layout dirty, so it is skipped when nothing moved.
    if (p != old) settings_.content->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& out) const {
    const Canvas* root = RootCanvasOf(gameObject());
    Vector3 world = root ? root->ScreenToWorld(e.position) : Vector3{e.position.x, e.position.y, 0};
    out = ViewRect().WorldToLocalPoint(world);
    // On false the point is not usable, so the callers drop the event.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void ScrollRect::SetScrolling(bool on) {
    if (scrolling_ == on) return;
    scrolling_ = on;
    onScrollingChanged.Invoke(on);
}

void ScrollRect::ReportChanges() {
    if (!settings_.content) return;
    Vector2 pos = settings_.content->anchoredPosition();
    Rect cb = ContentBounds(), vb = ViewBounds();
    // The bounds are compared too, because resizing the content or the view can change the
    // normalized position while the anchored one stays.
    if (reported_ && pos == reportedPosition_ && cb == reportedContent_ && vb == reportedView_) return;
    bool first = !reported_;
    reported_ = true;
    reportedPosition_ = pos;
    reportedContent_ = cb;
    reportedView_ = vb;
    // The new state is stored before the call, so a listener that scrolls again is compared with
    // the current values and not with the old ones.
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEnable() {
    reported_ = false;
    ReportChanges();
}

void ScrollRect::OnDisable() {
    // Ending the drag here makes later drag events do nothing until a new one begins.
    dragging_ = false;
    velocity_ = {};
    SetScrolling(false);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A touch catches gliding content.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Usable() || !LocalCursor(e, pointerStart_)) return;
    contentStart_ = settings_.content->anchoredPosition();
    // Seeds the velocity measurement, so the first frame of the drag does not count movement from
    // before it.
    previousFramePosition_ = contentStart_;
    dragging_ = true;
    SetScrolling(true);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Usable()) return;
    Vector2 cursor;
    if (!LocalCursor(e, cursor)) return;
    // The position is worked out from the start of the drag, not from the last event, so
    // corrections at the edge do not add up.
    Vector2 pos = contentStart_ + (cursor - pointerStart_);
    Vector2 offset = CalculateOffset(pos - settings_.content->anchoredPosition());
    pos += offset;
    if (settings_.movementType == MovementType::Elastic) {
        Rect vb = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(pos, a) -= RubberDelta(At(offset, a), At(vb.size(), a));
    }
    SetContentAnchoredPosition(pos);
    ReportChanges();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, so LateUpdate can let the content glide on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!Usable()) return;
    // The view moves with the wheel: away from the user is up, right is right. A one-axis view
    // takes the other axis's notches when they are larger (down counts as right).
    Vector2 view = e.scrollDelta;
    if (settings_.vertical && !settings_.horizontal) {
        if (std::abs(view.x) > std::abs(view.y)) view.y = -view.x;
        view.x = 0;
    } else if (settings_.horizontal && !settings_.vertical) {
        if (std::abs(view.y) > std::abs(view.x)) view.x = -view.y;
        view.y = 0;
    }
    // The content moves against the view: one notch up at a sensitivity of 20 lowers the content
    // by 20.
    Vector2 pos = settings_.content->anchoredPosition() - view * settings_.scrollSensitivity;
    // Elastic content may go past the edge here; LateUpdate springs it back.
    if (settings_.movementType == MovementType::Clamped)
        pos += CalculateOffset(pos - settings_.content->anchoredPosition());
    SetContentAnchoredPosition(pos);
    ReportChanges();
}

void ScrollRect::LateUpdate() {
    if (!Usable()) return;
    float dt = static_cast<float>(FrameLoop::Main().UnscaledDeltaTime());
    // The velocity below is divided by dt, so a frame without elapsed time only reports.
    if (dt <= 0) {
        ReportChanges();
        return;
    }
    Vector2 current = settings_.content->anchoredPosition();
    Vector2 offset = SettledOffset();
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = current;
        for (int a = 0; a < 2; ++a) {
            float& v = At(velocity_, a);
            // The axes are handled apart: one can spring back while the other still glides.
            if (settings_.movementType == MovementType::Elastic && At(offset, a) != 0) {
                float target = At(pos, a) + At(offset, a);
                At(pos, a) = SmoothDamp(At(pos, a), target, v, settings_.elasticity, dt);
                // Decay alone would only approach zero, so speeds below one unit per second count
                // as rest.
                if (std::abs(v) < 1) v = 0;
                if (v == 0 && std::abs(target - At(pos, a)) < 0.01f) At(pos, a) = target;  // settled
            } else if (settings_.inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 seconds.
                v *= std::pow(settings_.decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                At(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (settings_.movementType == MovementType::Clamped) pos += CalculateOffset(pos - current);
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && settings_.inertia) {
        Vector2 frameVelocity = (settings_.content->anchoredPosition() - previousFramePosition_) / dt;
        // Blending evens out jerky movement: a frame of 0.02 seconds contributes 20 percent, and
        // one of 0.1 seconds or more replaces the old velocity.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    }
    previousFramePosition_ = settings_.content->anchoredPosition();
    // Scrolling lasts until the drag is over, the glide has stopped and the content is back within
    // bounds.
    SetScrolling(dragging_ || velocity_ != Vector2{} || SettledOffset() != Vector2{});
    ReportChanges();
}

std::shared_ptr<Component> ScrollRect::Clone() const {
    auto s = std::make_shared<ScrollRect>();
    // Only the settings are copied, not the drag or the velocity. The references still lead to the
    // source's nodes until RemapReferences runs.
    s->settings_ = settings_;
    return s;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    auto remap = [&](const RectRef& ref) {
        RectTransform* rt = ref.get();
        // A reference whose node is gone becomes an empty one.
        return RectRef(rt ? AsRect(map.Map(&rt->gameObject())) : nullptr);
    };
    settings_.content = remap(settings_.content);
    settings_.viewport = remap(settings_.viewport);
    reported_ = false;
}

}  // namespace platform
