#pragma once

#include <functional>
#include <memory>

namespace platform {

// The one tween the core's game clock needs: a float eased from a start value to an end value
// over unscaled real time, with in-quad easing (value = start + (end - start) * p * p), kept
// when it completes so it can be replayed. The tween library implements it; the app installs
// the factory at start.
class IPauseTween {
public:
    virtual ~IPauseTween() = default;
    // Plays from the beginning. The start value is read once, when the tween first runs.
    virtual void Restart() = 0;
    // Stops where it stands.
    virtual void Pause() = 0;
    // Ends it without completing; it is no longer alive.
    virtual void Kill() = 0;
    virtual bool IsAlive() const = 0;
};

struct PauseTweenSpec {
    std::function<float()> getStart;
    std::function<void(float)> setValue;
    float endValue = 0;
    double duration = 0;
};

using PauseTweenFactory = std::function<std::unique_ptr<IPauseTween>(PauseTweenSpec)>;

inline PauseTweenFactory& PauseTweenFactorySlot() {
    static PauseTweenFactory factory;
    return factory;
}

inline void SetPauseTweenFactory(PauseTweenFactory factory) {
    PauseTweenFactorySlot() = std::move(factory);
}

// A new tween, or null while no tween library is installed.
inline std::unique_ptr<IPauseTween> CreatePauseTween(PauseTweenSpec spec) {
    auto& factory = PauseTweenFactorySlot();
    return factory ? factory(std::move(spec)) : nullptr;
}

}  // namespace platform
