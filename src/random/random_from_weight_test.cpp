/*
 * Checks which position the weighted picks choose, how far they move their random source and how
 * they fail. Fixed stream states with known successors cover the stream overloads, while a
 * scripted source replaces the shared one where the exact drawn value matters. The seeded random
 * object is used where the outcome holds for any draw. The last test also covers the uniform
 * element picks.
 */
#include "random/random_from_weight.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/random/testing/scripted_random_source.h"
#include "random/random_utilities.h"

namespace Quendar::RandomGenerators {
namespace {

using platform::RandomStream;
using platform::testing::ScopedScriptedRandom;
using Ext = RandomFromWeightExtensions<int32_t>;

const std::vector<float> kWeights{1, 2, 3, 4};
const Ext::Converter kIdentity = [](int32_t i) { return i; };

// Pre-draw states and the picks over [1, 2, 3, 4] worked out by hand from the xorshift
// definition; the second number is the state after one step, the third after two.
struct Golden {
    uint32_t state, afterOne, afterTwo;
    int32_t pick;
};
// The running sums are 1, 3, 6 and 10, so a draw below 0.1 of the total picks position 0, below
// 0.3 position 1, below 0.6 position 2 and the rest position 3.
const Golden kGolden[] = {
    {67905056u, 2579803844u, 2409181578u, 0},
    {2647165156u, 375234382u, 322289428u, 3},
    {307345774u, 2331054544u, 2980311829u, 0},
    {2398959600u, 677862865u, 3095305183u, 2},
};

TEST(RandomFromWeight, StreamOverloadsMoveTheStreamByTheirStepCount) {
    std::vector<WeightElement<int32_t>> entries;
    // Data is ten times the position, which tells the two apart for every pick but 0.
    for (int32_t i = 0; i < 4; ++i) entries.emplace_back(i * 10, kWeights[static_cast<size_t>(i)]);
    // The getter overloads refuse a vector of float, so the weights are wrapped in a type of their
    // own.
    struct Rated {
        float w;
    };
    std::vector<Rated> rated{{1}, {2}, {3}, {4}};
    const auto none = [](int32_t) { return false; };

    for (const auto& g : kGolden) {
        RandomStream s(g.state);
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(kWeights, s, none, kIdentity), g.pick);  // row 3
        EXPECT_EQ(s.state, g.afterOne);

        s = RandomStream(g.state);
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(kWeights, s, kIdentity), g.pick);  // row 9
        EXPECT_EQ(s.state, g.afterTwo);

        s = RandomStream(g.state);
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(std::span<const WeightElement<int32_t>>(entries), s),
                  g.pick * 10);
        EXPECT_EQ(s.state, g.afterTwo);  // row 6, double precision

        s = RandomStream(g.state);
        EXPECT_EQ(RandomFromWeight<int32_t>::GetRandomIndexFromListRate(
                      std::span<const WeightElement<int32_t>>(entries), s),
                  g.pick * 10);
        EXPECT_EQ(s.state, g.afterOne);  // the same row in single precision

        s = RandomStream(g.state);
        int getterCalls = 0;
        const Ext::RateGetter<Rated> getter = [&](const Rated& r) {
            ++getterCalls;
            return r.w;
        };
        // Weights are position plus one, so the result is g.pick + 1 only when the function is
        // handed the element and not the position.
        const Ext::ElementFunc<Rated> asInt = [](const Rated& r) { return static_cast<int32_t>(r.w); };
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(rated, s, getter, asInt), g.pick + 1);  // row 13
        EXPECT_EQ(s.state, g.afterOne);
        // The total reads all 4 weights and the walk reads up to the pick: 5 calls for pick 0, 8
        // for pick 3.
        EXPECT_EQ(getterCalls, 4 + g.pick + 1);
    }
}

TEST(RandomFromWeight, WalkBoundaries) {
    struct Case {
        std::vector<float> weights;
        float value;
        int32_t expected;
    };
    // The walk goes on while the value is not negative. Weights {1, 1} with value 1 reach 0 at
    // position 0 and move on to 1, while {1, 0} with 0.999 turns negative at once. A value equal
    // to the sum ends on the last position even if its weight is 0, as {0, 0, 0} shows.
    const Case cases[] = {
        {{1, 1}, 1.0f, 1},  {{1, 0}, 0.999f, 0}, {{1, 0}, 1.0f, 1}, {{0, 0, 0}, 0.0f, 2},
        {{2, 5}, 1.99f, 0}, {{2, 5}, 2.0f, 1},   {{2, 5}, 7.0f, 1}, {{}, 0.0f, -1},
    };
    for (const auto& c : cases) {
        // The scripted number is the drawn value itself, in weight units, not a fraction of the
        // total.
        ScopedScriptedRandom random({c.value});
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(c.weights, kIdentity), c.expected) << c.value;
        EXPECT_EQ(random->counters->floatDraws, 1);  // every call draws once, even for an empty list
        EXPECT_EQ(random->counters->lastFloatMax, std::accumulate(c.weights.begin(), c.weights.end(), 0.0f));
    }
    ScopedScriptedRandom random({0.0f});
    EXPECT_EQ(Ext::GetRandomIndexFromListRate(std::vector<float>{}),
              -1);  // no converter: the position itself
}

