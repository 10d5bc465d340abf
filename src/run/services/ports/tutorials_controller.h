#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/types/actor_state.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The pointer drawn over a step's click area.
enum class CursorPreset : int32_t { None = 0 };

// The speaker of an overlay step: who, where, and the line's key in "TutorialLocalize".
struct Actor {
    ActorState state = ActorState::Invalid();
    platform::Vector2 position{};
    std::string textKey;
    friend bool operator==(const Actor&, const Actor&) = default;
};

// The rectangle of a screen element a step focuses and takes its taps on.
struct FocusTarget {
    platform::Rect screenRect{};
    static FocusTarget FromScreenRect(const platform::Rect& rect) { return {rect}; }
    friend bool operator==(const FocusTarget& a, const FocusTarget& b) {
        return a.screenRect.x == b.screenRect.x && a.screenRect.y == b.screenRect.y &&
               a.screenRect.width == b.screenRect.width && a.screenRect.height == b.screenRect.height;
    }
};

// One step of the overlay.
struct TutorialStep {
    float maskAlpha = 0;
    Actor actor;
    FocusTarget clickArea;
    CursorPreset cursor = CursorPreset::None;
    // Whether the step waits for a tap on its click area before the next one.
    bool waitInteraction = false;
    // Whether the overlay closes after this step.
    bool finishStep = false;
    friend bool operator==(const TutorialStep&, const TutorialStep&) = default;
};

struct TutorialProvider {
    // The plain step: a dimmed screen, one speaker, a click area and a cursor.
    static TutorialStep Normal(float maskAlpha, Actor actor, FocusTarget clickArea, CursorPreset cursor,
                               bool waitInteraction = false, bool finishStep = false) {
        return {maskAlpha, std::move(actor), clickArea, cursor, waitInteraction, finishStep};
    }
};

// The guided-tutorial overlay (TutorialsController).
class ITutorialsController {
public:
    static constexpr std::string_view kPortName = "TutorialsController";
    virtual ~ITutorialsController() = default;

    // The overlay is playing its steps now.
    virtual bool IsRunning() const = 0;
    // The overlay has played to its end.
    virtual bool IsFinish() const = 0;
    // Shows the overlay and lets it take the input.
    virtual void Enable() = 0;
    // Plays the steps in order and completes when the last is done; `onFinish` (may be empty)
    // runs then.
    virtual platform::Task<> RunAsync(std::vector<TutorialStep> steps, std::function<void()> onFinish,
                                      platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem
