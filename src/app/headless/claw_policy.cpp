/*
 * Decides frame by frame how to play a claw: pick a target x once, push the stick toward it, let
 * go, then press grab. Decide holds the state machine and returns a move; Step writes that move to
 * the input controls, while a pointer driver can act it out instead. Since the state records what
 * was last returned, each returned move has to be carried out.
 */
#include "app/headless/claw_policy.h"

#include <algorithm>
#include <cmath>

#include "claw_machine/machine/crane.h"
#include "platform/input/input_system.h"
#include "run/combat_model/combat_state_data.h"
#include "run/operations/item_operations.h"

namespace Game::App::Headless {

// Matching is exact and case-sensitive; any other text gives no policy.
std::optional<PolicyKind> ParsePolicy(std::string_view text) {
    if (text == "highest") return PolicyKind::Highest;
    if (text == "random") return PolicyKind::Random;
    if (text == "none") return PolicyKind::None;
    return std::nullopt;
}

const char* PolicyName(PolicyKind kind) {
    switch (kind) {
        case PolicyKind::Highest:
            return "highest";
        case PolicyKind::Random:
            return "random";
        case PolicyKind::None:
            return "none";
    }
    return "?";
}

ClawPolicy::ClawPolicy(PolicyKind kind, uint32_t seed) : kind_(kind), random_(seed) {}

// Every move passes through here, so buttonDown_ and stickHeld_ match the last move returned.
ClawMove ClawPolicy::Hold(float stick, bool jump) {
    buttonDown_ = jump;
    stickHeld_ = stick != 0;
    return {stick, jump};
}

void ClawPolicy::Write(const ClawMove& move) {
    auto& input = platform::InputSystem::Main();
    input.SetControl(kStickPath, {move.stick, 0});
    input.SetControl(kButtonPath, move.press ? platform::Vector2{1, 0} : platform::Vector2{});
}

// The highest usable item wins, and on equal height the one nearer the claw: with the claw at x 2
// and items of equal height at 1 and 4, it picks 1. Pool targets count only when the hand offers
// nothing usable; with neither, the claw's own x makes it grab where it hangs.
float ClawPolicy::PickTarget(float clawX, const CombatStateData* battle) {
    switch (kind_) {
        case PolicyKind::None:
            return clawX;
        case PolicyKind::Random:
            return random_.NextFloat(Crane::kMinX, Crane::kMaxX);
        case PolicyKind::Highest:
            break;
    }
    const ItemEntity* best = nullptr;
    if (battle) {
        for (const auto& item : battle->hand) {
            if (!item || !item->temporaryData ||
                !Gameplay::Operations::ItemOperations::IsUsableItem(item.get()))
                continue;
            if (!best) {
                best = item.get();
                continue;
            }
            const auto& p = item->temporaryData->position;
            const auto& b = best->temporaryData->position;
            if (p.y > b.y || (p.y == b.y && std::fabs(p.x - clawX) < std::fabs(b.x - clawX)))
                best = item.get();
        }
    }
    // Clamped to the crane's range, as an item beyond it could not be reached.
    if (best) return std::clamp(best->temporaryData->position.x, Crane::kMinX, Crane::kMaxX);
    if (!poolTargets_) return clawX;
    std::optional<platform::Vector2> top;
    for (const auto& p : poolTargets_())
        if (!top || p.y > top->y || (p.y == top->y && std::fabs(p.x - clawX) < std::fabs(top->x - clawX)))
            top = p;
    return top ? std::clamp(top->x, Crane::kMinX, Crane::kMaxX) : clawX;
}

void ClawPolicy::Step(Crane& crane, float clawX, const CombatStateData* battle, double now) {
    // No move means the controls are left untouched, not reset to zero.
    if (const auto move = Decide(crane, clawX, battle, now)) Write(*move);
}

std::optional<ClawMove> ClawPolicy::Decide(Crane& crane, float clawX, const CombatStateData* battle,
                                           double now) {
    const IGrabber* claw = crane.Grabber();
    const bool steering = claw && crane.CanControl() && !crane.IsGrabbing();
    if (!steering) {
        // Losing control yields one move that releases stick and button, then nothing until
        // steering resumes.
        const bool release = steering_ || buttonDown_;
        steering_ = false;
        if (release) return Hold(0, false);
        return std::nullopt;
    }
    // A regained control or a different grabber starts a new claw: the target is picked here once
    // and stays fixed, even if the items move.
    if (!steering_ || claw != claw_) {
        steering_ = true;
        claw_ = claw;
        ++claws_;
        start_ = now;
        pressed_ = false;
        target_ = PickTarget(clawX, battle);
    }
    if (buttonDown_) return Hold(0, false);  // a press lasts one frame
    // A press that did not start a grab is retried. The release frame returns above and is not
    // counted, so the next press comes at the earliest kRepressFrames + 1 frames after the last.
    if (pressed_ && ++framesSincePress_ < kRepressFrames) return Hold(0, false);
    const float gap = target_ - clawX;
    const bool arrived = std::fabs(gap) <= kArrivedWithin;
    // Running out of patience grabs wherever the claw is, so a target it never reaches cannot
    // stall the turn.
    if (kind_ == PolicyKind::None || arrived || now - start_ >= kPatienceSeconds) {
        // The stick is let go a frame before the press, so no move is left over for the descent.
        if (stickHeld_) return Hold(0, false);
        pressed_ = true;
        framesSincePress_ = 0;
        return Hold(0, true);
    }
    return Hold(gap > 0 ? 1.0f : -1.0f, false);
}

}  // namespace Game::App::Headless
