#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat_world/stage_event_screen.h"
#include "navigation/i_view_state.h"
#include "navigation/view/view_index.h"
#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace Game::RunUI {

class ContainerChoice;
class ContainerDialogue;
class ContainerFortune;
class ContainerIllust;

inline constexpr const char* kStageEventViewAddress = "layouts/stage_event_view";

// The screen on which each day of a run is told: the illustration, the run's dialogue log, the
// choices and the fortune banner, with the alchemist button. The combat world makes the one
// instance and shows and hides it itself; it never enters the view stack, so it is the world's
// screen component with the view's index and canvas group rather than a stacked view.
class StageEventView final : public IStageEventScreen {
public:
    static constexpr const char* SPACE_OUT_TIMER_KEY = "StageEventSpaceOutTimer";
    static constexpr float SPACE_OUT_TIME = 5.0f;

    struct Settings {
        ContainerIllust* containerIllust = nullptr;
        ContainerDialogue* containerDialogue = nullptr;
        ContainerChoice* containerChoice = nullptr;
        ContainerFortune* containerFortune = nullptr;
        platform::Button* alchemistButton = nullptr;
    };
    Settings settings;
    // Whether the player has the alchemist (Features.API's UnlockAlchemist; closed when no such
    // service is installed), asked once, when the view is initialised.
    static bool AlchemistUnlocked();

    platform::CanvasGroup* canvasGroup = nullptr;
    Navigation::View::ViewIndex ViewIndex() const { return Navigation::View::ViewIndex::StageEvent; }
    bool IsInitialized() const noexcept { return isInitialized_; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The view's own form takes a boxed state; the world's form the step itself.
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token);
    platform::Task<> SetupAsync(const StageEventViewState& state, platform::CancellationToken token) override;
    // The banner plays to its end, then illustration, choices and log together; a tap during an
    // actor's line completes them at once ("Cancelling dialogue!"). Any other cancellation ends the
    // task cancelled.
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void Dispose() override;

    void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& dialogueStates,
                        platform::CancellationToken token = {}) override;
    void SetInteractableChoice(bool interactable) override;
    void UnblockChoice() override;
    void BreakAnimationChest() override;
    // The hint pointers over the choices (the cursor controller); a tap removes them.
    void ToggleCursor(bool active) override;

    // A tap anywhere on the screen (the input manager's press).
    void OnClickTouchScreen();
    void OnClickAlchemist();

    int32_t currentStage() const noexcept { return currentStage_; }
    bool cursorShown() const noexcept { return cursorShown_; }
    bool isShowingActorDialogue() const noexcept { return isShowingActorDialogue_; }
    const std::optional<StageEventViewState>& state() const noexcept { return state_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    // Off screen the hint goes and its timer stops.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(const StageEventViewState& state);
    // (Re)starts the idle countdown (SPACE_OUT_TIME on the meta Timer's SPACE_OUT_TIMER_KEY) that
    // shows the hint over the choices once, at its end.
    void RegisterTimer();
    void StopIdleHint();

    std::optional<StageEventViewState> state_;
    bool isInitialized_ = false;
    bool cursorShown_ = false;
    bool timerRegistered_ = false;
    int32_t currentStage_ = -1;
    bool isShowingActorDialogue_ = false;
    std::optional<platform::CancellationTokenSource> skipDialogueTokenSource_;
    platform::CancellationTokenSource lifetime_;
    platform::Subscription press_;
};

// Makes the screen from its layout under `parent` (the combat world's stage-event factory).
IStageEventScreen* MakeStageEventView(platform::GameObject& parent);

}  // namespace Game::RunUI
