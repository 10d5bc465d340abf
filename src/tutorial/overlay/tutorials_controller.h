#pragma once

#include <cstdint>
#include <memory>

#include "core/singletons/mono_singleton.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "run/services/ports/tutorials_controller.h"

namespace platform {
class Button;
class CanvasGroup;
class CutoutMask;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {
class ActorDialogue;
}

namespace Game::Tutorial {

using GameSystem::Actor;
using GameSystem::CursorPreset;
using GameSystem::FocusState;
using GameSystem::FocusTarget;
using GameSystem::TutorialProvider;

// The one layer every scripted tutorial speaks through: step by step it dims the screen, places a
// click area over the thing to touch, may cut a hole over a target and frame another, shows a
// pressing pointer or a swipe hint, lets an actor say a line, then waits for the tap (or for the
// step's own condition). It is the game's ITutorialsController while it lives.
class TutorialsController final : public Quendar::Core::MonoSingleton<TutorialsController>,
                                  public GameSystem::ITutorialsController {
public:
    enum class Mode : int8_t { None = -1, Running = 0, Finished = 1 };
    using State = GameSystem::ITutorialsController::State;

    struct Settings {
        platform::RectTransform* rectContainer = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::RectTransform* rectMaskShape = nullptr;
        platform::Image* imageMaskShape = nullptr;
        platform::RectTransform* rectSelected = nullptr;
        platform::Button* btnOnClick = nullptr;
        // The dim, with the cut-out's hole where rectMaskShape lies.
        platform::CutoutMask* imageBackground = nullptr;
        platform::RectTransform* cursorObject = nullptr;
        platform::RectTransform* swipeObject = nullptr;
        Widgets::ActorDialogue* actorDialogue = nullptr;
    };
    Settings settings;

    static constexpr float kSwipeSeconds = 2;

    // The mode shared by every overlay of the process.
    static Mode CurrentMode() noexcept { return _mode; }
    bool IsRunning() const override { return _mode == Mode::Running; }
    bool IsFinish() const override { return _mode == Mode::Finished; }

    void Enable() override;
    void TemporaryDisable() override;
    void SetBlockRaycasts(bool isBlockRaycasts) override;

    // Plays the steps. A run that fails or is cancelled hides the overlay, ends Finished so that
    // nobody waits on it for ever, skips onFinish and passes the failure on.
    platform::Task<> RunAsync(State state, platform::CancellationToken token) override;

    void SetupCursor(const CursorPreset& cursorPreset, platform::Vector3 position);
    void SetupAlpha(float alpha);
    platform::Task<> SetupActorAsync(Actor actorState, platform::CancellationToken token);
    void SetupMaskTarget(const FocusState& focusModel);
    void SetupAreaClick(const FocusTarget& rectArea);
    void SetupSelected(const FocusTarget& rectArea);

    // The swipe hint's running motion (null when none runs).
    const platform::TweenPtr& SwipeTween() const noexcept { return swipeTween_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    void StopSwipe();
    static void Place(platform::RectTransform& rect, const FocusTarget& target);
    platform::Task<> WaitForClickAsync(platform::CancellationToken token);

    static inline Mode _mode = Mode::None;
    platform::TweenPtr swipeTween_;
    platform::CancellationTokenSource lifetime_;

#ifndef CLAWRUN_RELEASE
public:
    // Back to the state of a fresh process (tests).
    static void ResetModeForTesting() noexcept;
#endif
};

}  // namespace Game::Tutorial
