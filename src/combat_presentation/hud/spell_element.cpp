/*
 * Runs one spell button: it loads the icon for the slot's spell, animates the cooldown and passes
 * presses on to the callbacks in its state. SetupAsync stores that state first, and OnClicked
 * reads it at press time to choose between the locked and the active callback. SetCooldown works
 * apart from setup and hands its animation back to the caller. The scene references in the
 * settings are optional, so a button lacking some of them still works with the rest.
 */
#include "combat_presentation/hud/spell_element.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/ui/ui_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/draw/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/tween/text_counter.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::Hud {

platform::Task<> SpellElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    ElementState = std::move(state);
    // Bound before the empty-slot exit below, because a locked button must still report its press.
    if (settings.btnOnClick)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnOnClick, this, [this] { OnClicked(); });
    if (!ElementState.HasSpellInSlot()) {
        if (settings.cooldownText) settings.cooldownText->gameObject().SetActive(false);
        if (settings.icon) settings.icon->gameObject().SetActive(false);
        co_return;
    }
    const std::string address = ResourceUtils::GetIconSpellAddress(ElementState.configId);
    // The token is taken before the wait, since the element may be destroyed while the icon loads.
    // Checking this local copy first keeps the resumed code from touching members that are gone.
    auto lifetime = lifetime_.Token();
    // Straight from the asset loader: spell icons stay loaded for the process.
    auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
    auto sprite = co_await handle;
    if (lifetime.IsCancellationRequested() || cancellationToken.IsCancellationRequested()) co_return;
    // On a failed load the icon object keeps the sprite and visibility it had.
    if (handle.Status() != platform::AsyncOperationStatus::Succeeded || !sprite) {
        platform::Console::Error("path not found: " + address);
        co_return;
    }
    if (settings.icon) {
        settings.icon->SetSprite(std::move(sprite));
        settings.icon->gameObject().SetActive(true);
    }
}

// The number's visibility and the grey tone change at once; the count and the fill then run
// together for 0.5 s. The fill is clamped, so 6 turns out of 4 gives 1, not 1.5.
platform::SequencePtr SpellElement::SetCooldown(int32_t max, int32_t current) {
    const bool cooling = current > 0;
    if (settings.cooldownText) settings.cooldownText->gameObject().SetActive(cooling);
    if (settings.effectIcon) {
        settings.effectIcon->SetToneIntensity(cooling ? 1.0f : 0.0f);
        settings.effectIcon->SetColorIntensity(cooling ? 0.5f : 0.0f);
    }
    // A spell without a cooldown has nothing to fill.
    const float fill =
        max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    auto sequence = platform::Tweens::Sequence();
    sequence->SetTarget(this);
    // Without a text an empty interval takes the counter's place, so the sequence lasts just as
    // long and the fill has something to run beside.
    if (settings.cooldownText)
        sequence->Append(platform::Tweens::CountTo(settings.cooldownText, current, kCooldownDuration));
    else
        sequence->AppendInterval(kCooldownDuration);
    if (settings.icon) sequence->Join(platform::Tweens::FillAmount(settings.icon, fill, kCooldownDuration));
    return sequence;
}

void SpellElement::OnClicked() {
    if (!ElementState.HasSpellInSlot()) {
        if (ElementState.onLockedButtonClicked) ElementState.onLockedButtonClicked();
        return;
    }
    if (ElementState.onActiveButtonClicked)
        ElementState.onActiveButtonClicked(ElementState.configId, transform().position());
}

// Only the settings are carried over, and they still point at the source's components until
// RemapReferences runs. The copy has no spell and no click binding until its own SetupAsync.
std::shared_ptr<platform::Component> SpellElement::Clone() const {
    auto copy = std::make_shared<SpellElement>();
    copy->settings = settings;
    return copy;
}

void SpellElement::RemapReferences(const platform::CloneMap& map) {
    settings.icon = map.MapComponent(settings.icon);
    settings.effectIcon = map.MapComponent(settings.effectIcon);
    settings.cooldownText = map.MapComponent(settings.cooldownText);
    settings.btnOnClick = map.MapComponent(settings.btnOnClick);
}

}  // namespace Game::Hud
