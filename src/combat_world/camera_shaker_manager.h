#pragma once

#include <cstdint>
#include <vector>

#include "platform/event.h"
#include "platform/scene/component.h"

namespace platform {
class Wiggle;
}  // namespace platform

namespace Game {

class CanvasWiggle;

// On the main camera: answers the shake bus on its channel with a position wiggle of its wiggle
// components, and lets registered screen canvases follow the shake (they turn world-space while it
// runs and back once it is over).
class CameraShakerManager : public platform::Component {
public:
    struct Settings {
        int32_t Channel = 0;
        // The wiggles it drives; its own node's wiggle is put first when it wakes.
        std::vector<platform::Wiggle*> listWiggle;
    };

    CameraShakerManager() = default;
    explicit CameraShakerManager(Settings settings) : settings_(std::move(settings)) {}

    void RegisterCanvasWiggle(CanvasWiggle* wiggle);
    virtual void ShakeCamera(float duration, float amplitude, float frequency);
    // The shake bus's listener; `infinite` is not used.
    virtual void OnCameraShakeEvent(float duration, float amplitude, float frequency, bool infinite,
                                    int32_t channel);

    const std::vector<platform::Wiggle*>& Wiggles() const noexcept { return settings_.listWiggle; }
    const std::vector<CanvasWiggle*>& CanvasWiggles() const noexcept { return listCanvasWiggle_; }
    bool IsWiggle() const noexcept { return isWiggle_; }

protected:
    uint32_t Hooks() const override { return platform::kUpdateHook; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Settings settings_;
    std::vector<CanvasWiggle*> listCanvasWiggle_;
    bool isWiggle_ = false;
    platform::Subscription shakes_;
};

}  // namespace Game
