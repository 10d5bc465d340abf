#include "random/run_streams.h"

#include <gtest/gtest.h>

#include "random/cyclic/cyclic_randomizer.h"

namespace Quendar::RandomGenerators {
namespace {

TEST(RunStreams, SeedVectors) {
    const auto one = DeriveRunStreams(1);
    EXPECT_EQ(one[static_cast<int>(RandomType::DrawingCard)].state, 67905056u);
    EXPECT_EQ(one[static_cast<int>(RandomType::ItemDropPositionInPool)].state, 2647165156u);
    EXPECT_EQ(one[static_cast<int>(RandomType::ChangeItemsInPoolScale)].state, 307345774u);
    EXPECT_EQ(one[static_cast<int>(RandomType::CompleteRunReward)].state, 87740310u);  // worked out by hand

    for (const auto& stream : DeriveRunStreams(0)) EXPECT_EQ(stream.state, 253983u);

    EXPECT_EQ(ToString(RandomType::EventContent), "EventContent");
}

TEST(RunStreams, ACopiedStreamDrawsOnWhereItStopped) {
    auto streams = DeriveRunStreams(1);
    auto& monster = streams[static_cast<int>(RandomType::Monster)];
    monster.NextFloat();
    monster.NextInt(7);
    const uint32_t saved = monster.state;  // what a saved run writes
    platform::RandomStream resumed(saved);
    for (int k = 0; k < 10; ++k) ASSERT_EQ(resumed.NextDouble(), monster.NextDouble());
}

TEST(CyclicRandomizer, GoldenAmountsAndTwoStepsPerCall) {
    struct Case {
        uint32_t state, afterTwo;
        int32_t expected;
    };
    // Rate 2.5 per cycle, one cycle: base 2, spread 2; worked out by hand.
    const Case cases[] = {{67905056u, 2409181578u, 3},
                          {2647165156u, 322289428u, 0},
                          {307345774u, 2980311829u, 3},
                          {2398959600u, 3095305183u, 1}};
    for (const auto& c : cases) {
        platform::RandomStream s(c.state);
        EXPECT_EQ(Cyclic::CyclicRandomizer::GetAmount(1, s, Cyclic::Rate(2.5f, 0)), c.expected);
        EXPECT_EQ(s.state, c.afterTwo);
        platform::RandomStream zero(c.state);
        EXPECT_EQ(Cyclic::CyclicRandomizer::GetAmount(0, zero, Cyclic::Rate(5, 0)), 0);
        EXPECT_EQ(zero.state, c.afterTwo);
    }
    platform::RandomStream s(12345);
    for (int k = 0; k < 500; ++k) {
        const int32_t whole =
            Cyclic::CyclicRandomizer::GetAmount(2, s, Cyclic::Rate(3, 0));  // x = 6: never rounds up
        ASSERT_GE(whole, 0);
        ASSERT_LE(whole, 12);
        const int32_t spread = Cyclic::CyclicRandomizer::GetAmount(1, s, Cyclic::Rate(2.5f, 0));
        ASSERT_GE(spread, 0);
        ASSERT_LE(spread, 5);
    }
}

// The state whose next step is `s`: xorshift undone term by term.
uint32_t Unstep(uint32_t s) {
    s ^= s << 5;
    s ^= s << 10;
    s ^= s << 20;  // undoes s ^= s << 5
    s ^= s >> 17;  // undoes s ^= s >> 17
    s ^= s << 13;
    s ^= s << 26;  // undoes s ^= s << 13
    return s;
}

// A stream whose second draw (the jitter's) is exactly `b`, a multiple of 2^-23 in [0, 1).
platform::RandomStream WithSecondDraw(float b) {
    const auto fraction = static_cast<uint32_t>(b * 8388608.0f);
    return platform::RandomStream(Unstep(fraction << 9));
}

TEST(CyclicRandomizer, SpreadFromDeltaAndTiesToEven) {
    struct Case {
        float value, delta;
        int32_t cycles;
        float b;
        int32_t expected;
    };
    // Every x here is whole, so the first draw never rounds up and only the jitter moves the result.
    const Case cases[] = {
        {1, 1, 1, 0.75f, 0},    // x 0, delta above base: spread 1, jitter +0.5 -> 0
        {1, 1, 1, 0.25f, 0},    // jitter -0.5 -> 0
        {2, 2, 1, 0.875f, 2},   // spread 2, jitter +1.5 -> 2
        {2, 2, 1, 0.125f, -2},  // jitter -1.5 -> -2
        {3, 1, 2, 0.75f, 7},    // x 5, delta below base: spread 5, jitter 2.5 -> 2
        {3, 1, 2, 0.5f, 5},     // jitter 0
        {1, 3, 1, 0.5f, -2},    // delta above value x cycles: a negative base comes back as it is
    };
    for (const auto& c : cases) {
        platform::RandomStream s = WithSecondDraw(c.b);
        const uint32_t start = s.state;
        platform::RandomStream probe(start);
        probe.NextFloat();
        ASSERT_EQ(probe.NextFloat(), c.b);
        EXPECT_EQ(Cyclic::CyclicRandomizer::GetAmount(c.cycles, s, Cyclic::Rate(c.value, c.delta)),
                  c.expected)
            << c.value << "~" << c.delta << " x" << c.cycles << " b " << c.b;
        EXPECT_EQ(s.state, platform::RandomStream::Step(platform::RandomStream::Step(start)));
    }
}

TEST(CyclicRandomizer, RateEquality) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Cyclic::Rate(nan, 0), Cyclic::Rate(nan, 0));
    EXPECT_EQ(Cyclic::Rate(0.0f, 1), Cyclic::Rate(-0.0f, 1));
    EXPECT_EQ(Cyclic::Rate(0.0f, 1).Hash(), Cyclic::Rate(-0.0f, 1).Hash());
    EXPECT_FALSE(Cyclic::Rate(1, 2) == Cyclic::Rate(2, 1));
}

}  // namespace
}  // namespace Quendar::RandomGenerators
