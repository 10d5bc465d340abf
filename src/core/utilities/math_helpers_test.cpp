/*
 * Checks the numeric helpers at their edges, mostly as inputs beside expected results: wrapping,
 * rounding, angles, bit operations and grid coordinates. The random tests rest on the draw count
 * that StateRandom keeps, since Clone rebuilds a generator from the seed and that count alone.
 * Original and clone must then make the same calls in the same order, or their sequences drift
 * apart.
 */
#include "core/utilities/math_helpers.h"

#include <gtest/gtest.h>

#include <array>

#include "core/utilities/random_extensions.h"
#include "core/utilities/serialized_object_extensions.h"
#include "core/utilities/state_random.h"
#include "core/utilities/wrapper.h"
#include "platform/random/random_stream.h"

namespace Quendar::Core {
namespace {

TEST(MathHelpers, WrappingAndRounding) {
    struct Wrap {
        int32_t num, wrapTo, offset, expected;
    };
    // A negative number wraps from the top, so -1 in a range of 5 gives 4. With offset 10 the
    // range is 10 to 14, so 9 becomes 14 and 12 stays. A wrapTo of 0 returns the number unchanged,
    // with or without an offset.
    for (const Wrap& c : {Wrap{-1, 5, 0, 4}, Wrap{7, 5, 0, 2}, Wrap{3, 0, 0, 3}, Wrap{12, 5, 10, 12},
                          Wrap{9, 5, 10, 14}, Wrap{-6, 5, 0, 4}, Wrap{5, 5, 0, 0}, Wrap{8, 0, 10, 8}}) {
        EXPECT_EQ(c.offset == 0 ? MathHelpers::WrapAround(c.num, c.wrapTo)
                                : MathHelpers::WrapAround(c.num, c.wrapTo, c.offset),
                  c.expected)
            << c.num << " " << c.wrapTo << " " << c.offset;
    }
    struct Round {
        int32_t number, multiple, expected;
    };
    // Rounding goes up, not to the nearest or away from zero: 7 becomes 10, but -7 becomes -5. A
    // multiple of 0 gives 0.
    for (const Round& c : {Round{7, 5, 10}, Round{10, 5, 10}, Round{-7, 5, -5}, Round{7, 0, 0},
                           Round{0, 4, 0}, Round{1, 1, 1}}) {
        EXPECT_EQ(MathHelpers::RoundToMultiple(c.number, c.multiple), c.expected)
            << c.number << " " << c.multiple;
    }
    EXPECT_EQ(MathHelpers::WrapAround(INT32_MIN, 7), 5);  // no overflow at the edge
}

TEST(MathHelpers, ScaledAtan2Approx) {
    // The result is a fraction of a full turn in the range from 0 up to 1, with y passed first:
    // (1, 1) is 45 of 360 degrees, or 0.125, and (-1, 1) is 315 of 360, or 0.875. The diagonals
    // get a looser tolerance than the axes because the function approximates between them.
    EXPECT_DOUBLE_EQ(MathHelpers::ScaledAtan2Approx(0, -1), 0.5);
    EXPECT_NEAR(MathHelpers::ScaledAtan2Approx(1, 0), 0.25, 1e-12);
    EXPECT_NEAR(MathHelpers::ScaledAtan2Approx(-1, 0), 0.75, 1e-12);
    EXPECT_EQ(MathHelpers::ScaledAtan2Approx(0, 0), 0.0);
    EXPECT_NEAR(MathHelpers::ScaledAtan2Approx(1, 1), 0.125, 1e-4);
    EXPECT_NEAR(MathHelpers::ScaledAtan2Approx(-1, 1), 0.875, 1e-4);
    EXPECT_NEAR(MathHelpers::ToDegree(MathHelpers::ToRadian(90.0)), 90.0, 1e-12);
}

TEST(BitOps, Table) {
    EXPECT_EQ(BitOps::FirstBit(0b0000'0111, false, 5), 3);
    EXPECT_EQ(BitOps::FirstBit(0xFF, false, 8), -1);
    EXPECT_EQ(BitOps::FirstBit(0xFF, false, 9), 8);  // bit 8 of a byte reads as 0
    EXPECT_EQ(BitOps::ValueToBitIndex(1), 0);
    EXPECT_EQ(BitOps::ValueToBitIndex(8192), 13);
    EXPECT_EQ(BitOps::ValueToBitIndex(16384), -1);
    EXPECT_EQ(BitOps::ValueToBitIndex(3), -1);
    EXPECT_EQ(BitOps::ValueToBitIndex(0), -1);
    EXPECT_EQ(BitOps::SetBit(0, 3, true), 8);
    EXPECT_EQ(BitOps::SetBit(0xFF, 0, false), 0xFE);
    EXPECT_EQ(BitOps::SetBit(5, 8, true), 5);
    EXPECT_EQ(BitOps::SetBit(5, 32, true), 5 | 1);  // the bit index wraps at 32
    EXPECT_EQ(BitOps::Count(0b1010, true, 4), 2);
    EXPECT_EQ(BitOps::Count(0b1010, false, 10), 8);
    EXPECT_EQ(BitOps::Count(0xFF, true, 0), 0);
}

TEST(Coordination, To2D) {
    // The point is column then row: 7 in a grid 3 wide is 7 % 3 = 1 and 7 / 3 = 2.
    EXPECT_EQ(Coordination::To2D(7, 3), (Coordination::Point{1, 2}));
    EXPECT_EQ(Coordination::To2D(-1, 3), (Coordination::Point{-1, -1}));
    EXPECT_EQ(Coordination::To2D(5, 0), (Coordination::Point{5, 0}));
    struct V3 {
        float x, y, z;
    };
    const V3 v = Coordination::Offset(V3{1, 2, 3}, 0.5f, -1);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(v.z, 3.0f);
}

TEST(StateRandom, CloneContinuesTheSameSequence) {
    StateRandom r(1234);
    r.Sample();
    r.Next();
    r.Next(0, 10);
    r.Next(5);
    r.NextDouble();
    std::array<uint8_t, 3> bytes{};
    r.NextBytes(bytes);
    r.Next(INT32_MIN, INT32_MAX);
    // Next(0, 10), Next(5) and NextDouble are counted through Sample, NextBytes adds one per byte,
    // and the full int range adds one in its own override, which makes 9.
    EXPECT_EQ(r.SampleStep, 1 + 1 + 1 + 1 + 1 + 3 + 1);

    auto clone = r.Clone();
    EXPECT_EQ(clone->Seed, 1234);
    EXPECT_EQ(clone->SampleStep, r.SampleStep);
    for (int k = 0; k < 20; ++k) {
        ASSERT_EQ(clone->Next(0, 1000), r.Next(0, 1000));
        ASSERT_EQ(clone->Next(), r.Next());
        ASSERT_EQ(clone->NextDouble(), r.NextDouble());
    }
    std::array<uint8_t, 4> a{}, b{};
    r.NextBytes(a);
    clone->NextBytes(b);
    EXPECT_EQ(a, b);
}

TEST(StateRandom, SmallHelpers) {
    StateRandom r(5);
    for (int k = 0; k < 100; ++k) {
        const float f = RandomExtensions::NextFloat(r, 2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        // The upper bound is inclusive because narrowing a double just below 1 to float can round
        // it to 1, which gives 2 * 1 + 2 = 4.
        ASSERT_LE(f, 4.0f);
    }
    // Holders of one wrapper draw from one shared state.
    auto shared = std::make_shared<Wrapper<platform::RandomStream>>(platform::RandomStream(12345));
    auto other = shared;
    shared->value.NextFloat();
    EXPECT_EQ(other->value.state, platform::RandomStream::Step(12345));
    EXPECT_EQ(SerializedObjectExtensions::GetBackingFieldName("Version"), "<Version>k__BackingField");
}

}  // namespace
}  // namespace Quendar::Core
