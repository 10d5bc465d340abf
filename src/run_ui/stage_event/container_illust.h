#pragma once

#include <map>
#include <memory>

#include "config/types/actor_state.h"
#include "config/types/stage_event_type.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/stage_events/dialogue_state.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class SkeletonGraphic;
class UIParticle;
}  // namespace platform

namespace Game::RunUI {

using DialogueTag = Gameplay::StageEvents::DialogueState::DialogTag;

// The illustration area: the event's picture in its fortune's frame, the speaking actor, or a
// chest (closed or empty). Illustrator wins over Actor; a chest shows only without either. Each
// change cross-fades from whatever is shown: the actor out (0.15 s) before the picture in
// (0.225 s), the picture out (0.15 s) before the actor in (0.15 s), both out (0.2 s) for neither.
class ContainerIllust final : public platform::Component {
public:
    // The chest's animations.
    static constexpr const char* kChestAppear = "Appear";
    static constexpr const char* kChestIdle = "Idle";
    static constexpr const char* kChestBreak = "Break";
    struct State {
        DialogueTag dialogTag = DialogueTag::None;
        StageEventType eventType = StageEventType::None;
        FortuneType fortuneType = FortuneType::None;
        ActorState actorState = ActorState::Invalid();
        friend bool operator==(const State&, const State&) = default;
    };
    enum class Shown { Nothing, Illustration, Actor, Chest, ChestEmpty };
    struct Settings {
        platform::Image* imageIllustrate = nullptr;
        platform::Image* imageIllustFrame = nullptr;
        platform::SkeletonGraphic* skeletonChest = nullptr;
        platform::GameObject* imageChestEmpty = nullptr;
        platform::SkeletonGraphic* skeletonActor = nullptr;
    };
    Settings settings;
    static constexpr float kFadeOutSeconds = 0.15f, kPictureInSeconds = 0.225f, kActorInSeconds = 0.15f,
                           kClearSeconds = 0.2f, kChestInSeconds = 0.15f;

    void Initialize();
    // Keeps the state; the chests hide until the show asks for them.
    void Setup(const State& state);
    // Loads what the tag asks for and shows it.
    platform::Task<> OnShowAsync(platform::CancellationToken token);
    void OnShowImmediate();
    void BreakAnimationChest();
    static Shown WhatShows(DialogueTag tag);
    Shown shown() const noexcept { return shown_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> ShowIllustrationAsync(platform::CancellationToken token);
    platform::Task<> ShowActorAsync(platform::CancellationToken token);
    platform::Task<> DisableIllustratorOrActor(platform::CancellationToken token);
    void ShowChest();
    float ShownAlpha(const platform::Graphic* graphic) const;
    State state_;
    Shown shown_ = Shown::Nothing;
    std::map<const platform::Graphic*, float> shownAlpha_;
};

// The fortune banner of lucky and bad events: it plays before anything else of the dialogue moves,
// and nothing can shorten it.
class ContainerFortune final : public platform::Component {
public:
    struct State {
        DialogueTag dialogTag = DialogueTag::None;
        FortuneType fortuneType = FortuneType::None;
        friend bool operator==(const State&, const State&) = default;
    };
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::GameObject* rectLucky = nullptr;
        platform::GameObject* rectBad = nullptr;
        platform::RectTransform* rectGlowTextLucky = nullptr;
        // The lucky banner's sparkles, with their own opacity.
        platform::UIParticle* particleLucky = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::CanvasGroup* alphaParticle = nullptr;
    };
    Settings settings;

    void Initialize();
    // The banner's start pose; the lucky banner leans -50 or +50 degrees by a cosmetic draw.
    void Setup(const State& state);
    // Lucky: its sparkles come (0.1 s) and play, it fades in (0.35 s), grows with its glowing text
    // (0.55 s) and turns upright (0.45 s), held 1.5 s; bad: fades in (0.45 s) and shrinks from 1.5 (0.4 s),
    // held 1.15 s; then it fades out over 0.15 s and the sparkles stop and go. Nothing cuts it short but the
    // token.
    platform::Task<> OnShowAsync(platform::CancellationToken token);
    float leanDegrees() const noexcept { return lean_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Frozen and clear: the sparkles are seen only during the lucky banner's own motion.
    void HideParticles();
    State state_;
    float lean_ = 0;
};

}  // namespace Game::RunUI
