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
    struct Settings {
        bool interactable = true;
        Graphic* target = nullptr;
        SelectionTransition transition = SelectionTransition::None;
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const noexcept { return selectable_.interactable; }
    void SetInteractable(bool on);
    // Own flag, ancestor groups and active-and-enabled.
    bool IsInteractable() const;

    Graphic* targetGraphic() const noexcept { return selectable_.target; }
    void SetTargetGraphic(Graphic* g) noexcept { selectable_.target = g; }
    SelectionTransition transition() const noexcept { return selectable_.transition; }
    void SetTransition(SelectionTransition t) noexcept { selectable_.transition = t; }
    // The tints of the colour transition.
    Color normalColor() const noexcept { return selectable_.normalColor; }
    void SetNormalColor(Color c) noexcept { selectable_.normalColor = c; }
    Color pressedColor() const noexcept { return selectable_.pressedColor; }
    void SetPressedColor(Color c) noexcept { selectable_.pressedColor = c; }
    Color disabledColor() const noexcept { return selectable_.disabledColor; }
    void SetDisabledColor(Color c) noexcept { selectable_.disabledColor = c; }

    bool isPointerInside() const noexcept { return inside_; }
    bool isPointerDown() const noexcept { return down_; }

    UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    // For the Clone of a derived selectable, which copies its own settings besides.
    void CopySelectableTo(Selectable& other) const { other.selectable_ = selectable_; }
    void ApplyTransition() const;
    void OnDisable() override;

    Settings selectable_;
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
    struct Settings {
        bool isOn = false;
        ToggleGroup* group = nullptr;
        Graphic* graphic = nullptr;
    };

    bool isOn() const noexcept { return settings_.isOn; }
    // With notification (and the group rule).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // As a tap: sets, applies the group rule, notifies when the value changed, or always when
    // `notifyEvenIfUnchanged`; the on-graphic follows at once when the transition is none. The
    // group switches the other members off through their normal setter, with their events, even
    // when this toggle's own set is silent.
    void ForceSet(bool on, bool notifyEvenIfUnchanged);

    ToggleGroup* group() const noexcept { return settings_.group; }
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const noexcept { return settings_.graphic; }
    void SetGraphic(Graphic* g) noexcept { settings_.graphic = g; }

    UiEvent<bool> onValueChanged;
    // The toggle itself, raised right after each onValueChanged.
    UiEvent<Toggle&> onToggleChanged;

    void OnPointerClick(PointerEventData& e) override;
    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify) { Set(on, notify, notify); }
    void Set(bool on, bool notify, bool notifyOthers);
    void Notify();
    void UpdateGraphic() const;

    Settings settings_;
};

// At most one toggle of the group is on; with allowSwitchOff all may be off. The others turn off
// before the new one reports on.
class ToggleGroup : public Component {
public:
    struct Settings {
        bool allowSwitchOff = false;
    };

    bool allowSwitchOff() const noexcept { return settings_.allowSwitchOff; }
    void SetAllowSwitchOff(bool on) noexcept { settings_.allowSwitchOff = on; }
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
    Settings settings_;
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
