/*
 * Switches an element between its locked and unlocked look. Tone changes go to the element's own
 * effect and then to the registered effects whose flags ask for that kind of change, while object
 * visibility is handled separately. The three switches are independent, so a caller wanting the
 * full locked look calls each of them.
 */
#include "widgets/base_lock_element.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_effect.h"

namespace Game::Widgets {

namespace {
// True when the two share a bit: All (3) & Darken (2) is 2, so All matches either kind, and None
// matches nothing.
bool Has(ToneEffectFeatureFlag flags, ToneEffectFeatureFlag flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}
}  // namespace

void BaseLockElement::AddToneEffect(platform::UIEffect* effect, ToneEffectFeatureFlag featureFlag) {
    if (!effect) return;
    _effects[effect] = featureFlag;
    const float tone = settings.toneEffect ? settings.toneEffect->toneIntensity() : 0.0f;
    const float color = settings.toneEffect ? settings.toneEffect->colorIntensity() : 0.0f;
    // A kind that is not flagged is set to zero rather than left alone, so registering again with
    // fewer flags clears the dropped look.
    effect->SetToneIntensity(Has(featureFlag, ToneEffectFeatureFlag::GrayScale) ? tone : 0.0f);
    effect->SetColorIntensity(Has(featureFlag, ToneEffectFeatureFlag::Darken) ? color : 0.0f);
}

void BaseLockElement::RemoveToneEffect(platform::UIEffect* effect) {
    // The pointer serves only as a key here, so an effect that is already destroyed can still be
    // removed.
    _effects.erase(effect);
}

void BaseLockElement::SetGrayScale(bool on) {
    const float value = on ? settings.grayScale : 0.0f;
    if (settings.toneEffect) settings.toneEffect->SetToneIntensity(value);
    for (const auto& [effect, flags] : _effects)
        if (platform::IsAlive(effect) && Has(flags, ToneEffectFeatureFlag::GrayScale))
            effect->SetToneIntensity(value);
}

void BaseLockElement::SetDarken(bool on) {
    const float value = on ? settings.colorIntensity : 0.0f;
    if (settings.toneEffect) settings.toneEffect->SetColorIntensity(value);
    for (const auto& [effect, flags] : _effects)
        if (platform::IsAlive(effect) && Has(flags, ToneEffectFeatureFlag::Darken))
            effect->SetColorIntensity(value);
}

void BaseLockElement::ActiveObjects(bool isLocked) {
    // Hiding comes first, so an object listed in both sets ends up active.
    const auto& hide = isLocked ? settings.unlockObjects : settings.lockObjects;
    const auto& show = isLocked ? settings.lockObjects : settings.unlockObjects;
    for (platform::GameObject* o : hide)
        if (o) o->SetActive(false);
    for (platform::GameObject* o : show)
        if (o) o->SetActive(true);
}

std::shared_ptr<platform::Component> BaseLockElement::Clone() const {
    auto copy = std::make_shared<BaseLockElement>();
    // Registered effects are not copied; the copy starts with none. Its pointers still name the
    // source's objects until RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void BaseLockElement::RemapReferences(const platform::CloneMap& map) {
    settings.toneEffect = map.MapComponent(settings.toneEffect);
    for (auto*& o : settings.lockObjects) o = map.Map(o);
    for (auto*& o : settings.unlockObjects) o = map.Map(o);
}

}  // namespace Game::Widgets