TEST(RandomFromWeight, ExclusionAndMultipliers) {
    {
        ScopedScriptedRandom random({0.0f, 0.0f, 0.999f, 1.0f});
        const std::vector<float> w{2, 5};
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(
                      w, [](int32_t i) { return i == 0; }, kIdentity),
                  1);
        // With everything excluded nothing is subtracted, so the value stays 0 and the walk runs
        // to the end.
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(
                      w, [](int32_t) { return true; }, kIdentity),
                  1);  // the last
        // Only position 0 counts, so the total is 1: 0.999 turns negative there, while exactly 1
        // leaves 0 and carries the walk on to the excluded position.
        const std::vector<float> ones{1, 1};
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(
                      ones, [](int32_t i) { return i == 1; }, kIdentity),
                  0);
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(
                      ones, [](int32_t i) { return i == 1; }, kIdentity),
                  1);
        EXPECT_EQ(random->counters->lastFloatMax, 1.0f);  // the excluded weight is not in the total
    }
    {
        using Chars = RandomFromWeightExtensions<char>;
        const std::vector<WeightElement<char>> entries{{'a', 1}, {'b', 1}};
        const std::vector<WeightElement<char>> triple{{'b', 3}};
        // Of two matching multipliers the last replaces the first: b weighs 1 * 0, which makes the
        // total 1 rather than 4.
        const std::vector<WeightElement<char>> lastCounts{{'b', 3}, {'b', 0}};
        const std::vector<WeightElement<char>> stranger{{'z', 9}};
        ScopedScriptedRandom random({1.0f, 1.0f, 0.5f});
        EXPECT_EQ(Chars::GetRandomIndexFromListRate(entries, triple), 'b');
        EXPECT_EQ(random->counters->lastFloatMax, 4.0f);
        EXPECT_EQ(Chars::GetRandomIndexFromListRate(entries, lastCounts), 'b');  // value 1 is past a's weight
        EXPECT_EQ(random->counters->lastFloatMax, 1.0f);
        EXPECT_EQ(Chars::GetRandomIndexFromListRate(entries, stranger), 'a');
        EXPECT_EQ(random->counters->lastFloatMax, 2.0f);
    }
    {
        ScopedScriptedRandom random({1.99f});
        EXPECT_EQ(
            Ext::GetRandomIndexFromListRate(std::vector<float>{1, 1}, std::vector<float>{2, 0}, kIdentity),
            0);
        EXPECT_EQ(random->counters->lastFloatMax, 2.0f);
        // The second weight has no multiplier, which fails while the total is summed, before any
        // draw.
        EXPECT_THROW(
            Ext::GetRandomIndexFromListRate(std::vector<float>{1, 1}, std::vector<float>{2}, kIdentity),
            platform::Exception);
    }
}

TEST(RandomFromWeight, FailuresAfterTheDraw) {
    ScopedScriptedRandom random;
    // Entries over an empty list read position -1.
    try {
        Ext::GetRandomIndexFromListRate(std::span<const WeightElement<int32_t>>());
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::IndexOutOfRange);
    }
    // No converter and a result type that cannot hold a position.
    RandomStream s(67905056u);
    try {
        RandomFromWeightExtensions<char>::GetRandomIndexFromListRate(kWeights, s, {});
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidCast);
    }
    EXPECT_EQ(s.state, 2409181578u);  // the stream had already moved
    enum class Slot : int32_t { A, B, C, D };
    RandomStream t(2647165156u);
    // An enumeration over int32_t takes the position directly: this state picks 3, which is D.
    EXPECT_EQ(RandomFromWeightExtensions<Slot>::GetRandomIndexFromListRate(kWeights, t, {}), Slot::D);

    // An exclusion predicate that throws gives its flags back and propagates.
    EXPECT_THROW(Ext::GetRandomIndexFromListRate(
                     kWeights, [](int32_t) -> bool { throw platform::Exception("boom"); }, kIdentity),
                 platform::Exception);
}

TEST(RandomFromWeight, RandomObjectAndUniformPicks) {
    platform::SystemRandom r(5);
    // A leading weight of 0 is never picked, because a value of 0 or more is still not negative
    // after subtracting it; the results hold for any seed.
    const std::vector<WeightElement<int32_t>> entries{{7, 0}, {8, 1}};
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(std::span<const WeightElement<int32_t>>(entries), r), 8);
        EXPECT_EQ(Ext::GetRandomIndexFromListRate(std::vector<float>{0, 3}, r, kIdentity), 1);
        const double d = SystemRandomExtensions::Next(r, 2, 4);
        EXPECT_GE(d, 2.0);
        EXPECT_LT(d, 4.0);
    }
    EXPECT_EQ(SystemRandomExtensions::Next(r, 0, 0), 0.0);

    // The second list scripts the integer draws: index 2 of three elements.
    ScopedScriptedRandom random({}, {2});
    const std::vector<int> list{10, 20, 30};
    EXPECT_EQ(RandomUtilities::GetRandomElement(list), 30);
    EXPECT_EQ(random->counters->lastIntMax, 3);
    EXPECT_EQ(RandomUtilities::GetRandomElementOrDefault(std::vector<int>{}, -1), -1);
    EXPECT_EQ(random->counters->intDraws, 1);  // the empty list drew nothing
    EXPECT_THROW(RandomUtilities::GetRandomElement(std::vector<int>{}), platform::Exception);
}

}  // namespace
}  // namespace Quendar::RandomGenerators
