#pragma once

#include "platform/ui/on_screen_control.h"
#include "platform/ui/pointer_event.h"

namespace platform {

class RectTransform;

// A stick knob: pressed and dragged, it follows the pointer up to `movementRange` units from its
// rest position and sends offset / range (length at most 1) to its control; released, it goes
// back to rest and sends zero. The default path feeds "Move".
class OnScreenStick : public OnScreenControl,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    struct Settings {
        float movementRange = 128;
    };
    const Settings& settings() const noexcept { return settings_; }

    OnScreenStick() { SetControlPath("<Gamepad>/leftStick"); }

    float movementRange() const noexcept { return settings_.movementRange; }
    void SetMovementRange(float range) noexcept { settings_.movementRange = range > 0 ? range : 1; }
    bool isHeld() const noexcept { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Start() override;
    void OnDisable() override;
    // The steps a floating stick can re-place: the press, each move, the release.
    virtual void BeginInteraction(Vector2 localPoint);
    virtual void MoveStick(Vector2 localPoint);
    virtual void EndInteraction();

    // The pointer in the knob's parent's local space.
    bool LocalPoint(const PointerEventData& e, Vector2& out) const;
    RectTransform& knob() const;

    Vector2 restPosition_{};
    Vector2 pointerDownPosition_{};

private:
    Settings settings_;
    bool held_ = false;
    bool restTaken_ = false;
};

}  // namespace platform
