/*
 * Drives the two animated areas of a stage event: the picture, speaking actor or chest, and the
 * fortune banner. In both, Initialize clears the parts, Setup stores the state and a later show
 * call reads it back, so Setup has to come first. The illustration area records each part's
 * laid-out opacity at Initialize and fades back to it, judging what is on screen by the parts'
 * live opacity. The banner starts its tweens together, waits out a fixed hold and then fades away.
 */
#include "run_ui/stage_event/container_illust.h"

#include <fmt/format.h>

#include <random>
#include <vector>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

namespace {
bool Has(DialogueTag tag, DialogueTag flag) {
    return platform::EnumHasFlag(tag, flag);
}
// The banner's lean only: a draw of its own, never one of the run's streams.
std::minstd_rand& CosmeticRandom() {
    // Created on the first call with a constant seed, so each program start gives the same
    // sequence of leans; being static, it moves on from draw to draw instead of starting over.
    static std::minstd_rand random(20240607u);
    return random;
}
}  // namespace

// ---- ContainerIllust ----------------------------------------------------------------------------

namespace {
// The two overloads give pictures and skeletons one pointer type, so that they can share a loop,
// the fade helpers and the keys of shownAlpha_.
platform::Graphic* AsGraphic(platform::Image* image) {
    return image;
}
platform::Graphic* AsGraphic(platform::SkeletonGraphic* skeleton) {
    return skeleton;
}
// A part that is switched off counts as 0 whatever its colour says, so callers can read "above 0"
// as "on screen now".
float AlphaOf(platform::Graphic* graphic) {
    return Alive(graphic) && graphic->gameObject().activeSelf() ? graphic->alpha() : 0;
}
// Jumps to an opacity. The running tween is killed first, or its next step would overwrite the
// value set here; the object is active exactly when the new alpha is above 0.
void SetAlpha(platform::Graphic* graphic, float alpha) {
    if (!Alive(graphic)) return;
    platform::Tweens::Kill(graphic);
    auto c = graphic->color();
    graphic->SetColor({c.r, c.g, c.b, alpha});
    graphic->gameObject().SetActive(alpha > 0);
}
// A fade of one part; a part faded out is switched off at the end, so it takes no room or taps.
platform::TweenPtr FadeTo(platform::Graphic* graphic, float alpha, float seconds) {
    // A missing part gives a null tween, which Await skips, so callers can list parts without
    // checking them first.
    if (!Alive(graphic)) return nullptr;
    platform::Tweens::Kill(graphic);
    // The object has to be active before the fade starts, because a part that was faded out
    // earlier was switched off.
    graphic->gameObject().SetActive(true);
    auto fade = platform::Tweens::Fade(graphic, alpha, seconds);
    if (alpha <= 0) fade->OnComplete([graphic] { graphic->gameObject().SetActive(false); });
    return fade;
}
// Waits until the last of the tweens has finished. The list is taken by value so that the
// coroutine holds its own copy while it is suspended.
platform::Task<> Await(std::vector<platform::TweenPtr> tweens, platform::CancellationToken token) {
    std::vector<platform::Task<>> waits;
    for (auto& t : tweens)
        if (t) waits.push_back(t->AwaitCompletion(token));
    co_await platform::WhenAll(std::move(waits));
}
}  // namespace

// A part that Initialize never recorded counts as fully opaque.
float ContainerIllust::ShownAlpha(const platform::Graphic* graphic) const {
    const auto it = shownAlpha_.find(graphic);
    return it == shownAlpha_.end() ? 1.0f : it->second;
}

void ContainerIllust::Initialize() {
    // Shown, each part takes the opacity it was laid out with (a frame without art stays clear).
    for (platform::Graphic* part : {AsGraphic(settings.imageIllustrate), AsGraphic(settings.imageIllustFrame),
                                    AsGraphic(settings.skeletonChest), AsGraphic(settings.skeletonActor)})
        if (Alive(part) && !shownAlpha_.count(part)) shownAlpha_[part] = part->alpha();
    // The opacities have to be recorded before these lines clear them. On a second Initialize the
    // parts already stand at 0, and the count check above keeps the first record: a frame laid out
    // at 0.8 stays recorded as 0.8.
    SetAlpha(AsGraphic(settings.imageIllustrate), 0);
    SetAlpha(AsGraphic(settings.imageIllustFrame), 0);
    SetAlpha(AsGraphic(settings.skeletonChest), 0);
    SetActive(settings.imageChestEmpty, false);
    SetAlpha(AsGraphic(settings.skeletonActor), 0);
    shown_ = Shown::Nothing;
}

