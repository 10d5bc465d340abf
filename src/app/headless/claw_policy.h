#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/random/random_stream.h"

namespace Game {
class CombatStateData;
class Crane;
class IGrabber;
}  // namespace Game

namespace Game::App::Headless {

enum class PolicyKind : uint8_t { Highest, Random, None };

// "highest", "random" or "none"; nothing for any other text.
std::optional<PolicyKind> ParsePolicy(std::string_view text);
const char* PolicyName(PolicyKind kind);

// What the policy does with the controls in one frame: the stick's x (-1, 0 or 1) and whether the
// grab button is down.
struct ClawMove {
    float stick = 0;
    bool press = false;
};

// Plays the claw as a player would, through the "Move" and "Jump" controls only: while the crane
// lets a claw be steered it picks one target x for that claw, pushes the stick towards it and
// presses the button once there (or after five seconds of game time on one claw). `Step` writes
// the gamepad controls; `Decide` only says what to do, for a driver that acts it out otherwise.
class ClawPolicy {
public:
    static constexpr const char* kStickPath = "<Gamepad>/leftStick";
    static constexpr const char* kButtonPath = "<Gamepad>/buttonSouth";
    static constexpr float kArrivedWithin = 0.1f;
    static constexpr double kPatienceSeconds = 5.0;
    // A press the crane did not take is repeated after this many frames.
    static constexpr int32_t kRepressFrames = 30;

    // `seed` seeds the policy's own stream ("random"); it is never one of the run's streams.
    ClawPolicy(PolicyKind kind, uint32_t seed);

    // Called once a frame while input is polled; `battle` is the battle being played, if any.
    void Step(Crane& crane, float clawX, const CombatStateData* battle, double now);
    // The same decision without touching the input: nothing when the controls are to stay as
    // they are. A press lasts one frame: the next decision lets the button go.
    std::optional<ClawMove> Decide(Crane& crane, float clawX, const CombatStateData* battle, double now);

    // Where "highest" also looks when the battle's hand offers no usable item: the positions of
    // usable items lying in the pool that the hand does not list (the tutorial's fixed items).
    // Unset by default, so the campaign's battles aim as before.
    void SetPoolTargets(std::function<std::vector<platform::Vector2>()> targets) {
        poolTargets_ = std::move(targets);
    }

    // Claws steered so far, and the target of the latest.
    int32_t Claws() const noexcept { return claws_; }
    float Target() const noexcept { return target_; }

private:
    std::function<std::vector<platform::Vector2>()> poolTargets_;
    float PickTarget(float clawX, const CombatStateData* battle);
    ClawMove Hold(float stick, bool jump);
    static void Write(const ClawMove& move);

    PolicyKind kind_;
    platform::RandomStream random_;
    const IGrabber* claw_ = nullptr;
    bool steering_ = false;
    int32_t claws_ = 0;
    double start_ = 0;
    float target_ = 0;
    bool pressed_ = false;
    bool buttonDown_ = false;
    bool stickHeld_ = false;
    int32_t framesSincePress_ = 0;
};

}  // namespace Game::App::Headless
