/*
 * Turns the crane's commands into velocities on two bodies and hands grabbing, releasing and
 * scaling on to the arms. Vertical moves touch only `anchor`, while sideways moves and stops cover
 * `dock` as well. No move ends by itself here: the velocity stays until another call replaces it.
 * The moves share one sound handle, `audioMove_`. Scene references are tested for being alive
 * first, so a command skips a part that is gone.
 */
#include "claw_machine/machine/grabber.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "claw_machine/machine/normal_claw.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

namespace {
bool Approximately(float a, float b) {
    // The margin grows with the larger value, with a tiny floor near zero. Against 0 the relative
    // part can never be met, so 0.001 still counts as moving.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}
}  // namespace

platform::Vector2 Grabber::Position() const {
    return platform::IsAlive(settings_.anchor) ? settings_.anchor->position() : platform::Vector2{};
}

void Grabber::MoveUp(float speed) {
    // Keeping x lets a vertical move run without cancelling a sideways one.
    if (platform::IsAlive(settings_.anchor))
        settings_.anchor->SetVelocity({settings_.anchor->velocity().x, speed});
    HandleSound(speed, SfxKey::ClawMovingUpDown);
}

void Grabber::MoveDown(float speed) {
    if (platform::IsAlive(settings_.anchor))
        settings_.anchor->SetVelocity({settings_.anchor->velocity().x, -speed});
    HandleSound(speed, SfxKey::ClawMovingUpDown);
}

void Grabber::MoveHorizontal(float speed) {
    // Both bodies get the same x speed so the head keeps pace with the carriage; each keeps its
    // own y.
    for (platform::Rigidbody2D* body : {settings_.dock, settings_.anchor})
        if (platform::IsAlive(body)) body->SetVelocity({speed, body->velocity().y});
    HandleSound(speed, SfxKey::ClawMovingLeftRight);
}

void Grabber::Stop() {
    for (platform::Rigidbody2D* body : {settings_.dock, settings_.anchor})
        if (platform::IsAlive(body)) body->SetVelocity({});
    if (platform::IsAlive(settings_.anchor)) settings_.anchor->SetAngularVelocity(0);
    if (audioMove_) audioMove_->Stop();
}

void Grabber::Scale(float scale) {
    if (platform::IsAlive(settings_.normalClaw)) settings_.normalClaw->Scale(scale);
}

platform::Task<> Grabber::GrabAsync() {
    if (!platform::IsAlive(settings_.normalClaw)) return platform::CompletedTask();
    return settings_.normalClaw->GrabAsync();
}

platform::Task<> Grabber::ReleaseAsync() {
    if (!platform::IsAlive(settings_.normalClaw)) return platform::CompletedTask();
    return settings_.normalClaw->ReleaseAsync();
}

void Grabber::HandleSound(float speed, SfxKey key) {
    if (Approximately(0, speed)) {
        if (audioMove_) audioMove_->Stop();
        return;
    }
    // A sound still playing is kept, even for the other key.
    if (!audioMove_ || !audioMove_->IsPlaying()) audioMove_ = ClawSfx::Play(key);
}

// The copy points at the original's bodies and arms until RemapReferences swaps them, and it
// starts without a sound.
std::shared_ptr<platform::Component> Grabber::Clone() const {
    return std::make_shared<Grabber>(settings_);
}

void Grabber::RemapReferences(const platform::CloneMap& map) {
    settings_.dock = map.MapComponent(settings_.dock);
    settings_.anchor = map.MapComponent(settings_.anchor);
    settings_.normalClaw = map.MapComponent(settings_.normalClaw);
}

}  // namespace Game
