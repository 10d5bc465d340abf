#pragma once

#include <bit>
#include <cstdint>

namespace platform {

// The run's random stream: one 32-bit state advanced in place by a xorshift step.
// Saved runs hold these states, so every draw below is bit-exact and must not change.
// A copy continues on its own from the copied state.
struct RandomStream {
    uint32_t state = 0;

    constexpr RandomStream() = default;
    constexpr explicit RandomStream(uint32_t initialState) : state(initialState) {}

    static constexpr uint32_t Step(uint32_t s) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }

    // Returns the state before the step and advances the stream by one step.
    constexpr uint32_t NextState() {
        const uint32_t before = state;
        state = Step(state);
        return before;
    }

    // One step: a float in [0, 1) whose fraction bits are the upper 23 bits of the old state.
    float NextFloat() { return std::bit_cast<float>(0x3F800000u | (NextState() >> 9)) - 1.0f; }

    // Two steps: a double in [0, 1) whose 52 fraction bits are (first << 20) ^ second.
    double NextDouble() {
        const uint64_t first = NextState();
        const uint64_t second = NextState();
        return std::bit_cast<double>(0x3FF0000000000000ull | ((first << 20) ^ second)) - 1.0;
    }

    // One step: a value in [0, n).
    uint32_t NextUInt(uint32_t n) {
        return static_cast<uint32_t>((static_cast<uint64_t>(NextState()) * n) >> 32);
    }

    // One step: a value in [0, n); n is read as unsigned, as the saved streams were made.
    int32_t NextInt(int32_t n) { return static_cast<int32_t>(NextUInt(static_cast<uint32_t>(n))); }

    // One step: a value in [min, max).
    int32_t NextInt(int32_t min, int32_t max) {
        const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + NextUInt(range));
    }

    // One step: a float in [min, max).
    float NextFloat(float min, float max) { return NextFloat() * (max - min) + min; }

    friend constexpr bool operator==(const RandomStream&, const RandomStream&) = default;
};

}  // namespace platform
