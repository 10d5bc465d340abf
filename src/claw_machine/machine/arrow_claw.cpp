/*
 * Closes and opens a two-armed claw by turning both arms in opposite directions, and reports
 * ground contact as an event. Grab and release share one turn with the signs swapped.
 */
#include "claw_machine/machine/arrow_claw.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ui_tweens.h"

namespace Game {

platform::Task<> ArrowClaw::GrabAsync() {
    return TurnAsync(settings_.angle, -settings_.angle);
}

platform::Task<> ArrowClaw::ReleaseAsync() {
    return TurnAsync(-settings_.angle, settings_.angle);
}

platform::Task<> ArrowClaw::TurnAsync(float leftBy, float rightBy) {
    auto sequence = platform::Tweens::Sequence();
    // The sequence lasts its second even with an arm missing.
    sequence->AppendInterval(kTurnSeconds);
    for (auto [arm, by] : {std::pair{settings_.left, leftBy}, std::pair{settings_.right, rightBy}}) {
        if (!platform::IsAlive(arm)) continue;
        auto turn = platform::Tweens::RotateZ(&arm->transform(), by, kTurnSeconds,
                                              platform::RotateMode::FastBeyond360);
        // Relative turns cancel out: with angle 30 a grab adds 30 to the left arm and the release
        // takes it off again.
        turn->SetRelative();
        // Inserted at 0, both turns run alongside the interval, so the total stays one second.
        sequence->Insert(0, turn);
    }
    sequence->SetLink(&gameObject());
    co_await sequence->AwaitCompletion();
}

void ArrowClaw::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (collision.otherCollider && collision.otherCollider->gameObject().tag() == kGroundTag)
        onHitGround_.Invoke();
}

std::shared_ptr<platform::Component> ArrowClaw::Clone() const {
    // Only the settings are carried over; listeners of OnHitGround stay with the source.
    return std::make_shared<ArrowClaw>(settings_);
}

void ArrowClaw::RemapReferences(const platform::CloneMap& map) {
    // Until this runs, a clone's settings still point at the source claw's arms.
    settings_.left = map.Map(settings_.left);
    settings_.right = map.Map(settings_.right);
}

}  // namespace Game