// A tag can carry several flags, and the order of the tests decides between them: Illustrator with
// Chest gives the picture, Chest with ChestEmpty gives the closed chest.
ContainerIllust::Shown ContainerIllust::WhatShows(DialogueTag tag) {
    if (Has(tag, DialogueTag::Illustrator)) return Shown::Illustration;
    if (Has(tag, DialogueTag::Actor)) return Shown::Actor;
    if (Has(tag, DialogueTag::Chest)) return Shown::Chest;
    if (Has(tag, DialogueTag::ChestEmpty)) return Shown::ChestEmpty;
    return Shown::Nothing;
}

// The picture and the actor are left alone here, since the next show needs them on screen to fade
// from; the chests have no fade-out and go at once.
void ContainerIllust::Setup(const State& state) {
    state_ = state;
    SetActive(settings.skeletonChest, false);
    SetActive(settings.imageChestEmpty, false);
}

platform::Task<> ContainerIllust::OnShowAsync(platform::CancellationToken token) {
    const Shown what = WhatShows(state_.dialogTag);
    if (what == Shown::Illustration) {
        using Quendar::ResourceManagement::ResourcesContext;
        // The fortune picks the frame and the event type picks the picture. Both load before any
        // fade begins, so the picture does not come in ahead of its frame.
        co_await platform::WhenAll(
            ResourcesContext::SetSpriteAsync(
                settings.imageIllustFrame, ResourceUtils::GetIllustrationFrameStageEvent(state_.fortuneType),
                token),
            ResourcesContext::SetSpriteAsync(
                settings.imageIllustrate,
                ResourceUtils::GetBackgroundIllustrationStageEvent(state_.eventType), token));
        // Set only after the loads, so shown() goes on naming the previous content while the
        // sprites are on their way.
        shown_ = what;
        co_await ShowIllustrationAsync(token);
        co_return;
    }
    if (what == Shown::Actor) {
        if (Alive(settings.skeletonActor)) {
            // The skeleton is set up before ShowActorAsync runs, so the fade-in starts with the
            // character already in place.
            auto found = co_await Widgets::SkeletonAnimationUtils::SetupCharacterGraphicAsync(
                *settings.skeletonActor, state_.actorState.actorId, token);
            if (found.IsErr()) {
                SetAlpha(AsGraphic(settings.skeletonActor), 0);
                platform::Console::Error(fmt::format("Actor: {0} not found", state_.actorState.actorId));
            } else {
                Widgets::SkeletonAnimationUtils::SetAnimation(*settings.skeletonActor,
                                                              state_.actorState.emotion, true);
            }
        }
        shown_ = what;
        co_await ShowActorAsync(token);
        co_return;
    }
    shown_ = what;
    // The chest waits for the clearing to end, so it does not drop in over a picture or actor that
    // is still fading. With Shown::Nothing the clearing is the whole show.
    co_await DisableIllustratorOrActor(token);
    if (what == Shown::Chest)
        ShowChest();
    else if (what == Shown::ChestEmpty)
        SetActive(settings.imageChestEmpty, true);
}

// The frame has no test of its own: it fades in and out together with the picture, whose opacity
// decides for both.
platform::Task<> ContainerIllust::ShowIllustrationAsync(platform::CancellationToken token) {
    if (AlphaOf(settings.skeletonActor) > 0) {
        std::vector<platform::TweenPtr> out{FadeTo(settings.skeletonActor, 0, kFadeOutSeconds)};
        co_await Await(std::move(out), token);
    }
    // A picture already shown stays, with its new sprite.
    if (AlphaOf(settings.imageIllustrate) <= 0) {
        std::vector<platform::TweenPtr> in{
            FadeTo(settings.imageIllustrate, ShownAlpha(settings.imageIllustrate), kPictureInSeconds),
            FadeTo(settings.imageIllustFrame, ShownAlpha(settings.imageIllustFrame), kPictureInSeconds)};
        co_await Await(std::move(in), token);
    }
}

