#pragma once

#include <cstdint>
#include <optional>

#include "app/headless/claw_policy.h"
#include "platform/math/vector.h"
#include "platform/ui/scripted_pointer.h"

namespace platform {
class RectTransform;
}

namespace Game {
class ClawMachine;
struct CraneControls;
}  // namespace Game

namespace Game::App::Headless {

// Plays the claw with `ClawPolicy`'s decisions acted out only by a pointer on the on-screen
// controls of the stick scheme, as a player's finger would: a press in the stick area, a drag
// toward the side of the target, the release on arrival and a click on the grab button. The finger
// lands on a control's centre, or on another point of it where nothing drawn over it takes the
// pointer. Nothing is written to the gamepad controls. Call `Update` once a frame in the
// input-poll phase, after the input system's poll: what it sends applies at the next frame's poll.
class ClawPointerDriver {
public:
    // A release within the tap time would nudge the claw as a tap: a press shorter than this ends
    // with the finger back on its press point (the stick at rest) and lifts it once this has passed.
    static constexpr double kShortestHoldSeconds = platform::InputSystem::kDefaultTapTime + 0.05;
    // The drag goes this far past the stick's range, so the stick reads a full push.
    static constexpr float kDragPastRange = 1.5f;
    // A lesson's drag that has not moved the claw in this long is pressed again.
    static constexpr double kUnfollowedDragSeconds = 0.5;

    // The machine and controls must outlive the driver; the controls' stick scheme is the one
    // acted on.
    ClawPointerDriver(ClawMachine& machine, const CraneControls& controls, ClawPolicy policy);

    void Update(const CombatStateData* battle, double now);
    // As Update, while a lesson shows which way to drag (`drag` -1 or 1): the finger holds the
    // stick that way and the policy waits; 0 is Update.
    void Update(const CombatStateData* battle, double now, float drag);

    const ClawPolicy& policy() const noexcept { return policy_; }
    // Presses in the stick area and clicks on the grab button so far.
    int32_t StickPresses() const noexcept { return stickPresses_; }
    int32_t GrabClicks() const noexcept { return grabClicks_; }
    bool FingerDown() const noexcept { return down_; }

private:
    platform::Vector2 ToScreen(const platform::RectTransform& rect, platform::Vector2 local) const;
    // Where the finger lands on a control, in its local space.
    platform::Vector2 ReachablePoint(const platform::RectTransform& rect) const;
    // The same point, none when nothing of the control takes the pointer anywhere tried.
    std::optional<platform::Vector2> ReachingPoint(const platform::RectTransform& rect) const;
    void Steer(float direction, double unscaledNow);
    void LetGo(double unscaledNow);

    ClawMachine* machine_;
    const CraneControls* controls_;
    ClawPolicy policy_;
    platform::ScriptedPointer pointer_;
    bool down_ = false;
    float direction_ = 0;
    double downAt_ = 0;
    platform::Vector2 pressLocal_{};
    platform::Vector2 pressPoint_{};
    bool clickWaiting_ = false;
    // Where the claw was when the lesson's drag went down.
    float dragFromX_ = 0;
    int32_t stickPresses_ = 0;
    int32_t grabClicks_ = 0;
};

}  // namespace Game::App::Headless
