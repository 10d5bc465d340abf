/*
 * Maps a tween's linear progress to an eased fraction, either by a named formula or by a keyframed
 * curve. EvaluateEase clamps the input and picks the formula, leaving the power, elastic, bounce
 * and flash families to the helpers above it. MakeCurve instead returns a function that owns its
 * sorted keys and can be called any number of times. Nothing here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness that meet at height 1. As n is d squared, the first reaches
// 7.5625 / 7.5625 = 1 at t = 1 / d. The second is centred on 1.5 / d with its edges 0.5 / d away,
// so it starts and ends at 0.25 + 0.75 = 1, and the later two fit in the same way.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave under an exponential envelope. The shift s makes the wave meet the end value: for
// the out form at t = 0 the sine is -1 / a, so a * (-1 / a) + 1 = 0. The in form does the same at
// t = 1.
float Elastic(float t, float amplitude, float period, bool out) {
    // The ends are returned outright because the envelope doesn't fade to nothing: 2^-10 of the
    // swing would be left at the far end.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float p = period > 0 ? period : 0.3f;
    float a = amplitude;
    float s;
    // An amplitude below 1 can't span the whole range and would put 1 / a outside asin's domain,
    // so it is raised to 1, where the shift is a quarter period.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    if (out) return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// Flashes: the value runs 0 -> 1 -> 0 ... over `n` equal steps and ends at 1 when n is odd.
// The in/out forms ease each step.
float FlashEase(float t, float overshoot, int shape) {
    // At least one step. The default overshoot of 1.70158 rounds to 2, so a flash without an
    // explicit count ends at 0.
    int n = std::max(1, static_cast<int>(std::round(overshoot)));
    float scaled = t * n;
    // The cap keeps t = 1 in the last step: with n = 3, scaled is 3, step is 2 and f is 1, which
    // gives 1.
    int step = std::min(n - 1, static_cast<int>(std::floor(scaled)));
    float f = scaled - step;
    if (shape == 1)
        f = f * f;
    else if (shape == 2)
        f = 1 - (1 - f) * (1 - f);
    else if (shape == 3)
        f = f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    // Odd steps run backwards, so neighbouring steps join without a jump.
    return step % 2 == 0 ? f : 1 - f;
}

// Kind 0 eases in, 1 eases out and any other value does both. For t = 0.25 and n = 2 they give
// 0.0625, 0.4375 and 0.125. Both halves of the last form give 0.5 at the middle.
float Power(float t, int n, int kind) {
    switch (kind) {
        case 0:
            return std::pow(t, static_cast<float>(n));
        case 1:
            return 1 - std::pow(1 - t, static_cast<float>(n));
        default:
            return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                            : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
    }
}
}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    // The input is limited but the result isn't: the back and elastic eases leave [0, 1] on
    // purpose, so callers must accept such values.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(t, 2, 0);
        // Tween::EaseAt swaps Unset for the manager's default before it calls; a direct call with
        // Unset gets OutQuad.
        case Ease::Unset:
        case Ease::OutQuad:
            return Power(t, 2, 1);
        case Ease::InOutQuad:
            return Power(t, 2, 2);
        case Ease::InCubic:
            return Power(t, 3, 0);
        case Ease::OutCubic:
            return Power(t, 3, 1);
        case Ease::InOutCubic:
            return Power(t, 3, 2);
        case Ease::InQuart:
            return Power(t, 4, 0);
        case Ease::OutQuart:
            return Power(t, 4, 1);
        case Ease::InOutQuart:
            return Power(t, 4, 2);
        case Ease::InQuint:
            return Power(t, 5, 0);
        case Ease::OutQuint:
            return Power(t, 5, 1);
        case Ease::InOutQuint:
            return Power(t, 5, 2);
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the exact start is returned
            // separately.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic:
            return Elastic(t, overshoot, period, false);
        case Ease::OutElastic:
            return Elastic(t, overshoot, period, true);
        case Ease::InOutElastic:
            return t < 0.5f ? Elastic(2 * t, overshoot, period, false) / 2
                            : 0.5f + Elastic(2 * t - 1, overshoot, period, true) / 2;
        case Ease::InBack:
            // Negative at first, which is the pull back: t = 0.5 with the default overshoot gives
            // 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            // Doubling t gives each half its own unit of u. The halves meet at u = 1, where both
            // formulas come to 0.5.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce:
            // The in form is the out form turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashEase(t, overshoot, 0);
        case Ease::InFlash:
            return FlashEase(t, overshoot, 1);
        case Ease::OutFlash:
            return FlashEase(t, overshoot, 2);
        case Ease::InOutFlash:
            return FlashEase(t, overshoot, 3);
    }
    return t;
}

// Keys may come in any order, but the order of two keys with equal times isn't defined after the
// sort.
std::function<float(float)> MakeCurve(std::vector<CurveKey> keys) {
    std::sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    return [keys = std::move(keys)](float t) -> float {
        // Without keys the curve is linear; outside the range of the keys it holds the nearest end
        // value.
        if (keys.empty()) return t;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        // Here t lies strictly between the first and last key times, so there are at least two
        // keys and the search stops inside the list.
        size_t i = 1;
        while (keys[i].time < t) ++i;
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        // Tangents are slopes per unit of time, so they are scaled by dt to fit s in [0, 1]. With
        // keys at times 0 and 2, values 0 and 1 and flat tangents, t = 0.5 gives s = 0.25 and the
        // value 0.15625.
        float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
        float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    };
}

}  // namespace platform
