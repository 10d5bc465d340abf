#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/random/system_random.h"

namespace Quendar::Core {

// A seeded random object that counts its draws, so that a copy can be rebuilt by seeding
// again and skipping the same number of draws.
class StateRandom : public platform::SystemRandom {
public:
    int32_t Seed = 0;
    int32_t SampleStep = 0;

    explicit StateRandom(int32_t seed) : SystemRandom(seed), Seed(seed) {}
    StateRandom(int32_t seed, int32_t sampleStep) : SystemRandom(seed), Seed(seed), SampleStep(sampleStep) {
        for (int32_t i = 0; i < sampleStep; ++i) InternalStep();
    }

    double Sample() override {
        ++SampleStep;
        return SystemRandom::Sample();
    }
    int32_t Next() override {
        ++SampleStep;
        return SystemRandom::Next();
    }
    // Small ranges draw through Sample, which counts them; only the wide form counts here.
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        if (static_cast<int64_t>(maxValue) - minValue > 2147483647) ++SampleStep;
        return SystemRandom::Next(minValue, maxValue);
    }
    using SystemRandom::Next;
    void NextBytes(std::span<uint8_t> buffer) override {
        SampleStep += static_cast<int32_t>(buffer.size());
        SystemRandom::NextBytes(buffer);
    }

    std::unique_ptr<StateRandom> Clone() const { return std::make_unique<StateRandom>(Seed, SampleStep); }
};

}  // namespace Quendar::Core
