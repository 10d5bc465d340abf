#pragma once

#include <memory>

#include "platform/math/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace platform {

class GameObject;
class RectTransform;

// A rect transform held by its node's life: reads as null once the node is destroyed or freed.
class RectRef {
public:
    RectRef() = default;
    explicit RectRef(RectTransform* rt);
    RectTransform* get() const noexcept;
    explicit operator bool() const noexcept { return get() != nullptr; }
    RectTransform* operator->() const noexcept { return get(); }

private:
    std::weak_ptr<GameObject> node_;
    RectTransform* rect_ = nullptr;
};

// A content rectangle moved inside a viewport (the viewport is usually clipped by a RectMask).
// Dragging anywhere inside moves the content; a drag that starts on a button inside takes the
// gesture from it (the event system releases the button without a click). Released content
// keeps its velocity and decelerates; past the bounds it springs back (elastic), stops at them
// (clamped) or goes on (unrestricted). The value-changed event reports every change of the
// normalised position, content or viewport bounds, whatever caused it: a drag, inertia, code,
// or a layout that resized the content.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Null when unset or destroyed.
    RectTransform* content() const noexcept { return settings_.content.get(); }
    void SetContent(RectTransform* rt);
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const noexcept { return settings_.viewport.get(); }
    void SetViewport(RectTransform* rt);
    RectTransform& ViewRect() const;

    // The content and viewport are set through their setters (a change is reported); the rest
    // are plain options, changed in place through settings().
    struct Settings {
        RectRef content;
        RectRef viewport;
        bool horizontal = true;
        bool vertical = true;
        MovementType movementType = MovementType::Elastic;
        float elasticity = 0.1f;  // spring-back smoothing time, seconds
        bool inertia = true;
        float decelerationRate = 0.135f;  // velocity kept after one second
        float scrollSensitivity = 50;     // content units per wheel notch
    };
    const Settings& settings() const noexcept { return settings_; }
    Settings& settings() noexcept { return settings_; }

    // Content movement per second, in the viewport's units.
    Vector2 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector2 v) noexcept { velocity_ = v; }
    void StopMovement() noexcept { velocity_ = {}; }
    bool isDragging() const noexcept { return dragging_; }
    // Dragged, gliding or springing back.
    bool isScrolling() const noexcept { return scrolling_; }

    // 0 = content's left (bottom) edge at the viewport's, 1 = right (top) edge at the viewport's.
    // A content no larger than the viewport reads 0 (or 1 when it sits below the viewport's
    // minimum edge). Setting places the content at once.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

    // The content's bounds in the viewport's local space (grown to the viewport on an axis where
    // the content is smaller, about its pivot) and the viewport's own rectangle.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    UiEvent<Vector2> onValueChanged;   // the normalised position
    UiEvent<bool> onScrollingChanged;  // started (true) or stopped (false)

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // After the layout pass: reports the changes the layout made.
    void OnLayoutRebuilt() { ReportChanges(); }

    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    uint32_t Hooks() const override { return kLateUpdateHook; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPosition(int axis, float value);
    bool Usable() const;
    // The move that brings the content (shifted by `delta`) back within the bounds, per axis.
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 SettledOffset() const;
    void SetContentAnchoredPosition(Vector2 p);
    bool LocalCursor(const PointerEventData& e, Vector2& out) const;
    void ReportChanges();
    void SetScrolling(bool on);

    Settings settings_;
    Vector2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousFramePosition_{};
    // The last reported state.
    Vector2 reportedPosition_{};
    Rect reportedContent_{}, reportedView_{};
    bool reported_ = false;
};

}  // namespace platform
