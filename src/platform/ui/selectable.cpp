/*
 * Turns pointer events into widget state, tints and click or toggle events, and keeps grouped
 * toggles mutually exclusive. Pointer handlers record their flag first, retint the target, then
 * tell listeners only while the widget is interactable. A toggle change goes through Set, which
 * lets the group switch other members off before this toggle reports its own value. Toggles and
 * groups hold raw pointers to each other, so membership is maintained by SetGroup, OnDestroy and
 * RemapReferences.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::SetInteractable(bool on) {
    selectable_.interactable = on;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return selectable_.interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::ApplyTransition() const {
    if (selectable_.transition != SelectionTransition::ColorTint || !platform::IsAlive(selectable_.target))
        return;
    // Pressed needs both flags: sliding off a held widget restores the normal tint, and sliding
    // back on shows pressed again.
    Color tint = !IsInteractable() ? selectable_.disabledColor
                                   : (down_ && inside_ ? selectable_.pressedColor : selectable_.normalColor);
    selectable_.target->SetColor(tint);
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
    // Forgets a press or hover in progress, so re-enabling does not start from a stale pressed
    // state.
    down_ = inside_ = false;
}

void Selectable::RemapReferences(const CloneMap& map) {
    selectable_.target = map.MapComponent(selectable_.target);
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
    if (settings_.group == g) return;
    if (platform::IsAlive(settings_.group)) settings_.group->Unregister(this);
    settings_.group = g;
    if (platform::IsAlive(settings_.group)) {
        settings_.group->Register(this);
        // An on toggle joining a group wins: members already on are switched off, with their
        // events.
        if (settings_.isOn && isActiveAndEnabled()) settings_.group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify, bool notifyOthers) {
    if (settings_.isOn == on) return;
    // Stored before the group is consulted, because AnyTogglesOn reads it. When another member is
    // then switched off, it finds this one on and stays off. If the only on toggle is set off and
    // switching off is disallowed, none is found, so the value returns to true and listeners
    // receive true.
    settings_.isOn = on;
    if (platform::IsAlive(settings_.group) && isActiveAndEnabled()) {
        if (settings_.isOn || (!settings_.group->AnyTogglesOn() && !settings_.group->allowSwitchOff())) {
            settings_.isOn = true;
            settings_.group->NotifyToggleOn(*this, notifyOthers);
        }
    }
    UpdateGraphic();
    if (notify) Notify();
}

void Toggle::Notify() {
    onValueChanged.Invoke(settings_.isOn);
    onToggleChanged.Invoke(*this);
}

void Toggle::ForceSet(bool on, bool notifyEvenIfUnchanged) {
    if (settings_.isOn == on) {
        if (notifyEvenIfUnchanged) Notify();
        return;
    }
    // Passing true for the others makes them raise their events even when this toggle stays
    // silent.
    Set(on, notifyEvenIfUnchanged, true);
}

void Toggle::UpdateGraphic() const {
    if (platform::IsAlive(settings_.graphic)) settings_.graphic->SetAlpha(settings_.isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!settings_.isOn);
}

void Toggle::OnDestroy() {
    if (platform::IsAlive(settings_.group)) settings_.group->Unregister(this);
}

std::shared_ptr<Component> Toggle::Clone() const {
    auto t = std::make_shared<Toggle>();
    CopySelectableTo(*t);
    t->settings_ = settings_;  // the group registers the copy in RemapReferences
    return t;
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    settings_.graphic = map.MapComponent(settings_.graphic);
    ToggleGroup* g = map.MapComponent(settings_.group);
    // Cleared first so that SetGroup neither returns early on an equal pointer nor unregisters
    // from the copied group.
    settings_.group = nullptr;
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
    bool old = settings_.allowSwitchOff;
    // Without this, the last toggle turned off would switch itself back on.
    settings_.allowSwitchOff = true;
    auto copy = toggles_;
    for (Toggle* t : copy) t->Set(false, notify);
    settings_.allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy because listeners run inside Set and may change the membership.
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != &toggle && t->settings_.isOn) t->Set(false, notify);
}

std::shared_ptr<Component> ToggleGroup::Clone() const {
    auto g = std::make_shared<ToggleGroup>();
    // Only settings are copied; cloned toggles register themselves when their references are
    // remapped.
    g->settings_ = settings_;
    return g;
}

}  // namespace platform
