#pragma once

#include <cmath>
#include <cstdint>

#include "kit/particles/particle_flags.h"
#include "kit/particles/poolable_object.h"
#include "platform/math/vector.h"
#include "platform/random/shared_random.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/path_tween.h"

namespace Game {

// A pooled effect flown along a Catmull-Rom curve through a control point.
template <class T>
struct BezierProjectile {
    static constexpr int kPathResolution = 10;
    static constexpr double kReturnDelay = 0.05;

    T* PControl = nullptr;
    platform::Vector3 Origin;
    platform::Vector3 Target;
    float Duration = 0;
    float Delay = 0;
    CurveType Type = CurveType::Circle;
    platform::Ease Ease = platform::Ease::OutQuad;

    // The path tween runs on its own; the flight waits its duration and delay, stops the effect,
    // waits a little and returns it. A cancellation ends the task with it and leaves the effect
    // unreturned, its tween running.
    platform::Task<> Play(platform::CancellationToken token = {}) {
        T* effect = PControl;
        Origin.z = Target.z;
        const platform::Vector3 origin = Origin, target = Target;
        const float duration = Duration, delay = Delay;
        effect->BeforePlay();
        const platform::Vector3 control = CalculateControlPoint(origin, target, Type);
        auto path = platform::Tweens::Path(&effect->transform(), {origin, control, target}, duration,
                                           kPathResolution);
        path->SetEase(Ease);
        path->SetDelay(delay);
        co_await platform::Delay(static_cast<double>(duration) + delay, token);
        effect->Stop();
        co_await platform::Delay(kReturnDelay, token);
        ReturnToPool(effect);
    }

    // Same x and same y compare the coordinates truncated toward zero.
    static platform::Vector3 CalculateControlPoint(platform::Vector3 origin, platform::Vector3 target,
                                                   CurveType type) {
        const float midX = (origin.x + target.x) / 2, midY = (origin.y + target.y) / 2;
        const bool sameX = static_cast<int32_t>(origin.x) == static_cast<int32_t>(target.x);
        const bool sameY = static_cast<int32_t>(origin.y) == static_cast<int32_t>(target.y);
        if (sameX && sameY) return origin;
        if (sameX) {
            const float side = platform::SharedRandom::Value() < 0.5f ? -0.5f : 0.5f;
            const float y = type == CurveType::Circle ? midY : midY * 0.25f;
            return {midX + side, y, 0};
        }
        if (sameY) return {midX, midY + 0.5f, 0};
        return {target.x > origin.x ? midX + 0.5f : midX - 0.5f, midY, 0};
    }
};

}  // namespace Game
