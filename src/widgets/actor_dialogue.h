#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/types/actor_state.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// The speech bubble of a speaking character: portrait, name plate, arrow and the line, laid out
// for the actor's side. SetupAsync prepares it hidden; ShowMotionAsync reveals it (portrait pops
// in, the bubble slides in, then name and line are typed out), SkipDialog finishes a reveal.
class ActorDialogue : public platform::Component {
public:
    struct State {
        ActorState actorState;
        std::string dialogueLocalizeKey;
        std::string dialogueLocalizeTable = "StageEventLocalize";
        bool isForceSetContainerHeight = false;

        State(ActorState actor, std::string key, bool forceHeight)
            : actorState(actor),
              dialogueLocalizeKey(std::move(key)),
              isForceSetContainerHeight(forceHeight) {}
        State(ActorState actor, std::string table, std::string key, bool forceHeight)
            : actorState(actor),
              dialogueLocalizeKey(std::move(key)),
              dialogueLocalizeTable(std::move(table)),
              isForceSetContainerHeight(forceHeight) {}
        friend bool operator==(const State&, const State&) = default;
    };

    // The parts, set where the bubble is laid out.
    struct Settings {
        ActorState::Style avatarStyle = ActorState::Style::InSide;
        platform::RectTransform* rectContent = nullptr;
        platform::RectTransform* rectDialog = nullptr;
        platform::RectTransform* rectActor = nullptr;
        platform::RectTransform* rectNameHolder = nullptr;
        platform::RectTransform* rectArrow = nullptr;
        platform::CanvasGroup* alphaDialog = nullptr;
        platform::CanvasGroup* alphaActor = nullptr;
        platform::Image* actorIcon = nullptr;
        platform::Image* nameHolderImage = nullptr;
        platform::Text* actorName = nullptr;
        platform::Text* dialogueText = nullptr;
    };
    Settings settings;

    // The layout of each side (x for the left actor, x for the right one; y fixed).
    struct SideLayout {
        platform::Vector2 actorPosition, nameHolderPosition, arrowPosition;
        float arrowScaleX;
        platform::Vector2 dialogPosition;
        float dialogStartX;
        platform::Vector2 dialogOffsetMin, dialogOffsetMax, anchor;
    };
    static const SideLayout& LayoutFor(ActorState::Side side);

    static constexpr float kMinimumForcedHeight = 200;
    static constexpr float kCellPadding = 20;

    // Without a state nothing changes. Everything but the portrait is done before this returns;
    // the portrait loads on its own and may land after the reveal began (a missing one is logged
    // as "path not found: <address>" and the old sprite stays).
    platform::Task<> SetupAsync(std::optional<State> state,
                                platform::CancellationToken cancellationToken = {});
    // Animated: portrait at 0 s, bubble at 0.3 s, typing from 0.6 s, the sequence ending at 1.5 s
    // after `delay`; without motion everything shows inside the call.
    platform::Task<> ShowMotionAsync(bool isShowMotion, float delay,
                                     platform::CancellationToken cancellationToken = {});
    // Finishes a running reveal in 0.1 s with the texts whole at once.
    void SkipDialog();
    void OnHide();

    float CellSize() const noexcept { return cellSize_; }
    const std::optional<State>& CurrentState() const noexcept { return state_; }
    // The reveal sequence (null before the first animated reveal).
    const platform::SequencePtr& RevealSequence() const noexcept { return _sequenceDialog; }
    // The portrait's address for the actor and this bubble's style.
    std::string PortraitAddress(const ActorState& actor) const;

    // How many characters a label shows when whole (tags not counted).
    static int VisibleCharacterCount(const platform::Text& text);

protected:
    void OnDestroy() override;

private:
    platform::Task<> LoadPortraitAsync(std::string address, platform::CancellationToken lifetime);
    void StopTextReveal();
    void ShowTextsWhole();
    void StartTyping();
    void StopContentTweens();
    float RestingX() const;

    std::optional<State> state_;
    float cellSize_ = 0;
    platform::SequencePtr _sequenceDialog;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Widgets
