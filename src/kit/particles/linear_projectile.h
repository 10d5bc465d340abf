#pragma once

#include <algorithm>

#include "kit/particles/poolable_object.h"
#include "platform/frame_loop.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace Game {

// A pooled effect flown in a straight line on scaled time.
template <class T>
struct LinearProjectile {
    T* PControl = nullptr;
    platform::Vector3 Origin;
    platform::Vector3 Target;
    float Duration = 0;

    // Sets the fraction elapsed / duration each frame until the duration is reached (the target
    // itself is never set), then stops the effect and returns it. A cancellation ends the flight
    // early the same way, and the task still completes normally.
    platform::Task<> Play(platform::CancellationToken token = {}) {
        T* effect = PControl;
        const platform::Vector3 origin = Origin, target = Target;
        const float duration = Duration;
        double elapsed = 0;
        effect->BeforePlay();
        while (elapsed < duration) {
            const float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
            effect->transform().SetPosition(origin + (target - origin) * t);
            elapsed += platform::FrameLoop::Main().DeltaTime();
            co_await platform::NextFrame();
            if (token.IsCancellationRequested()) break;
        }
        effect->Stop();
        ReturnToPool(effect);
    }
};

}  // namespace Game