// Mirror of ShowIllustrationAsync: the picture and its frame leave first, and an actor already on
// screen is kept without a new fade, so one actor line after another does not blink.
platform::Task<> ContainerIllust::ShowActorAsync(platform::CancellationToken token) {
    if (AlphaOf(settings.imageIllustrate) > 0) {
        std::vector<platform::TweenPtr> out{FadeTo(settings.imageIllustrate, 0, kFadeOutSeconds),
                                            FadeTo(settings.imageIllustFrame, 0, kFadeOutSeconds)};
        co_await Await(std::move(out), token);
    }
    if (AlphaOf(settings.skeletonActor) <= 0) {
        std::vector<platform::TweenPtr> in{
            FadeTo(settings.skeletonActor, ShownAlpha(settings.skeletonActor), kActorInSeconds)};
        co_await Await(std::move(in), token);
    }
}

// Both fades run side by side and are not awaited themselves; the delay of the same length stands
// in for them. It runs even when nothing was on screen, so a chest comes 0.2 s after the call
// either way.
platform::Task<> ContainerIllust::DisableIllustratorOrActor(platform::CancellationToken token) {
    if (AlphaOf(settings.skeletonActor) > 0) FadeTo(settings.skeletonActor, 0, kClearSeconds);
    if (AlphaOf(settings.imageIllustrate) > 0) {
        FadeTo(settings.imageIllustrate, 0, kClearSeconds);
        FadeTo(settings.imageIllustFrame, 0, kClearSeconds);
    }
    co_await platform::Delay(kClearSeconds, token);
}

void ContainerIllust::ShowChest() {
    if (!Alive(settings.skeletonChest)) return;
    // The chest drops in, then idles until the reward breaks it open.
    auto& chest = *settings.skeletonChest;
    chest.gameObject().SetActive(true);
    // The animation state is asked for again after Initialize instead of being kept in a variable,
    // so no pointer taken before that call is used after it.
    if (auto* tracks = chest.animationState()) tracks->ClearTracks();
    Widgets::SkeletonAnimationUtils::Initialize(chest);
    if (auto* tracks = chest.animationState()) tracks->SetAnimation(0, kChestAppear, false);
    FadeTo(&chest, ShownAlpha(&chest), kChestInSeconds);
    // Puts back slots that an earlier animation, such as the break, may have left changed.
    chest.SetSlotsToSetupPose();
    chest.SetMaterialDirty();
    // Queued on the same track 0, so the looping idle takes over when the appearance, which plays
    // once, comes to its end.
    if (auto* tracks = chest.animationState()) tracks->AddAnimation(0, kChestIdle, true, 0);
}

// Sets the end state without waiting. It loads nothing, so a picture or actor appears with the
// content it already holds, and SetAlpha stops any fade still running on these parts. A chest
// still plays its appearance through ShowChest.
void ContainerIllust::OnShowImmediate() {
    const Shown what = WhatShows(state_.dialogTag);
    shown_ = what;
    if (what == Shown::Illustration) {
        SetAlpha(AsGraphic(settings.skeletonActor), 0);
        SetAlpha(AsGraphic(settings.imageIllustrate), ShownAlpha(settings.imageIllustrate));
        SetAlpha(AsGraphic(settings.imageIllustFrame), ShownAlpha(settings.imageIllustFrame));
    } else if (what == Shown::Actor) {
        SetAlpha(AsGraphic(settings.imageIllustrate), 0);
        SetAlpha(AsGraphic(settings.imageIllustFrame), 0);
        SetAlpha(AsGraphic(settings.skeletonActor), ShownAlpha(settings.skeletonActor));
    } else {
        SetAlpha(AsGraphic(settings.skeletonActor), 0);
        SetAlpha(AsGraphic(settings.imageIllustrate), 0);
        SetAlpha(AsGraphic(settings.imageIllustFrame), 0);
        if (what == Shown::Chest)
            ShowChest();
        else if (what == Shown::ChestEmpty)
            SetActive(settings.imageChestEmpty, true);
    }
}

