/*
 * Advances a 64-bit state by a fixed increment, mixes it, and shapes the result into doubles,
 * integers or bytes. Default-constructed generators start from the clock or, after SeedUnseeded,
 * from a shared generator behind a mutex.
 */
#include "platform/random/system_random.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace platform {

// Going through uint32_t stops sign extension: seed -1 becomes 0xFFFFFFFF, with the upper half
// zero.
SystemRandom::SystemRandom(int32_t seed) : state_(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}

namespace {

std::mutex unseededMutex;
std::optional<SystemRandom> unseededSequence;

uint64_t NextDefaultState() {
    std::lock_guard lock(unseededMutex);
    // The stored generator was built from an explicit seed, so using it under the lock never
    // re-enters this function.
    if (unseededSequence) return static_cast<uint64_t>(static_cast<uint32_t>(unseededSequence->Next()));
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

SystemRandom::SystemRandom() : state_(NextDefaultState()) {}

void SystemRandom::SeedUnseeded(int32_t seed) {
    std::lock_guard lock(unseededMutex);
    unseededSequence.emplace(seed);
}

void SystemRandom::ResetUnseeded() {
    std::lock_guard lock(unseededMutex);
    unseededSequence.reset();
}

// splitmix64: cheap, well mixed, and one call is one step.
uint64_t SystemRandom::InternalStep() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SystemRandom::InternalSample() {
    // The top 53 bits fit a double exactly; the largest result is 1 - 2^-53, so 1.0 never comes
    // out.
    return static_cast<double>(InternalStep() >> 11) * 0x1.0p-53;
}

double SystemRandom::Sample() {
    return InternalSample();
}

int32_t SystemRandom::Next() {
    return static_cast<int32_t>(((InternalStep() >> 32) * 0x7FFFFFFFull) >> 32);
}

int32_t SystemRandom::Next(int32_t min, int32_t max) {
    // An empty range returns before any step, leaving the state where it was.
    if (max <= min) return min;
    const int64_t range = static_cast<int64_t>(max) - min;
    // Sample is virtual, so a subclass that overrides it also steers this branch.
    if (range <= 0x7FFFFFFF)
        return static_cast<int32_t>(min + static_cast<int64_t>(Sample() * static_cast<double>(range)));
    return static_cast<int32_t>(
        min + static_cast<int64_t>((InternalStep() >> 32) * static_cast<uint64_t>(range) >> 32));
}

int32_t SystemRandom::Next(int32_t max) {
    if (max <= 0) return 0;
    return static_cast<int32_t>(Sample() * static_cast<double>(max));
}

void SystemRandom::NextBytes(std::span<uint8_t> buffer) {
    for (auto& b : buffer) b = static_cast<uint8_t>(InternalStep() >> 56);
}

}  // namespace platform
