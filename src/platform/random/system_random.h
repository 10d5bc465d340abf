#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The standard-library-style random object: seedable, with a double draw in [0, 1).
// Every counted operation consumes exactly one internal step (NextBytes one per byte), so a
// generator can be rebuilt by re-seeding and skipping steps (see Quendar::Core::StateRandom).
class SystemRandom {
public:
    explicit SystemRandom(int32_t seed);
    // Seeded from the clock, or from the process-wide sequence once one is set.
    SystemRandom();
    virtual ~SystemRandom() = default;
    SystemRandom(const SystemRandom&) = default;
    SystemRandom& operator=(const SystemRandom&) = default;

    // A double in [0, 1); one step.
    virtual double Sample();
    // A value in [0, 2147483647); one step.
    virtual int32_t Next();
    // A value in [min, max); through Sample when the range fits 31 bits, one step otherwise.
    // max <= min gives min.
    virtual int32_t Next(int32_t min, int32_t max);
    // One step per byte.
    virtual void NextBytes(std::span<uint8_t> buffer);

    // A value in [0, max), through Sample; max <= 0 gives 0.
    int32_t Next(int32_t max);
    // A double in [0, 1), through Sample.
    double NextDouble() { return Sample(); }

    // From now on each default-constructed generator takes the next seed of a sequence started at
    // `seed`, so cosmetic picks repeat from one process to the next (the harnesses set it).
    static void SeedUnseeded(int32_t seed);
    // Back to clock seeds.
    static void ResetUnseeded();

protected:
    // One raw step of the generator.
    uint64_t InternalStep();
    // A double in [0, 1) from one raw step, not counted by subclasses.
    double InternalSample();

private:
    uint64_t state_;
};

}  // namespace platform
