#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Graphic;

enum class SelectionTransition { None, ColorTint };

// Base of the interactive widgets: an own interactable flag combined with the canvas groups
// above and the active state, a target graphic tinted by state, and the pointer hooks
// (down, up, enter, exit) the screens bind for hold-repeat, press sounds and hover motions.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on);
    // Own flag, ancestor groups and active-and-enabled.
    bool IsInteractable() const;

    Graphic* targetGraphic() const noexcept { return target_; }
    void SetTargetGraphic(Graphic* g) noexcept { target_ = g; }
    SelectionTransition transition() const noexcept { return transition_; }
    void SetTransition(SelectionTransition t) noexcept { transition_ = t; }
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPointerInside() const noexcept { return inside_; }
    bool isPointerDown() const noexcept { return down_; }

    UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void CopySelectableTo(Selectable& other) const;
    void ApplyTransition() const;
    void OnDisable() override;

    bool interactable_ = true;
    Graphic* target_ = nullptr;
    SelectionTransition transition_ = SelectionTransition::None;
    bool inside_ = false;
    bool down_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Invokes the click as a tap would (when interactable).
    void Press();
    std::shared_ptr<Component> Clone() const override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const noexcept { return isOn_; }
    // With notification (and the group rule).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // As a tap: sets, applies the group rule, notifies when the value changed, or always when
    // `notifyEvenIfUnchanged`; the on-graphic follows at once when the transition is none.
    void ForceSet(bool on, bool notifyEvenIfUnchanged);

    ToggleGroup* group() const noexcept { return group_; }
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const noexcept { return graphic_; }
    void SetGraphic(Graphic* g) noexcept { graphic_ = g; }

    UiEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic() const;

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Graphic* graphic_ = nullptr;
};

// At most one toggle of the group is on; with allowSwitchOff all may be off. The others turn off
// before the new one reports on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const noexcept { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) noexcept { allowSwitchOff_ = on; }
    const std::vector<Toggle*>& toggles() const noexcept { return toggles_; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    std::shared_ptr<Component> Clone() const override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
