/*
 * Keeps one replaceable random source for the whole process behind the static SharedRandom calls.
 * Draws fetch it from Slot each time, so InitState and Inject take effect from the next draw on.
 */
#include "platform/random/shared_random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace platform {
namespace {

class DefaultSource final : public ISharedRandomSource {
public:
    explicit DefaultSource(uint32_t seed) : engine_(seed) {}

    float Range(float min, float max) override {
        // k / (2^24 - 1) reaches both 0 and 1 exactly, so both bounds can come out.
        const uint32_t k = static_cast<uint32_t>(engine_()) & 0xFFFFFFu;
        const float u = static_cast<float>(k) / 16777215.0f;
        return min + (max - min) * u;
    }

    int32_t Range(int32_t min, int32_t max) override {
        if (max <= min) return min;
        // Widened before subtracting, since INT32_MAX - INT32_MIN overflows 32 bits.
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // Scales 32 random bits onto [0, range): with a range of 3, 0x80000000 gives 1 and
        // 0xFFFFFFFF gives 2.
        const uint64_t k = (static_cast<uint64_t>(static_cast<uint32_t>(engine_())) * range) >> 32;
        return static_cast<int32_t>(min + static_cast<int64_t>(k));
    }

private:
    std::mt19937 engine_;
};

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<ISharedRandomSource>& Slot() {
    static std::unique_ptr<ISharedRandomSource> source = std::make_unique<DefaultSource>(ClockSeed());
    return source;
}

}  // namespace

void SharedRandom::InitState(uint32_t seed) {
    Slot() = std::make_unique<DefaultSource>(seed);
}

void SharedRandom::Inject(std::unique_ptr<ISharedRandomSource> source) {
    Slot() = source ? std::move(source) : std::make_unique<DefaultSource>(ClockSeed());
}

// The reference dies with the source at the next InitState or Inject, so fetch it anew rather than
// keep it.
ISharedRandomSource& SharedRandom::Source() {
    return *Slot();
}

Vector2 SharedRandom::InsideUnitCircle() {
    constexpr float kTwoPi = 6.28318530717958647692f;
    const float angle = Range(0.0f, kTwoPi);
    // A draw of 0.25 gives radius 0.5, the circle that holds a quarter of the area.
    const float radius = std::sqrt(Range(0.0f, 1.0f));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace platform
