/*
 * Plays the feature announcements one provider at a time. SetupAsync copies the state and blanks
 * the view; ShowAsync fades the popup in, runs Setup and then Show for each provider, and calls
 * the opener's callbacks from that loop. Show stops at the completion source in _tap, which
 * OnClickClose completes, so a tap moves a feature from its reveal to its flight. _sequence keeps
 * the timeline last started, so that Setup can kill it before resetting the widgets. Cancellation
 * leaves the loop as an exception, which skips the remaining steps, onFinish and the closing.
 */
#include "meta_ui/rewards/announcements/new_feature_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/color_utils.h"

namespace Game::Frontend::UI::Popup {

namespace {

// The running tween goes first, because it would write over the new alpha on its next update.
void StopFade(platform::CanvasGroup* group, float alpha) {
    if (!group) return;
    platform::Tweens::Kill(group);
    group->SetAlpha(alpha);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> NewFeaturePopup::InitializeAsync(platform::CancellationToken token) {
    // The button is listened to at once, but only a tap during a wait counts.
    if (settings.btnClose)
        Quendar::Core::Utils::UIUtils::Inject(*settings.btnClose, this, [this] { OnClickClose(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

// Callers pass the settings pointers unchecked, so a missing effect has to be stopped by the first
// test. The object is switched on before Play and off only after Stop.
void NewFeaturePopup::SetActiveParticle(platform::UIParticle* effect, bool on) {
    if (!platform::IsAlive(effect)) return;
    if (on) {
        effect->gameObject().SetActive(true);
        effect->Play();
    } else {
        effect->Stop();
        effect->gameObject().SetActive(false);
    }
}

platform::Task<> NewFeaturePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                             platform::CancellationToken) {
    // The state gets an object of its own, so a run that still holds the pointer keeps its
    // providers and callbacks after a later SetupAsync stores another.
    _popupState = std::make_shared<State>(StateAs<State>(state));
    StopFade(settings.alphaPopup, 0);
    StopFade(settings.alphaContainerInfo, 0);
    if (settings.rectIcon) settings.rectIcon->gameObject().SetActive(false);
    SetActiveParticle(settings.explosionParticle, false);
    SetActiveParticle(settings.loopParticle, false);
    co_return;
}

platform::Task<> NewFeaturePopup::ShowAsync(platform::CancellationToken token) {
    // Either the caller's token or the destruction of the popup ends the run.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto run = linked.Token();
    // The state of this run, kept whatever a later opening stores.
    const auto state = _popupState;
    if (auto* group = settings.alphaPopup)
        co_await platform::Tweens::Fade(group, 1, 0.1f)->AwaitCompletion(run);
    // This also covers a layout without alphaPopup, where nothing has been awaited yet.
    run.ThrowIfCancellationRequested();
    // With no providers the loop is skipped, and the popup goes straight on to onFinish and the
    // delayed close.
    for (const auto& [type, provider] : state->providers) {
        Setup(provider);
        if (settings.tipObject) settings.tipObject->SetActive(false);
        co_await Show(provider, run);
        run.ThrowIfCancellationRequested();
        // The hint is back before the callback runs, so onTriggerStep finds it showing and the
        // icon already landed. If another feature follows, the next pass hides the hint again at
        // once.
        if (settings.tipObject) settings.tipObject->SetActive(true);
        if (state->onTriggerStep) state->onTriggerStep(type);
    }
    if (state->onFinish) state->onFinish();
    // ShowAsync completes without waiting for this delay. The close gets the destroy token instead
    // of run, so cancelling the caller's token after onFinish no longer holds it back.
    platform::LogFailures(AutoHidePopupAsync(kCloseDelay, GetDestroyCancellationToken())).Forget();
}

platform::Task<> NewFeaturePopup::AutoHidePopupAsync(float delay, platform::CancellationToken token) {
    co_await platform::Delay(delay, token);
    Close();
}

// Puts the widgets back to where a reveal starts. The last flight left the icon at its target with
// its end size and the texts at full colour, so each feature needs this before Show. Tweens are
// killed before the values they drive are written.
void NewFeaturePopup::Setup(const Provider& provider) {
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    StopFade(settings.alphaContainerInfo, 0);
    if (auto* rect = settings.rectTextTitle) {
        platform::Tweens::Kill(rect);
        rect->SetLocalScale({3, 3, 3});
    }
    if (auto* rect = settings.rectTextName) {
        platform::Tweens::Kill(rect);
        rect->SetLocalScale({3.5f, 3.5f, 3.5f});
    }
    if (auto* text = settings.textTitle) {
        platform::Tweens::Kill(text);
        // The heading's hue is carried by its text, which leaves the widget's own colour free to
        // go from clear to full white, as the name's does.
        text->SetText(Quendar::Core::Utils::UIUtils::WithColor(kTitle, kTitleColor));
        text->SetColor(Widgets::ColorUtils::WhiteClear);
    }
    if (auto* text = settings.textName) {
        platform::Tweens::Kill(text);
        text->SetText(provider.name);
        text->SetColor(Widgets::ColorUtils::WhiteClear);
    }
    if (auto* rect = settings.rectIcon) {
        platform::Tweens::Kill(rect);
        rect->SetSizeDelta(provider.startIconSize);
        rect->SetAnchoredPosition({0, 235});
        rect->gameObject().SetActive(true);
    }
    // The icon keeps this intensity while the padlock shows; Show takes it to 0 as the padlock
    // goes.
    if (settings.effectIcon) settings.effectIcon->SetColorIntensity(0.4f);
    if (settings.imageIcon) settings.imageIcon->SetSprite(provider.icon);
    SetActiveParticle(settings.explosionParticle, false);
    SetActiveParticle(settings.loopParticle, false);
}

// Runs the padlock, the reveal, the wait for a tap and the flight. Its tweens give only end values
// and start from what Setup left, so Setup must run first.
platform::Task<> NewFeaturePopup::Show(const Provider& provider, platform::CancellationToken token) {
    // Copied: the provider belongs to the state, which a new opening may replace.
    const Provider shown = provider;
    if (auto* group = settings.alphaContainerInfo) group->SetAlpha(1);
    if (auto* lock = settings.rectIconLock) {
        lock->gameObject().SetActive(true);
        auto shake = platform::Tweens::ShakeRotation(lock, 1, 120, 15, 90, true,
                                                     platform::ShakeRandomnessMode::Harmonic);
        shake->SetEase(platform::Ease::OutQuad);
        co_await shake->AwaitCompletion(token);
        lock->gameObject().SetActive(false);
    } else {
        // A layout without a padlock waits the same second, so the reveal starts no earlier.
        co_await platform::Delay(1, token);
    }
    if (settings.effectIcon) settings.effectIcon->SetColorIntensity(0);
    SetActiveParticle(settings.explosionParticle, true);

    // Insert takes absolute times: the icon scales from 0 to 0.2 s, the heading comes in from 0.4
    // to 0.75, and the name from 0.75 to 1.15, just as the heading has settled.
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    if (auto* rect = settings.rectIcon) _sequence->Insert(0, platform::Tweens::Scale(rect, 1.0f, 0.2f));
    if (auto* text = settings.textTitle)
        _sequence->Insert(0.4f, platform::Tweens::ColorTo(text, platform::Color::white(), 0.2f));
    if (auto* rect = settings.rectTextTitle) {
        auto grow = platform::Tweens::Scale(rect, 1.0f, 0.35f);
        grow->SetEase(platform::Ease::OutBack);
        _sequence->Insert(0.4f, grow);
    }
    if (auto* text = settings.textName)
        _sequence->Insert(0.75f, platform::Tweens::ColorTo(text, platform::Color::white(), 0.2f));
    if (auto* rect = settings.rectTextName) {
        auto grow = platform::Tweens::Scale(rect, 1.0f, 0.4f);
        grow->SetEase(platform::Ease::OutBack);
        _sequence->Insert(0.75f, grow);
    }
    auto reveal = _sequence;
    co_await reveal->AwaitCompletion(token);
    token.ThrowIfCancellationRequested();

    SetActiveParticle(settings.explosionParticle, false);
    SetActiveParticle(settings.loopParticle, true);

    // Created only now, so taps during the reveal find no source and are dropped.
    _tap.emplace();
    auto tapped = _tap->GetTask();
    // The cancel handler works on its own copy of the source, so it does not depend on the member,
    // which may be empty by then.
    auto tap = *_tap;
    auto registration = token.Register([tap]() mutable { tap.TrySetCanceled(); });
    try {
        co_await std::move(tapped);
    } catch (...) {
        // Emptied on the cancelled path too, or IsWaitingForTap would stay true with nobody
        // waiting.
        _tap.reset();
        throw;
    }
    _tap.reset();
    registration.Dispose();

    // All three tweens start together. The info is gone after 0.1 s, the size settles at 0.5 and
    // the move ends last at 0.55, so the icon lands at its final size.
    _sequence = platform::Tweens::Sequence();
    _sequence->SetLink(&gameObject());
    if (auto* group = settings.alphaContainerInfo)
        _sequence->Insert(0, platform::Tweens::Fade(group, 0, 0.1f));
    if (auto* rect = settings.rectIcon) {
        _sequence->Insert(0, platform::Tweens::Move(rect, shown.targetWorldPosition, 0.55f));
        _sequence->Insert(0, platform::Tweens::SizeDelta(rect, shown.endIconSize, 0.5f));
    }
    auto flight = _sequence;
    co_await flight->AwaitCompletion(token);
    token.ThrowIfCancellationRequested();
}

// Closes nothing itself: it only completes the current wait, and without one the tap has no
// effect.
void NewFeaturePopup::OnClickClose() {
    if (_tap) _tap->TrySetResult();
}

// Only the settings are copied; the state, timeline and pending tap stay with the original's run.
// The pointers still name the original's widgets until RemapReferences has run.
std::shared_ptr<platform::Component> NewFeaturePopup::Clone() const {
    auto copy = std::make_shared<NewFeaturePopup>();
    copy->settings = settings;
    return copy;
}

// Every pointer in Settings needs its entry here, since one left out would have the copy drive the
// original's widget. Rect transforms are mapped through their game objects, and null ones stay
// null.
void NewFeaturePopup::RemapReferences(const platform::CloneMap& map) {
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    settings.alphaPopup = map.MapComponent(settings.alphaPopup);
    settings.alphaContainerInfo = map.MapComponent(settings.alphaContainerInfo);
    if (settings.tipObject) settings.tipObject = map.Map(settings.tipObject);
    rect(settings.rectIconLock);
    rect(settings.rectTextTitle);
    settings.textTitle = map.MapComponent(settings.textTitle);
    rect(settings.rectTextName);
    settings.textName = map.MapComponent(settings.textName);
    rect(settings.rectIcon);
    settings.imageIcon = map.MapComponent(settings.imageIcon);
    settings.effectIcon = map.MapComponent(settings.effectIcon);
    settings.explosionParticle = map.MapComponent(settings.explosionParticle);
    settings.loopParticle = map.MapComponent(settings.loopParticle);
    settings.btnClose = map.MapComponent(settings.btnClose);
}

}  // namespace Game::Frontend::UI::Popup
