#pragma once

#include <functional>
#include <vector>

namespace platform {

enum class Ease {
    Unset,  // the project default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction for t in [0, 1]. `overshoot` is the back ease's overshoot, the elastic's
// amplitude and the number of flashes; `period` is the elastic's period (0 = 0.3).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

// A keyframed curve (Hermite keys) usable as an ease.
struct CurveKey {
    float time, value, inTangent, outTangent;
};
std::function<float(float)> MakeCurve(std::vector<CurveKey> keys);

}  // namespace platform
