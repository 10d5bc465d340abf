/*
 * Turns pointer events and per-frame updates into clicks, repeated clicks or completed holds, with
 * sounds and a scale animation beside them. OnPointerDown starts a press, Update ages it according
 * to the interaction type, and OnPointerClick decides whether the release still counts as a click.
 * IsPressing gates the ageing, while _isHeld remembers that a press has passed the repeat
 * threshold. The motion is a separate, optional component that runs its own scale tween.
 */
#include "kit/ui/advance_button.h"

#include <algorithm>

#include "kit/audio/g_audio.h"
#include "kit/input/g_input_manager.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"

namespace Quendar::Core::Utils {

using Audio::CoreSfxId;
using Audio::GAudio;
using platform::Vector2;

namespace {
void Play(CoreSfxId id) {
    if (id != CoreSfxId::None) GAudio::PlayAudio(id);
}
}  // namespace

// --- AdvanceButton ---

void AdvanceButton::OnPointerDown(platform::PointerEventData& e) {
    Button::OnPointerDown(e);
    IsPressing = true;
    _isHeld = false;
    _currentHoldingIntervalTime = advance.holdingIntervalTime;
    _holdingTime = 0;
    // The motion is a raw pointer to a component of a game object and may be gone first, hence the
    // IsAlive test before a call on it.
    if (ActiveAndInteractable() && platform::IsAlive(advance.motion)) advance.motion->OnDown();
}

void AdvanceButton::OnPointerUp(platform::PointerEventData& e) {
    // There is no interactable check here, so a button turned off in mid-press still scales back.
    // _isHeld stays set for OnPointerClick to read.
    if (platform::IsAlive(advance.motion)) advance.motion->OnUp();
    Button::OnPointerUp(e);
}

void AdvanceButton::Update() {
    if (!IsPressing) return;
    if (!IsInteractable()) {
        IsPressing = false;
        return;
    }
    const float dt = static_cast<float>(platform::Time::deltaTime());
    switch (advance.type) {
        case InteractionType::RepeatOnHeld:
            _holdingTime += dt;
            // Reaching the threshold does not reset the holding time, so with the default 0.1 s
            // interval the first repeat comes on the next Update: 0.5 s is already past it. After
            // that a frame gives at most one repeat, and time beyond the interval is dropped.
            if (_isHeld && _holdingTime >= _currentHoldingIntervalTime) {
                // The shrink applies from the first repeat on: 0.1 s with factor 0.8 becomes 0.08,
                // then 0.064, and so on down to 0.05.
                _currentHoldingIntervalTime =
                    std::max(kMinHoldingInterval,
                             _currentHoldingIntervalTime * advance.timeIntervalDecreaseOverTimeFactor);
                if (platform::IsAlive(advance.motion)) advance.motion->OnClick();
                onClick.Invoke();  // repeats are silent
                _holdingTime = 0;
            } else if (!_isHeld && _holdingTime >= HOLDING_THRESHOLD) {
                _isHeld = true;
            }
            break;
        case InteractionType::HoldOrPress: {
            _holdingTime += dt;
            const float progress = _holdingTime / HOLDING_REQUIRED_TIME;
            ReportHolding(progress);
            // Progress is not clamped: frames of 0.25 s report 0.83, then 1.67, then −1. The press
            // ends before the listeners run, so the next Update cannot complete it again.
            if (progress >= 1) {
                ReportHolding(-1);
                IsPressing = false;
                onHeld.Invoke();
                Play(advance.onClickCoreSfxId);
            }
            break;
        }
        case InteractionType::SinglePress:
            break;
    }
}

void AdvanceButton::OnPointerClick(platform::PointerEventData& e) {
    if (!ActiveAndInteractable()) return;
    IsPressing = false;
    if (_isHeld) {
        _isHeld = false;  // a press that repeated does not click again on release
        return;
    }
    // The input manager already takes this gesture for a hold, so the release cancels the progress
    // instead of clicking.
    if (advance.type == InteractionType::HoldOrPress && GInputManager::IsInitialized() &&
        GInputManager::IsHolding()) {
        ReportHolding(-1);
        _holdingTime = 0;
        return;
    }
    Play(advance.onClickCoreSfxId);
    if (platform::IsAlive(advance.motion)) advance.motion->OnClick();
    Button::OnPointerClick(e);
}

void AdvanceButton::OnPointerEnter(platform::PointerEventData& e) {
    if (ActiveAndInteractable()) {
        Play(advance.onHoverCoreSfxId);
        if (platform::IsAlive(advance.motion)) advance.motion->OnHover();
    }
    Button::OnPointerEnter(e);
}

void AdvanceButton::OnPointerExit(platform::PointerEventData& e) {
    IsPressing = false;
    if (ActiveAndInteractable()) {
        if (advance.type == InteractionType::HoldOrPress && GInputManager::IsInitialized() &&
            GInputManager::IsHolding())
            ReportHolding(-1);
        Play(advance.onOutCoreSfxId);
        if (platform::IsAlive(advance.motion)) advance.motion->OnOutHover();
    }
    Button::OnPointerExit(e);
}

void AdvanceButton::OnDisable() {
    Button::OnDisable();
    IsPressing = false;
    _isHeld = false;
    _holdingTime = 0;
}

void AdvanceButton::AddMotion() {
    if (advance.motion) {
        platform::Console::Error("Theres already a motion controller");
        return;
    }
    advance.motion = gameObject().AddComponent<AdvanceButtonMotion>();
}

void AdvanceButton::AddMobileMotion() {
    if (advance.motion) {
        platform::Console::Error("Theres already a motion controller");
        return;
    }
    advance.motion = gameObject().AddComponent<AdvanceButtonMotionMobile>();
}

std::shared_ptr<platform::Component> AdvanceButton::Clone() const {
    auto b = std::make_shared<AdvanceButton>();
    CopySelectableTo(*b);
    // The copied motion still points at the source's component until RemapReferences replaces it.
    // The onHeld listeners, holding processor and press state are not copied here.
    b->advance = advance;
    return b;
}

void AdvanceButton::RemapReferences(const platform::CloneMap& map) {
    Button::RemapReferences(map);
    advance.motion = map.MapComponent(advance.motion);
}

// --- AdvanceButtonMotion ---

void AdvanceButtonMotion::Awake() {
    _button = gameObject().GetComponent<AdvanceButton>();
}

platform::Transform* AdvanceButtonMotion::Rect() const {
    return settings.rect ? settings.rect : &transform();
}

void AdvanceButtonMotion::ScaleTo(Vector2 scale, float duration, platform::Ease ease) {
    // Two live tweens would both write this scale, so the old one goes first.
    if (_currentMotion && _currentMotion->IsActive()) _currentMotion->Kill();
    auto tween = platform::Tweens::Scale(Rect(), {scale.x, scale.y, 0}, duration);
    tween->SetEase(ease).SetUpdate(true);
    _currentMotion = tween;
}

void AdvanceButtonMotion::OnHover() {
    if (!settings.isHasHoverMotion) return;
    ScaleTo(settings.baseScale * settings.scaleAmount, 0.2f, platform::Ease::Unset);
}

void AdvanceButtonMotion::OnOutHover() {
    if (!settings.isHasOverHoverMotion) return;
    ScaleTo(settings.baseScale, 0.2f, platform::Ease::Unset);
}

void AdvanceButtonMotion::OnDisable() {
    // The tween is stopped before the scale snaps to its base; otherwise a disabled button could
    // stay at a size halfway between.
    if (_currentMotion && _currentMotion->IsActive()) _currentMotion->Kill();
    _currentMotion.reset();
    Rect()->SetLocalScale({settings.baseScale.x, settings.baseScale.y, 0});
}

std::shared_ptr<platform::Component> AdvanceButtonMotion::Clone() const {
    auto m = std::make_shared<AdvanceButtonMotion>();
    m->settings = settings;
    return m;
}

void AdvanceButtonMotion::RemapReferences(const platform::CloneMap& map) {
    // The rectangle is mapped through its game object. A null one stays null, and Rect() then
    // gives the copy's own transform.
    if (settings.rect) settings.rect = &map.Map(&settings.rect->gameObject())->transform();
}

void AdvanceButtonMotionMobile::OnDown() {
    // _button is null when the object had no AdvanceButton at Awake; a press then does not scale.
    if (!_button || !_button->interactable()) return;
    ScaleTo(settings.baseScale * settings.scaleAmount, downStyle.duration, downStyle.ease);
}

void AdvanceButtonMotionMobile::OnUp() {
    ScaleTo(settings.baseScale, upStyle.duration, upStyle.ease);
}

std::shared_ptr<platform::Component> AdvanceButtonMotionMobile::Clone() const {
    auto m = std::make_shared<AdvanceButtonMotionMobile>();
    m->settings = settings;
    m->downStyle = downStyle;
    m->upStyle = upStyle;
    return m;
}

}  // namespace Quendar::Core::Utils
