/*
 * Shows one passive as an icon with a count and plays its pulses. SetupAsync stores the state and
 * loads the sprite, UpdateUI writes the labels from that state, and the sequence methods animate,
 * so the number changes when UpdateUI runs, not when the state arrives. HideAsync fills
 * hideSequence_, and SetupAsync uses it to undo the shrink.
 */
#include "widgets/effect_element.h"

#include <string>

#include "kit/particles/g_particle.h"
#include "kit/particles/particle_async_effect.h"
#include "kit/resources/resources_context.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Game::Widgets {

platform::Task<Quendar::Core::Result<>> EffectElement::InitializeAsync(
    platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EffectElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    const int32_t configId = state.configId;
    // Stored before the sprite load suspends, so an UpdateUI during the load already writes the
    // new count.
    state_ = std::move(state);
    // A passive shown again before its shrink ended stays: the hide's end step must not run.
    if (hideSequence_) {
        // hideSequence_ is not cleared when a shrink finishes, so this also runs for an icon that
        // went away completely and brings its scale back from 0 to 1. Clearing the end step before
        // the kill keeps it from deactivating the element.
        auto running = std::move(hideSequence_);
        running->OnComplete(nullptr);
        running->Kill();
        transform().SetLocalScale({1, 1, 1});
    }
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        settings.image, ICON_PREFIX + std::to_string(configId), std::move(cancellationToken));
}

void EffectElement::UpdateUI() {
    if (!state_) return;
    if (settings.stackText) settings.stackText->SetText(std::to_string(state_->stack));
    if (settings.cooldownText) {
        settings.cooldownText->gameObject().SetActive(false);
        settings.cooldownText->SetText(std::to_string(state_->cooldown));
    }
}

platform::SequencePtr EffectElement::AddStackSequence(platform::CancellationToken cancellationToken) {
    auto sequence = platform::Tweens::Sequence();
    if (settings.canvasGroup)
        sequence->Append(UIUtils::FadeSequence(*settings.canvasGroup, settings.fadeConfig));
    sequence->Join(UIUtils::ScaleUpAndBackSequence(transform(), settings.onHitParticleScaleConfig));
    sequence->SetLink(&gameObject());
    // The wait kills the sequence when the token is cancelled.
    if (cancellationToken.CanBeCanceled())
        platform::IgnoreCancellation(sequence->AwaitCompletion(std::move(cancellationToken))).Forget();
    return sequence;
}

platform::SequencePtr EffectElement::RemoveStackSequence() {
    auto sequence = UIUtils::ScaleUpAndBackSequence(transform(), settings.reduceScaleConfig);
    sequence->SetLink(&gameObject());
    // The kill callback can outlive the element, so it touches this only after the weak reference
    // locks.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    sequence->OnKill([this, alive] {
        if (auto self = alive.lock(); self && self->IsAlive()) UpdateUI();
    });
    return sequence;
}

platform::SequencePtr EffectElement::TriggerSequence() {
    // With the image on a child object, a trigger and a stack pulse write to different scales and
    // can overlap.
    platform::Transform& target = settings.image ? settings.image->transform() : transform();
    return UIUtils::ScaleUpAndBackSequence(target, settings.triggerScaleConfig);
}

platform::Task<> EffectElement::OnAttractedAsync(platform::Transform& effectContainer,
                                                 platform::CancellationToken cancellationToken) {
    UpdateUI();
    // The empty token means a cancelled caller does not cut the pulse short; its link to the game
    // object still applies.
    AddStackSequence({});
    auto hit = GParticle::CreateParticle<CanvasParticleAsyncEffect>(HIT_KEY, AttachmentType::FollowOrigin,
                                                                    &effectContainer, {});
    if (hit.IsErr()) co_return;
    // The effect is created against the row's container, then moved onto the icon. Its playback is
    // detached, so the caller does not wait for it.
    hit.Value->transform().SetPosition(transform().position());
    platform::IgnoreCancellation(hit.Value->Play(std::move(cancellationToken))).Forget();
}

platform::Task<> EffectElement::HideAsync(platform::CancellationToken cancellationToken) {
    // A second hide replaces the first: the old end step is removed before the kill, then the
    // shrink starts over.
    if (hideSequence_) {
        auto running = std::move(hideSequence_);
        running->OnComplete(nullptr);
        running->Kill();
    }
    auto sequence = UIUtils::ScaleUpAndBackSequence(
        transform(),
        UIUtils::ScaleConfig(1, 0, platform::Ease::InBounce, 0, 0.3f, platform::Ease::Linear, 0));
    sequence->SetLink(&gameObject());
    std::weak_ptr<platform::Component> alive = weak_from_this();
    sequence->OnComplete([this, alive] {
        auto self = alive.lock();
        if (!self || !self->IsAlive()) return;
        // The row lays out active children in sibling order: the others close the gap, and a
        // passive that returns is shown at the end.
        gameObject().SetActive(false);
        gameObject().SetAsLastSibling();
    });
    // Kept so that a SetupAsync arriving in mid-shrink can stop it.
    hideSequence_ = sequence;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    co_await sequence->AwaitCompletion(linked.Token());
}

// The state and the hide sequence are left out: UpdateUI does nothing on a copy until its
// SetupAsync has run.
std::shared_ptr<platform::Component> EffectElement::Clone() const {
    auto copy = std::make_shared<EffectElement>();
    copy->settings = settings;
    return copy;
}

void EffectElement::RemapReferences(const platform::CloneMap& map) {
    settings.image = map.MapComponent(settings.image);
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.stackText = map.MapComponent(settings.stackText);
    settings.cooldownText = map.MapComponent(settings.cooldownText);
}

}  // namespace Game::Widgets