void ContainerIllust::BreakAnimationChest() {
    // Without a chest on screen there is nothing to break, so the call does nothing, also after
    // Setup has hidden the chest.
    if (!Alive(settings.skeletonChest) || !settings.skeletonChest->gameObject().activeSelf()) return;
    auto& chest = *settings.skeletonChest;
    // Replaces what plays on track 0, the idle included. Nothing is queued behind it, so the chest
    // does not go back to idling.
    if (auto* tracks = chest.animationState()) tracks->SetAnimation(0, kChestBreak, false);
    chest.SetSlotsToSetupPose();
    chest.SetMaterialDirty();
}

// The opacity record is left out because its keys point at this object's parts; the copy fills its
// own in Initialize.
std::shared_ptr<platform::Component> ContainerIllust::Clone() const {
    auto copy = std::make_shared<ContainerIllust>();
    copy->settings = settings;
    return copy;
}

// After Clone the settings still point at the source's parts; this swaps each for its counterpart
// in the copy. The empty chest is a plain game object and goes through Map, the others are
// components.
void ContainerIllust::RemapReferences(const platform::CloneMap& map) {
    settings.imageIllustrate = map.MapComponent(settings.imageIllustrate);
    settings.imageIllustFrame = map.MapComponent(settings.imageIllustFrame);
    settings.skeletonChest = map.MapComponent(settings.skeletonChest);
    settings.imageChestEmpty = map.Map(settings.imageChestEmpty);
    settings.skeletonActor = map.MapComponent(settings.skeletonActor);
}

// ---- ContainerFortune ---------------------------------------------------------------------------

namespace {
// Unlike SetAlpha, this leaves the object active: only the group's opacity changes.
void HideAtOnce(platform::CanvasGroup* group) {
    if (!Alive(group)) return;
    platform::Tweens::Kill(group);
    group->SetAlpha(0);
}
}  // namespace

void ContainerFortune::Initialize() {
    HideAtOnce(settings.alphaContent);
    HideAtOnce(settings.alphaParticle);
    if (Alive(settings.particleLucky)) settings.particleLucky->RefreshParticles();
}

void ContainerFortune::HideParticles() {
    // Clearing the opacity alone would leave the particles running unseen, so they are paused as
    // well.
    if (Alive(settings.particleLucky)) settings.particleLucky->Pause();
    HideAtOnce(settings.alphaParticle);
}

void ContainerFortune::Setup(const State& state) {
    state_ = state;
    platform::Transform* banner = Alive(settings.rectContent) ? settings.rectContent : nullptr;
    if (banner) platform::Tweens::Kill(banner);
    if (Alive(settings.rectContent)) platform::Tweens::Kill(settings.rectContent);
    HideAtOnce(settings.alphaContent);
    HideParticles();
    // The return comes after the cleanup on purpose: a state without a fortune still stops and
    // hides the banner of the one before.
    if (!Has(state.dialogTag, DialogueTag::Fortune)) return;
    if (state.fortuneType == FortuneType::Lucky) {
        SetActive(settings.rectBad, false);
        SetActive(settings.rectLucky, true);
        if (Alive(settings.rectGlowTextLucky)) {
            platform::Transform* glow = settings.rectGlowTextLucky;
            platform::Tweens::Kill(glow);
            glow->SetLocalScale({0, 0, 0});
        }
        // An even chance for each side: a draw of 0.3 leans -50 degrees, one of 0.7 leans +50.
        lean_ = std::uniform_real_distribution<float>(0, 1)(CosmeticRandom()) < 0.5f ? -50.0f : 50.0f;
        if (banner) {
            banner->SetLocalScale({0, 0.3f, 0.3f});
            banner->SetLocalEulerAngles({0, 0, lean_});
        }
    } else if (state.fortuneType == FortuneType::Bad) {
        SetActive(settings.rectBad, true);
        SetActive(settings.rectLucky, false);
        lean_ = 0;
        if (banner) {
            // The bad banner starts too large and shrinks to 1, where the lucky one starts flat,
            // with no width, and grows to 1.
            banner->SetLocalScale({1.5f, 1.5f, 1.5f});
            banner->SetLocalEulerAngles({0, 0, 0});
        }
        if (Alive(settings.rectContent)) settings.rectContent->SetAnchoredPosition({0, 0});
    }
}

