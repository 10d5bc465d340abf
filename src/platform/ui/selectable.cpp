#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::ApplyTransition() const {
    if (transition_ != SelectionTransition::ColorTint || !platform::IsAlive(target_)) return;
    Color tint = !IsInteractable() ? disabledColor : (down_ && inside_ ? pressedColor : normalColor);
    target_->SetColor(tint);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    down_ = true;
    ApplyTransition();
    if (IsInteractable()) onPointerDown.Invoke(e);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    down_ = false;
    ApplyTransition();
    if (IsInteractable()) onPointerUp.Invoke(e);
}
void Selectable::OnPointerEnter(PointerEventData& e) {
    inside_ = true;
    ApplyTransition();
    if (IsInteractable()) onPointerEnter.Invoke(e);
}
void Selectable::OnPointerExit(PointerEventData& e) {
    inside_ = false;
    ApplyTransition();
    if (IsInteractable()) onPointerExit.Invoke(e);
}

void Selectable::OnDisable() {
    down_ = inside_ = false;
}

void Selectable::CopySelectableTo(Selectable& other) const {
    other.interactable_ = interactable_;
    other.target_ = target_;
    other.transition_ = transition_;
    other.normalColor = normalColor;
    other.pressedColor = pressedColor;
    other.disabledColor = disabledColor;
}

void Selectable::RemapReferences(const CloneMap& map) {
    target_ = map.MapComponent(target_);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

std::shared_ptr<Component> Button::Clone() const {
    auto b = std::make_shared<Button>();
    CopySelectableTo(*b);
    return b;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (platform::IsAlive(group_)) group_->Unregister(this);
    group_ = g;
    if (platform::IsAlive(group_)) {
        group_->Register(this);
        if (isOn_ && isActiveAndEnabled()) group_->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (platform::IsAlive(group_) && isActiveAndEnabled()) {
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff())) {
            isOn_ = true;
            group_->NotifyToggleOn(*this, notify);
        }
    }
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ForceSet(bool on, bool notifyEvenIfUnchanged) {
    if (isOn_ == on) {
        if (notifyEvenIfUnchanged) onValueChanged.Invoke(isOn_);
        return;
    }
    Set(on, notifyEvenIfUnchanged);
}

void Toggle::UpdateGraphic() const {
    if (platform::IsAlive(graphic_)) graphic_->SetAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (platform::IsAlive(group_)) group_->Unregister(this);
}

std::shared_ptr<Component> Toggle::Clone() const {
    auto t = std::make_shared<Toggle>();
    CopySelectableTo(*t);
    t->isOn_ = isOn_;
    t->graphic_ = graphic_;
    t->group_ = group_;  // registered in RemapReferences
    return t;
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic_ = map.MapComponent(graphic_);
    ToggleGroup* g = map.MapComponent(group_);
    group_ = nullptr;
    SetGroup(g);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn() && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    auto copy = toggles_;
    for (Toggle* t : copy) t->Set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != &toggle && t->isOn_) {
            t->isOn_ = false;
            t->UpdateGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

std::shared_ptr<Component> ToggleGroup::Clone() const {
    auto g = std::make_shared<ToggleGroup>();
    g->allowSwitchOff_ = allowSwitchOff_;
    return g;
}

}  // namespace platform
