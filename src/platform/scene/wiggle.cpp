/*
 * Moves a node about its rest position with two sine waves per axis until a countdown ends.
 * RereadRestPosition is what sets the rest, so it has to run before WigglePosition starts the
 * countdown; Update then writes rest plus offset each frame.
 */
#include "platform/scene/wiggle.h"

#include <cmath>
#include <numbers>

#include "platform/frame_loop.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// A swing in [-1, 1]: the main wave with a smaller per-axis wave over it.
float Swing(float time, float frequency, float noiseFrequency, float phase) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    // The weights add up to 1, which is what keeps the sum of the two waves within [-1, 1].
    return 0.75f * std::sin(kTau * frequency * time + phase) + 0.25f * std::sin(kTau * noiseFrequency * time);
}

}  // namespace

void Wiggle::RereadRestPosition() {
    rest_ = transform().localPosition();
}

void Wiggle::WigglePosition(float duration) {
    remaining_ = duration;
    elapsed_ = 0;
    const PositionSettings& p = settings_.position;
    frequency_ = Mix(p.frequencyMin, p.frequencyMax, 0.5f);
}

void Wiggle::Update() {
    if (remaining_ <= 0) return;
    const float dt = static_cast<float>(Time::deltaTime());
    elapsed_ += dt;
    remaining_ -= dt;
    // Checked before a new offset is worked out, so the last frame lands exactly on the rest.
    if (remaining_ <= 0) {
        transform().SetLocalPosition(rest_);
        return;
    }
    const PositionSettings& p = settings_.position;
    auto axis = [&](float min, float max, float noiseMin, float noiseMax, float phase) {
        const float v = Swing(elapsed_, frequency_, Mix(noiseMin, noiseMax, 0.5f), phase);
        // Maps the swing onto the range: -1 gives min, 0 the middle and 1 max.
        return Mix(min, max, (v + 1) / 2);
    };
    // The phases differ so that the axes do not swing in step.
    const Vector3 offset{
        axis(p.amplitudeMin.x, p.amplitudeMax.x, p.noiseFrequencyMin.x, p.noiseFrequencyMax.x, 0.0f),
        axis(p.amplitudeMin.y, p.amplitudeMax.y, p.noiseFrequencyMin.y, p.noiseFrequencyMax.y, 1.3f),
        axis(p.amplitudeMin.z, p.amplitudeMax.z, p.noiseFrequencyMin.z, p.noiseFrequencyMax.z, 2.6f)};
    transform().SetLocalPosition(rest_ + offset);
}

}  // namespace platform
