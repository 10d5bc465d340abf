/*
 * Sets up, animates and handles taps on a single effect icon. SetupAsync puts it in its hidden
 * starting pose, Show tweens it from there to its resting place, and a tap goes from the button to
 * the callback in the current state. SetupAsync must run before Show, or there is no starting pose
 * to animate from.
 */
#include "run_ui/popups/character_status/status_effect_element.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Game::RunUI {

platform::Task<Quendar::Core::Result<>> StatusEffectElement::InitializeAsync(
    platform::CancellationToken token) {
    if (btnOnClick) {
        // Removing the listener first keeps a repeated initialization from reporting each tap
        // twice.
        btnOnClick->onClick.RemoveListener(this);
        btnOnClick->onClick.AddListener(this, [this] { OnClickEffect(); });
    }
    return EffectElement::InitializeAsync(std::move(token));
}

platform::Task<> StatusEffectElement::SetupAsync(State state, platform::CancellationToken token) {
    if (rectContent) {
        // A tween left from an earlier Show would keep writing over the position set here; the
        // same goes for the alpha below.
        platform::Tweens::Kill(rectContent);
        rectContent->SetAnchoredPosition({0, -50});
    }
    if (auto* group = settings.canvasGroup) {
        platform::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    return EffectElement::SetupAsync(std::move(state), std::move(token));
}

// The fourth icon has sibling index 3 and waits 0.15 + 0.08 × 3 = 0.39 s.
float StatusEffectElement::ShowDelay() const {
    return kFirstDelay + kDelayStep * static_cast<float>(gameObject().GetSiblingIndex());
}

void StatusEffectElement::Show(float duration) {
    const float delay = ShowDelay();
    if (auto* group = settings.canvasGroup) platform::Tweens::Fade(group, 1, duration)->SetDelay(delay);
    if (rectContent) {
        auto& move = *platform::Tweens::AnchorPos(rectContent, {0, 0}, duration);
        move.SetDelay(delay).SetEase(platform::Ease::OutQuad);
    }
}

void StatusEffectElement::OnClickEffect() {
    const auto& state = CurrentState();
    // A tap before setup, or with no callback given, is ignored.
    if (!state || !state->onClicked) return;
    const platform::Vector3 at = transform().position();
    state->onClicked(state->configId, {at.x, at.y});
}

std::shared_ptr<platform::Component> StatusEffectElement::Clone() const {
    auto copy = std::make_shared<StatusEffectElement>();
    copy->settings = settings;
    copy->rectContent = rectContent;
    copy->btnOnClick = btnOnClick;
    return copy;
}

// Clone copies plain pointers to the source's parts; this step points them at the clone's own.
void StatusEffectElement::RemapReferences(const platform::CloneMap& map) {
    EffectElement::RemapReferences(map);
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    btnOnClick = map.MapComponent(btnOnClick);
}

}  // namespace Game::RunUI
