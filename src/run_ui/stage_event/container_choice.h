#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "stage_events/dialogue/dialogue_view_states.h"
#include "tutorial/cursors/cursor_controller.h"
#include "widgets/stat_collection.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::RunUI {

using DialogTag = Gameplay::StageEvents::DialogueState::DialogTag;

// What a row of choices is set up with: the dialogue's tag and one state per option.
struct ContainerChoiceState {
    DialogTag dialogTag = DialogTag::None;
    std::vector<ChoiceElement::State> items;
    friend bool operator==(const ContainerChoiceState&, const ContainerChoiceState&) = default;
};

// One stat row of an option: its text (coloured already by its tags) and, by its tags, a rise or
// fall arrow that fades in while it slides into place (the rise wins over the fall).
class ChoiceStatElement final : public Widgets::StatElement {
public:
    struct State final : Widgets::StatElementState {
        int32_t statTagCustom = 0;
        explicit State(const ::Game::ChoiceStatElement::State& stat)
            : StatElementState(stat.text), statTagCustom(stat.statTagCustom) {}
    };
    static constexpr const char* kIncreaseArrow = "icon_arrow_03-01";
    static constexpr const char* kDecreaseArrow = "icon_arrow_03-02";
    static constexpr platform::Vector2 kIncreaseStart{-15, -80}, kDecreaseStart{-15, 80};
    static constexpr float kArrowDelay = 0.3f, kArrowFadeSeconds = 0.5f, kArrowMoveSeconds = 1.0f;

    platform::Image* iconModifier = nullptr;

    platform::Task<> SetupAsync(std::shared_ptr<const Widgets::StatElementState> state,
                                platform::CancellationToken cancellationToken) override;
    // Starts the arrow's fade and slide (a motion still under way goes on); complete at once.
    platform::Task<> Show(platform::CancellationToken cancellationToken) override;
    // The arrow's sprite as last asked for (empty when the row has none).
    const std::string& arrowAddress() const noexcept { return arrowAddress_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::string arrowAddress_;
    platform::TweenPtr fade_, move_;
};

// One choice button: its title, and by its kind a description (Leave), its event's icon on the
// event's button art (an option without outcomes) or its stat rows (an option with outcomes, in
// its stat collection). A tap pulses it, clicks, and hands the option's index to the dialogue's
// selector; a blocked row's buttons look darkened and held.
class ChoiceElement final : public platform::Component, public Tutorial::ICursorProvider {
public:
    using State = ::Game::ChoiceElement::State;
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::Button* btnOnClick = nullptr;
        platform::Image* backgroundChoice = nullptr;
        platform::Text* titleText = nullptr;
        platform::Text* desText = nullptr;
        platform::Image* iconChoice = nullptr;
        Widgets::StatCollection* statCollection = nullptr;
    };
    Settings settings;
    static constexpr float kDarkenIntensity = 0.5f, kHeldScale = 0.9f;
    static constexpr float kDarkenSeconds = 0.25f, kHoldSeconds = 0.28f;
    static constexpr float kPulseScale = 1.05f, kPulseSeconds = 0.2f;

    // Binds the button once, however often it is called.
    void Initialize();
    void Setup(const State& state);
    // Once its row has risen: the stat rows' arrows move in.
    void ShowAsync(platform::CancellationToken token = {});
    // Darkened (intensity 0.5) or plain: at once, or over 0.25 s.
    ChoiceElement& SetDarken(bool darken, bool immediate = true);
    // Held (scale 0.9) or plain: at once, or over 0.28 s.
    ChoiceElement& DOHolder(bool active, bool immediate = true);
    // A held button of a blocked row returns to its plain look.
    void TryUnlockChoice();
    // The bound tap: the option's index to the selector, then `onChosen` (the row switches off).
    void OnClickChoice();
    // Where the hint cursor points: 200 above the button's centre.
    platform::Vector2 CursorPosition() const override;

    const State& state() const noexcept { return state_; }
    float darkenIntensity() const noexcept { return darken_; }
    // The button's art and icon addresses as last asked for (empty when none was asked).
    const std::string& frameAddress() const noexcept { return frameAddress_; }
    const std::string& iconAddress() const noexcept { return iconAddress_; }
    std::function<void()> onChosen;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ApplyDarken(float intensity);
    void SetupLeave();
    void SetupExecution();
    void SetupOutcome();
    // Loads the frame (and the icon when `withIcon`) of this set-up; a later set-up wins.
    platform::Task<> LoadArtAsync(bool withIcon, uint64_t setup);

    State state_;
    float darken_ = 0;
    std::optional<platform::Color> baseColour_;
    std::string frameAddress_, iconAddress_;
    uint64_t setups_ = 0;
    platform::TweenPtr darkenTween_;
    platform::TweenPtr doScaleButton_;
};

// One row of buttons, centred on 0; surplus buttons are off.
class ChoiceCollection final : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        std::vector<ChoiceElement*> elements;
    };
    Settings settings;
    static constexpr platform::Vector2 kInitMotionPosition{0, -450};

    static constexpr float kShowFadeSeconds = 0.42f, kShowMoveSeconds = 0.45f, kHideSeconds = 0.25f;

    void Initialize();
    // The row 450 below its place and clear, its buttons laid out.
    void Setup(const ContainerChoiceState& state);
    // The rise: opaque over 0.42 s while it moves up over 0.45 s.
    platform::Task<> OnShowAsync(platform::CancellationToken token);
    // The row's final look: opaque at (0, 0).
    void ShowImmediate();
    // Fades out over 0.25 s, then hides (a fade cut short by a new set-up hides nothing).
    platform::Task<> OnHideAsync(platform::CancellationToken token);
    void HideImmediate();
    void UnlockChoice();
    // One position per shown option, in order.
    std::vector<platform::Vector2> GetElementCursorPositions() const;
    const ContainerChoiceState& state() const noexcept { return state_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    ContainerChoiceState state_;
};

// The rows of choices used in turn: the old row goes as the new one comes.
class ContainerChoice final : public platform::Component {
public:
    struct Settings {
        platform::CanvasGroup* alphaContainer = nullptr;
        std::vector<ChoiceCollection*> choiceCollections;
    };
    Settings settings;

    void Initialize();
    // Buttons off; the next row takes the state.
    void Setup(ContainerChoiceState state);
    // The row's rise; the buttons come on unless the dialogue holds them (ChoiceWithBlock).
    platform::Task<> OnShowAsync(platform::CancellationToken token);
    // The final look at once. A blocked row stays off until UnblockChoice.
    void OnShowImmediate();
    void UnblockChoice();
    void SetInteractable(bool interactable);
    bool Interactable() const;
    // Off after the first accepted tap, so a second tap cannot choose again.
    void OnChosen();
    // The hint pointers over the shown buttons (true) or away (false). Only this row's own set is
    // removed, and nothing when its push was refused under a popup.
    void ToggleCursor(bool active);

    ChoiceCollection* CurrentRow() const;
    int currentChoice() const noexcept { return currentChoice_; }
    const ContainerChoiceState& state() const noexcept { return state_; }
    bool blocked() const noexcept { return blocked_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::CancellationTokenSource lifetime_;
    int currentChoice_ = -1;
    ContainerChoiceState state_;
    bool blocked_ = false;
    Tutorial::CursorController::Handle cursorHandle_ = 0;
};

}  // namespace Game::RunUI
