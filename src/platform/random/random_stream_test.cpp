/*
 * Holds RandomStream to exact bits, and SharedRandom and SystemRandom to their bounds and to
 * repeating from a seed. The tests that seed process-wide state put the default seeding back as
 * their last step, so a test that runs later does not inherit a fixed sequence.
 */
#include "platform/random/random_stream.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/shared_random.h"
#include "platform/random/system_random.h"

namespace platform {
namespace {

// Values worked out by hand from the xorshift definition (13, 17, 5) and the draw layouts.
TEST(RandomStream, StepAndDrawsAreBitExact) {
    // By hand: 1 ^ (1 << 13) is 8193, the right shift by 17 changes nothing, and 8193 ^ (8193 <<
    // 5) is 270369. Zero steps to itself, so a stream at state 0 would stay there.
    EXPECT_EQ(RandomStream::Step(1), 270369u);
    EXPECT_EQ(RandomStream::Step(0), 0u);

    RandomStream s(12345);
    // 12345 >> 9 is 24, and 24 / 2^23 is this value.
    EXPECT_EQ(s.NextFloat(), 2.86102294921875e-06f);  // from the state before the step
    EXPECT_EQ(s.NextFloat(), 0.7769386768341064f);
    EXPECT_EQ(s.NextFloat(), 0.3951725959777832f);
    EXPECT_EQ(s.state, 2816511904u);

    RandomStream d(12345);
    EXPECT_EQ(d.NextDouble(), 3.5966143330234956e-06);
    EXPECT_EQ(d.state, 1697253807u);  // two steps

    RandomStream i(12345);
    int got[5];
    for (int& g : got) g = i.NextInt(10);
    // These come from the same states as the floats above: 0.7769 * 10 gives 7 and 0.3951 * 10
    // gives 3.
    EXPECT_EQ(std::vector<int>(got, got + 5), (std::vector<int>{0, 7, 3, 6, 4}));
    EXPECT_EQ(i.state, 718842323u);

    RandomStream r(12345);
    EXPECT_EQ(r.NextInt(-5, 5), -5);  // -5 + 0
    EXPECT_EQ(r.NextInt(-5, 5), 2);   // -5 + 7
}

TEST(RandomStream, CopyContinuesOnItsOwn) {
    RandomStream a(99);
    a.NextFloat();
    RandomStream b = a;
    const float fromA = a.NextFloat();
    EXPECT_EQ(b.NextFloat(), fromA);
    EXPECT_EQ(a, b);
    b.NextFloat();
    EXPECT_NE(a, b);
}

TEST(RandomStream, FloatRangeDraw) {
    RandomStream s(12345);
    RandomStream t(12345);
    EXPECT_EQ(s.NextFloat(2.0f, 6.0f), t.NextFloat() * 4.0f + 2.0f);
}

TEST(SharedRandom, SeededRangesKeepTheirBounds) {
    SharedRandom::InitState(7);
    std::set<int32_t> ints;
    for (int k = 0; k < 2000; ++k) {
        const int32_t v = SharedRandom::Range(0, 3);
        ints.insert(v);
        const float f = SharedRandom::Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // 2000 draws are enough to bring up all three values; 3 is the excluded bound.
    EXPECT_EQ(ints, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(SharedRandom::Range(5, 5), 5);

    SharedRandom::InitState(7);
    const float first = SharedRandom::Value();
    SharedRandom::InitState(7);
    EXPECT_EQ(SharedRandom::Value(), first);
    SharedRandom::ResetForTesting();
}

TEST(SystemRandom, SeededDrawsRepeatAndStayInRange) {
    SystemRandom a(42), b(42);
    for (int k = 0; k < 1000; ++k) {
        const double d = a.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // Both generators must make the same calls in the same order to stay in step.
        ASSERT_EQ(b.NextDouble(), d);
        const int32_t n = a.Next(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        ASSERT_EQ(b.Next(3, 7), n);
    }
    EXPECT_EQ(a.Next(4, 4), 4);
    // This span is 2^32 - 1, too wide for 31 bits, so the draw takes the raw-step branch instead
    // of Sample.
    const int32_t big = a.Next(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(SystemRandom, UnseededGeneratorsFollowTheProcessSequenceOnceSet) {
    const auto draws = [] {
        std::vector<int32_t> out;
        // Each temporary takes one seed from the sequence and gives only its first draw.
        for (int k = 0; k < 3; ++k) out.push_back(SystemRandom().Next());
        return out;
    };
    SystemRandom::SeedUnseeded(9);
    const auto first = draws();
    SystemRandom::SeedUnseeded(9);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(first[0], first[1]);  // each generator takes the next seed, not the same one
    SystemRandom::SeedUnseeded(10);
    EXPECT_NE(draws(), first);
    SystemRandom::ResetUnseeded();
}

}  // namespace
}  // namespace platform
