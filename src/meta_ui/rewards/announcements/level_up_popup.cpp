/*
 * Plays a fixed celebration timeline and lets the player leave only at its end. SetupAsync stores
 * the state, kills tweens left from an earlier show and restores the start pose, so it has to run
 * before ShowAsync. ShowAsync then runs the start effect for 1.8 s and the end effect for 0.8 s,
 * and shows the close button. Most tweens run beside the awaited delays, which set the pace. A
 * click closes the popup and calls the state's onClose, while HideAsync fades out the canvas group
 * that the next SetupAsync makes opaque again.
 */
#include "meta_ui/rewards/announcements/level_up_popup.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::Frontend::UI::Popup {

namespace {

// Callers pass the settings pointers as they are, so the test for a usable effect is made here.
void StopAndHide(platform::UIParticle* effect) {
    if (!platform::IsAlive(effect)) return;
    effect->Stop();
    effect->gameObject().SetActive(false);
}

void ShowAndPlay(platform::UIParticle* effect) {
    if (!platform::IsAlive(effect)) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}

// Leaves the effect unstopped; StopAllParticles stops it at the next setup.
void Hide(platform::UIParticle* effect) {
    if (platform::IsAlive(effect)) effect->gameObject().SetActive(false);
}

}  // namespace

// The click handler captures this instance, so a clone has to go through InitializeAsync itself to
// get its own.
platform::Task<Quendar::Core::Result<>> LevelUpPopup::InitializeAsync(platform::CancellationToken token) {
    if (settings.btnClose)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnClose, this, [this] { OnClickClose(); });
    if (settings.portraitEffect) settings.portraitEffect->SetColorIntensity(0);
    StopAllParticles();
    co_return co_await BasePopup::InitializeAsync(token);
}

void LevelUpPopup::StopAllParticles() {
    for (auto* effect :
         {settings.holdingEffect, settings.explodeEffect, settings.arrowUpEffect, settings.glowBackPortrait})
        StopAndHide(effect);
}

platform::Task<> LevelUpPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                          platform::CancellationToken) {
    // Converted first: a state of another type fails here, before anything on screen is touched.
    _popupState = StateAs<State>(state);
    // An earlier HideAsync left the group at alpha 0 or may still be fading it. Without the kill a
    // live fade would overwrite the 1, and without the reset a reopened popup would stay
    // invisible.
    if (auto* group = settings.canvasGroup) {
        platform::Tweens::Kill(group);
        group->SetAlpha(1);
    }
    if (settings.btnClose) settings.btnClose->gameObject().SetActive(false);
    if (settings.textLevel) settings.textLevel->SetText(std::to_string(_popupState.newLevel));
    SetupEffect();
    co_return;
}

void LevelUpPopup::SetupEffect() {
    StopAllParticles();
    // Killed before the values are reset, as a running tween would write over them. The pointers
    // differ in type, so they are cast to share one list. A tween on a new target needs an entry
    // here.
    for (const void* target :
         {static_cast<const void*>(settings.alphaPortrait), static_cast<const void*>(settings.rectPortrait),
          static_cast<const void*>(settings.rectTextLevel), static_cast<const void*>(settings.alphaTextLevel),
          static_cast<const void*>(settings.alphaGlow), static_cast<const void*>(settings.portraitEffect)})
        if (target) platform::Tweens::Kill(target);
    if (auto* group = settings.alphaPortrait) group->SetAlpha(0);
    if (auto* rect = settings.rectPortrait) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    if (settings.portraitEffect) settings.portraitEffect->SetColorIntensity(0);
    if (auto* rect = settings.rectTextLevel) rect->SetSizeDelta({rect->sizeDelta().x, 0});
    if (auto* group = settings.alphaTextLevel) group->SetAlpha(0);
    if (auto* group = settings.alphaGlow) group->SetAlpha(0);
}

void LevelUpPopup::TintPortrait(float from, float to, float duration, bool inQuint) {
    auto* effect = settings.portraitEffect;
    if (!platform::IsAlive(effect)) return;
    // The tween works through a raw pointer: SetTarget lets SetupEffect find and kill it, and
    // SetLink ties it to the life of the effect's object.
    auto tween = platform::Tweens::To([effect] { return effect->colorIntensity(); },
                                      [effect](float v) { effect->SetColorIntensity(v); }, to, duration);
    tween->From(from);
    tween->SetTarget(effect);
    tween->SetLink(&effect->gameObject());
    if (inQuint) tween->SetEase(platform::Ease::InQuint);
}

// Cancelling the token ends the awaited delay with an exception, so the last line is not reached
// and the button stays hidden.
platform::Task<> LevelUpPopup::ShowAsync(platform::CancellationToken token) {
    co_await ShowStartEffect(token);
    co_await ShowEndEffect(token);
    if (settings.btnClose) settings.btnClose->gameObject().SetActive(true);
}