platform::Task<> ContainerFortune::OnShowAsync(platform::CancellationToken token) {
    if (!Has(state_.dialogTag, DialogueTag::Fortune)) co_return;
    platform::Transform* banner = Alive(settings.rectContent) ? settings.rectContent : nullptr;
    if (state_.fortuneType == FortuneType::Lucky) {
        // These tweens all start now and none is awaited; the hold below counts from this moment,
        // not from their end. With a hold of 1.5 s and a longest tween of 0.55 s, the banner rests
        // for 0.95 s.
        if (Alive(settings.alphaParticle)) platform::Tweens::Fade(settings.alphaParticle, 1, 0.1f);
        if (Alive(settings.particleLucky)) settings.particleLucky->Play();
        if (Alive(settings.alphaContent)) platform::Tweens::Fade(settings.alphaContent, 1, 0.35f);
        if (banner) {
            platform::Tweens::Scale(banner, 1, 0.55f)->SetEase(platform::Ease::OutBack);
            // Shortest matters for a lean of -50, which is the same angle as 310: the banner turns
            // 50 degrees back, not the long way round.
            platform::Tweens::RotateZ(banner, 0, 0.45f, platform::RotateMode::Shortest)
                ->SetEase(platform::Ease::OutQuint);
        }
        if (Alive(settings.rectGlowTextLucky))
            platform::Tweens::Scale(static_cast<platform::Transform*>(settings.rectGlowTextLucky), 1, 0.55f)
                ->SetEase(platform::Ease::OutBack);
        co_await platform::Delay(StageEventRules::kLuckyHold, token);
    } else if (state_.fortuneType == FortuneType::Bad) {
        if (Alive(settings.alphaContent)) platform::Tweens::Fade(settings.alphaContent, 1, 0.45f);
        if (banner) platform::Tweens::Scale(banner, 1, 0.4f)->SetEase(platform::Ease::InBack);
        co_await platform::Delay(StageEventRules::kBadHold, token);
    }
    // A fortune that is neither Lucky nor Bad comes straight here without a hold. Without a
    // content group the same time is still waited, so the length of the show does not depend on
    // the layout.
    if (!Alive(settings.alphaContent)) {
        co_await platform::Delay(StageEventRules::kFortuneFadeOut, token);
    } else {
        // Ends the fade-in, should it still run, so that two tweens do not pull at the same
        // opacity.
        platform::Tweens::Kill(settings.alphaContent);
        auto out = platform::Tweens::Fade(settings.alphaContent, 0, StageEventRules::kFortuneFadeOut);
        co_await out->AwaitCompletion(token);
    }
    // Comes after the fade-out, so the sparkles run on until the banner has gone.
    HideParticles();
}

// The state and the lean stay behind; a copy needs its own Setup before it can show.
std::shared_ptr<platform::Component> ContainerFortune::Clone() const {
    auto copy = std::make_shared<ContainerFortune>();
    copy->settings = settings;
    return copy;
}

// The rect transforms go through MapRect, the two side objects through Map and the other
// components through MapComponent.
void ContainerFortune::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.rectLucky = map.Map(settings.rectLucky);
    settings.rectBad = map.Map(settings.rectBad);
    settings.rectGlowTextLucky = Parts::MapRect(map, settings.rectGlowTextLucky);
    settings.particleLucky = map.MapComponent(settings.particleLucky);
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.alphaParticle = map.MapComponent(settings.alphaParticle);
}

}  // namespace Game::RunUI
