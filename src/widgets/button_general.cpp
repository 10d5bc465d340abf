/*
 * Drives a button's label, press action and grey look through setters that return the button
 * itself, so calls can be chained. Parts that are not set are skipped, which lets one class serve
 * buttons without a label or image.
 */
#include "widgets/button_general.h"

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/color_utils.h"

namespace Game::Widgets {

ButtonGeneral& ButtonGeneral::SetTitle(const std::string& title) {
    if (settings.textTitle) settings.textTitle->SetText(title);
    return *this;
}

ButtonGeneral& ButtonGeneral::SetAction(const void* key, std::function<void()> action) {
    if (settings.btn) {
        // Removing first makes a repeated call replace the action under this key instead of firing
        // both; listeners under other keys stay.
        settings.btn->onClick.RemoveListener(key);
        settings.btn->onClick.AddListener(key, std::move(action));
    }
    return *this;
}

ButtonGeneral& ButtonGeneral::RemoveAction(const void* key) {
    if (settings.btn) settings.btn->onClick.RemoveListener(key);
    return *this;
}

ButtonGeneral& ButtonGeneral::SetGrayscale(bool active) {
    if (settings.btnImage) settings.btnImage->SetToneIntensity(active ? 1.0f : 0.0f);
    if (settings.textTitle) {
        settings.textTitle->SetFontSharedMaterial(active ? settings.outlineInactive : settings.outlineActive);
        // The normal colour is the table's "true" entry; the grey look uses its own constant, not
        // the "false" entry.
        settings.textTitle->SetColor(active ? OffColorWithGrayScale
                                            : ColorUtils::ColorToggleByActive().at(true));
    }
    return *this;
}

ButtonGeneral& ButtonGeneral::SetInteractable(bool interactable) {
    if (settings.btn) settings.btn->SetInteractable(interactable);
    return *this;
}

std::shared_ptr<platform::Component> ButtonGeneral::Clone() const {
    auto copy = std::make_shared<ButtonGeneral>();
    // Actions are held by the Button component, not in these settings, so nothing is bound here.
    copy->settings = settings;
    return copy;
}

// Only the component pointers are remapped; the two font materials stay shared between the copies.
void ButtonGeneral::RemapReferences(const platform::CloneMap& map) {
    settings.btn = map.MapComponent(settings.btn);
    settings.textTitle = map.MapComponent(settings.textTitle);
    settings.btnImage = map.MapComponent(settings.btnImage);
}

}  // namespace Game::Widgets