// The delays of 0.05, 0.5 and 1.25 s add up to 1.8 s. Nothing waits for the tweens: the portrait's
// fade and growth both start at 0 and are over by 0.2 s.
platform::Task<> LevelUpPopup::ShowStartEffect(platform::CancellationToken token) {
    auto* portrait = settings.rectPortrait;
    auto appear = platform::Tweens::Sequence();
    appear->SetLink(&gameObject());
    if (auto* group = settings.alphaPortrait) appear->Insert(0, platform::Tweens::Fade(group, 1, 0.2f));
    if (portrait) {
        auto grow = platform::Tweens::Scale(portrait, 1.2f, 0.185f);
        grow->SetEase(platform::Ease::OutQuad);
        appear->Insert(0, grow);
    }
    TintPortrait(0, 1, 0.85f, true);

    co_await platform::Delay(0.05, token);
    ShowAndPlay(settings.holdingEffect);

    co_await platform::Delay(0.5, token);
    if (portrait)
        platform::Tweens::ShakeRotation(portrait, 1.5f, 40, 10, 90, true,
                                        platform::ShakeRandomnessMode::Full);

    co_await platform::Delay(1.25, token);
    if (portrait) portrait->SetLocalEulerAngles({0, 0, 0});
    // The tint has stood at 1 since 0.85 s. It now fades from 1.8 to 2.05 s, on into
    // ShowEndEffect, which doesn't wait for it.
    TintPortrait(1, 0, 0.25f, false);
}

// Takes 0.5 + 0.2 + 0.1 = 0.8 s; without a portrait there is no rise to wait for and the 0.2 s
// drop out.
platform::Task<> LevelUpPopup::ShowEndEffect(platform::CancellationToken token) {
    auto* portrait = settings.rectPortrait;
    ShowAndPlay(settings.explodeEffect);
    Hide(settings.holdingEffect);

    co_await platform::Delay(0.5, token);
    if (portrait) {
        auto rise = platform::Tweens::Sequence();
        rise->SetLink(&gameObject());
        auto up = platform::Tweens::AnchorPosY(portrait, kRiseY, 0.2f);
        up->SetEase(platform::Ease::OutQuad);
        rise->Insert(0, up);
        rise->Insert(0, platform::Tweens::Scale(portrait, 1.0f, 0.2f));
        co_await rise->AwaitCompletion(token);
    }
    Hide(settings.explodeEffect);
    ShowAndPlay(settings.arrowUpEffect);

    co_await platform::Delay(0.1, token);
    // The tweens from here on outlast the method: glow and text size need 0.5 s, so they end about
    // 3.1 s into the show, with the close button already up since 2.6 s.
    if (auto* glow = settings.alphaGlow)
        platform::Tweens::Fade(glow, 1, 0.5f)->SetEase(platform::Ease::Linear);
    ShowAndPlay(settings.glowBackPortrait);
    // OutBack overshoots the target height before it settles on it.
    if (auto* rect = settings.rectTextLevel)
        platform::Tweens::SizeDelta(rect, {0, kTextHeight}, 0.5f)->SetEase(platform::Ease::OutBack);
    if (auto* group = settings.alphaTextLevel) platform::Tweens::Fade(group, 1, 0.25f);
}

// Closing comes first, so the callback finds the popup already off the stack. An empty onClose is
// skipped.
void LevelUpPopup::OnClickClose() {
    Close();
    // A copy: the callback may open the popup again and replace the state.
    if (auto onClose = _popupState.onClose) onClose();
}

platform::Task<> LevelUpPopup::HideAsync(platform::CancellationToken token) {
    if (auto* group = settings.canvasGroup)
        co_await platform::Tweens::Fade(group, 0, 0.15f)->AwaitCompletion(token);
    co_await BasePopup::HideAsync(token);
}

// The copied pointers refer to the original's objects until RemapReferences has run. The popup
// state is not carried over.
std::shared_ptr<platform::Component> LevelUpPopup::Clone() const {
    auto copy = std::make_shared<LevelUpPopup>();
    copy->settings = settings;
    return copy;
}

// A pointer added to Settings needs a line here, or the clone would animate the original's object.
// Rect transforms are mapped through their game object, hence the null tests before the
// dereference.
void LevelUpPopup::RemapReferences(const platform::CloneMap& map) {
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.btnClose = map.MapComponent(settings.btnClose);
    settings.textLevel = map.MapComponent(settings.textLevel);
    if (settings.rectTextLevel)
        settings.rectTextLevel = platform::AsRect(map.Map(&settings.rectTextLevel->gameObject()));
    settings.alphaTextLevel = map.MapComponent(settings.alphaTextLevel);
    settings.alphaGlow = map.MapComponent(settings.alphaGlow);
    if (settings.rectPortrait)
        settings.rectPortrait = platform::AsRect(map.Map(&settings.rectPortrait->gameObject()));
    settings.alphaPortrait = map.MapComponent(settings.alphaPortrait);
    settings.portraitEffect = map.MapComponent(settings.portraitEffect);
    settings.holdingEffect = map.MapComponent(settings.holdingEffect);
    settings.explodeEffect = map.MapComponent(settings.explodeEffect);
    settings.arrowUpEffect = map.MapComponent(settings.arrowUpEffect);
    settings.glowBackPortrait = map.MapComponent(settings.glowBackPortrait);
}

}  // namespace Game::Frontend::UI::Popup
