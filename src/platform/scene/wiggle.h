#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

// Shakes its node's local position about a rest position for a while, in scaled time. Each
// start re-reads the node's current position as the rest; when the time runs out the node goes
// back to the rest.
class Wiggle : public Component {
public:
    struct PositionSettings {
        // The offset on each axis stays within [min, max].
        Vector3 amplitudeMin{};
        Vector3 amplitudeMax{};
        // Cycles a second of the main swing (the middle of the two).
        float frequencyMin = 0;
        float frequencyMax = 0;
        // Cycles a second of the smaller, per-axis swing laid over it.
        Vector3 noiseFrequencyMin{};
        Vector3 noiseFrequencyMax{};
    };
    struct Settings {
        PositionSettings position;
    };

    Wiggle() = default;
    explicit Wiggle(Settings settings) : settings_(settings) {}

    PositionSettings& Position() noexcept { return settings_.position; }
    // The node's current local position becomes the rest position.
    void RereadRestPosition();
    // Starts (or restarts) a position wiggle lasting `duration` seconds.
    void WigglePosition(float duration);
    // Seconds left of the running wiggle; 0 or less once it has ended (or never ran).
    float PositionRemainingTime() const noexcept { return remaining_; }
    bool IsWigglingPosition() const noexcept { return remaining_ > 0; }
    Vector3 RestPosition() const noexcept { return rest_; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Wiggle>(settings_); }

protected:
    uint32_t Hooks() const override { return kUpdateHook; }
    void Update() override;

private:
    Settings settings_;
    Vector3 rest_{};
    float remaining_ = 0;
    float elapsed_ = 0;
    float frequency_ = 0;
};

}  // namespace platform
