/*
 * Drives a toggle as a sliding switch. Init works out the knob's travel, sets the first state
 * silently and then binds the listener; later changes reach DoMove through that listener or, when
 * silent, straight from UpdateToggleValue. DoMove locks the toggle, replaces running tweens and
 * unlocks it when the knob's tween completes.
 */
#include "widgets/switch_control.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::Widgets {

void Switch::Init(bool isSetOn, std::function<void(bool)> onChange) {
    // Half the free room: a track of 120 and a knob of 40 give 40, so the knob travels between -40
    // and 40. This has to come before UpdateToggleValue, whose slide reads movePosX.
    if (settings.rectMove && settings.rectIcon)
        movePosX = (settings.rectMove->size().x - settings.rectIcon->size().x) / 2;
    UpdateToggleValue(isSetOn, false);
    if (settings.textOn) settings.textOn->gameObject().SetActive(isSetOn);
    if (!settings.toggle) return;
    settings.toggle->onValueChanged.RemoveAllListeners();
    settings.toggle->onValueChanged.AddListener([this, onChange = std::move(onChange)](bool on) {
        if (onChange) onChange(on);
        DoMove(on);
    });
}

void Switch::UpdateToggleValue(bool isOn, bool isNotify) {
    if (!settings.toggle) return;
    // With notification the slide is left to the listener bound in Init; calling DoMove here too
    // would start it twice.
    if (isNotify) {
        settings.toggle->SetIsOn(isOn);
        return;
    }
    settings.toggle->SetIsOnWithoutNotify(isOn);
    DoMove(isOn);
}

void Switch::DoMove(bool isActive) {
    if (settings.toggle) settings.toggle->SetInteractable(false);
    for (platform::Image* image : settings.imageOns)
        if (image) platform::Tweens::Kill(image);
    if (settings.rectIcon) platform::Tweens::Kill(settings.rectIcon);
    if (settings.textOn) settings.textOn->gameObject().SetActive(isActive);
    for (platform::Image* image : settings.imageOns)
        if (image) platform::Tweens::Fade(image, isActive ? 1.0f : 0.0f, kMoveDuration);
    // Without a knob there is no slide whose end could unlock the toggle, so it is unlocked at
    // once.
    if (!settings.rectIcon) {
        if (settings.toggle) settings.toggle->SetInteractable(true);
        return;
    }
    // The tween may outlive the switch, so the callback checks the weak pointer before it touches
    // settings through this.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    platform::Tweens::AnchorPosX(settings.rectIcon, isActive ? movePosX : -movePosX, kMoveDuration)
        ->OnComplete([this, alive] {
            auto self = alive.lock();
            if (self && self->IsAlive() && settings.toggle) settings.toggle->SetInteractable(true);
        });
}

// The copy still points at the source's objects; RemapReferences has to run before it is used, or
// it would move the source's knob.
std::shared_ptr<platform::Component> Switch::Clone() const {
    auto copy = std::make_shared<Switch>();
    copy->settings = settings;
    copy->movePosX = movePosX;
    return copy;
}

void Switch::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectIcon) settings.rectIcon = platform::AsRect(map.Map(&settings.rectIcon->gameObject()));
    if (settings.rectMove) settings.rectMove = platform::AsRect(map.Map(&settings.rectMove->gameObject()));
    for (auto*& image : settings.imageOns) image = map.MapComponent(image);
    settings.textOn = map.MapComponent(settings.textOn);
    settings.toggle = map.MapComponent(settings.toggle);
}

}  // namespace Game::Widgets
