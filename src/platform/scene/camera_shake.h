#pragma once

#include <cstdint>
#include <memory>

#include "platform/event.h"
#include "platform/scene/component.h"

namespace platform {

// One request to shake the camera listening on `channel`. Raised on the shake bus; whoever
// answers (the camera's shaker) decides what `infinite` means.
struct CameraShake {
    float duration = 0;
    float amplitude = 0;
    float frequency = 0;
    bool infinite = false;
    int32_t channel = 0;
};

// The process-wide shake bus: screens raise shakes, the main camera's shaker answers them.
namespace CameraShakeBus {
Event<const CameraShake&>& OnShake();
void Raise(const CameraShake& shake);
}  // namespace CameraShakeBus

// A feedback set up in a template: playing it raises its shake on the bus.
class FeedbackPlayer : public Component {
public:
    CameraShake shake;

    void Play();
    std::shared_ptr<Component> Clone() const override {
        auto copy = std::make_shared<FeedbackPlayer>();
        copy->shake = shake;
        return copy;
    }
    // How many times it was played (the gallery and tests read it).
    int32_t PlayCount() const noexcept { return playCount_; }

private:
    int32_t playCount_ = 0;
};

}  // namespace platform
