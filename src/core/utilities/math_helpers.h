#pragma once

#include <cmath>
#include <cstdint>

namespace Quendar::Core {

// Published constants and small integer and angle helpers. The constants stand as published,
// including COS_PI_3 (the cosine of pi/6) and SIN_2PI_3, which other code relies on.
struct MathHelpers {
    static constexpr float TOLERANCE = 1e-05f;
    static constexpr float PI = 3.1415927f;
    static constexpr float PI_2 = 1.5707964f;
    static constexpr float PI_3 = 1.0471976f;
    static constexpr float PI_4 = 0.7853982f;
    static constexpr float PI_8 = 0.3926991f;
    static constexpr float PI_16 = 0.19634955f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float THREE_PI_2 = 4.712389f;
    static constexpr float E = 2.7182817f;
    static constexpr float LN10 = 2.3025851f;
    static constexpr float LN2 = 0.6931472f;
    static constexpr float LOG10E = 0.4342945f;
    static constexpr float LOG2E = 1.442695f;
    static constexpr float SQRT1_2 = 0.70710677f;
    static constexpr float SQRT2 = 1.4142135f;
    static constexpr float DEG_TO_RAD = 0.017453292f;
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float ONE_THIRD = 0.33333334f;
    static constexpr float TWO_THIRDS = 0.6666667f;
    static constexpr float ONE_SIXTH = 0.16666667f;
    static constexpr float COS_PI_3 = 0.8660254f;
    static constexpr float SIN_2PI_3 = 0.03654595f;
    static constexpr float CIRCLE_ALPHA = 0.5522848f;
    static constexpr float SHORT_EPSILON = 0.1f;
    static constexpr float PERC_EPSILON = 0.001f;
    static constexpr float EPSILON = 0.0001f;
    static constexpr float EPSILON_SQR = 1e-07f;
    static constexpr double DBL_EPSILON = 9.99999943962493e-11;
    static constexpr double DEGREE_PCT_OF_CIRCLE = 1.0 / 360.0;
    static constexpr int32_t B_16 = 65536;
    static constexpr int64_t B_31 = int64_t{1} << 31;
    static constexpr int64_t B_32 = int64_t{1} << 32;
    static constexpr int64_t B_48 = int64_t{1} << 48;
    static constexpr int64_t B_53 = int64_t{1} << 53;
    static constexpr uint64_t B_63 = uint64_t{1} << 63;
    static constexpr uint64_t B_64_m1 = ~uint64_t{0};
    static constexpr bool ONN = true;
    static constexpr bool OFF = false;

    // The smallest multiple not below number (for a positive step); a step of 0 gives 0.
    static constexpr int32_t RoundToMultiple(int32_t number, int32_t toMultipleOf) {
        if (toMultipleOf == 0) return 0;
        const int64_t n = (number < 0 ? 0 : static_cast<int64_t>(toMultipleOf) - 1) + number;
        return static_cast<int32_t>(n / toMultipleOf * toMultipleOf);
    }

    static constexpr double ToDegree(double radAngle) { return radAngle * 57.29577951308232; }
    static constexpr double ToRadian(double degAngle) { return degAngle * 3.141592653589793 / 180.0; }

    // The value in [0, wrapTo) congruent to num; a wrapTo of 0 gives num back.
    static constexpr int32_t WrapAround(int32_t num, int32_t wrapTo) {
        if (wrapTo == 0) return num;
        const int64_t w = wrapTo;
        return static_cast<int32_t>(((num % w) + w) % w);
    }

    // The value in [offset, offset + wrapTo) congruent to num.
    static constexpr int32_t WrapAround(int32_t num, int32_t wrapTo, int32_t offset) {
        if (wrapTo == 0) return num;
        return WrapAround(num - offset, wrapTo) + offset;
    }

    // The direction of (x, y) counter-clockwise from +x as a fraction of a turn in [0, 1).
    static double ScaledAtan2Approx(double y, double x) {
        if (y == 0.0 && x >= 0.0) return 0.0;
        const auto p = [](double t) {
            const double t2 = t * t;
            return t + t * (t2 * (t2 * (t2 * -0.0464964749 + 0.15931422) - 0.327622764));
        };
        const double ax = std::fabs(x), ay = std::fabs(y);
        constexpr double twoPi = 2.0 * 3.141592653589793;
        const double c = ax < ay ? 0.25 - p(ax / ay) / twoPi : p(ay / ax) / twoPi;
        if (x >= 0.0 && y >= 0.0) return c;
        if (x < 0.0 && y >= 0.0) return 0.5 - c;
        if (x < 0.0) return 0.5 + c;
        return 1.0 - c;
    }
};

// Bit tests on a byte; bit i is (value >> i) & 1 and bits above 7 read as 0.
struct BitOps {
    static constexpr uint8_t SetBit(uint8_t value, int32_t bit, bool state) {
        const uint32_t mask = 1u << (static_cast<uint32_t>(bit) & 31u);
        return static_cast<uint8_t>(state ? (value | mask) : (value & ~mask));
    }

    static constexpr bool BitAt(uint8_t value, int32_t i) { return i < 8 && ((value >> i) & 1) != 0; }

    static constexpr int32_t Count(uint8_t value, bool isOn, int32_t bitCount) {
        int32_t n = 0;
        for (int32_t i = 0; i < bitCount; ++i)
            if (BitAt(value, i) == isOn) ++n;
        return n;
    }

    static constexpr int32_t ValueToBitIndex(int32_t value) {
        for (int32_t n = 0; n <= 13; ++n)
            if (value == (1 << n)) return n;
        return -1;
    }

    static constexpr int32_t FirstBit(uint8_t value, bool isOn, int32_t bitCount) {
        for (int32_t i = 0; i < bitCount; ++i)
            if (BitAt(value, i) == isOn) return i;
        return -1;
    }
};

// Flat index to grid coordinates.
struct Coordination {
    struct Point {
        int32_t x = 0, y = 0;
        friend constexpr bool operator==(const Point&, const Point&) = default;
    };

    static constexpr Point To2D(int32_t index, int32_t width) {
        if (index < 0) return {-1, -1};
        if (width == 0) return {index, 0};
        return {index % width, index / width};
    }

    // (v.x + x, v.y + y, v.z) for any vector with x, y and z members.
    template <class Vector3>
    static constexpr Vector3 Offset(Vector3 v, float x, float y) {
        v.x += x;
        v.y += y;
        return v;
    }
};

}  // namespace Quendar::Core
