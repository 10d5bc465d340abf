/*
 * Pins the results of the collection, dictionary, list and array helpers, and for the random ones
 * also the draws they use. A seeded RandomStream shows by its final state how many steps were
 * taken, while ScriptedRandom feeds chosen samples and counts them. One draw too many or too few
 * therefore fails a test even where the result is right. A sample is a fraction of the range: 0.5
 * over five slots gives 2.5, so slot 2.
 */
#include "core/utilities/collection_utility.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>

#include "core/utilities/array_utility.h"
#include "core/utilities/dictionary_utility.h"
#include "core/utilities/list_extensions.h"

namespace Quendar::Core {
namespace {

using platform::RandomStream;

// A random object that returns scripted samples and records every bounded draw.
class ScriptedRandom : public platform::SystemRandom {
public:
    explicit ScriptedRandom(std::deque<double> samples = {})
        : SystemRandom(0), samples_(std::move(samples)) {}
    double Sample() override {
        ++samples;
        // An exhausted script goes on with 0.0, so later draws give the lowest value of their
        // range, and a shuffle leaves each element in its slot.
        if (samples_.empty()) return 0.0;
        const double v = samples_.front();
        samples_.pop_front();
        return v;
    }
    int32_t Next(int32_t min, int32_t max) override {
        // Catches the two-argument draws that MutShuffle makes through DrawBetween. Takes that go
        // through DrawBelow are checked by `samples` instead.
        ranges.emplace_back(min, max);
        return SystemRandom::Next(min, max);
    }
    int samples = 0;
    std::vector<std::pair<int32_t, int32_t>> ranges;

private:
    std::deque<double> samples_;
};

TEST(CollectionUtility, StreamShuffleIsGoldenAndDrawsOncePerElement) {
    // Worked out by hand from seed 12345: draws j = 0, 4, 3, 4, 4.
    std::vector<int> list{0, 1, 2, 3, 4};
    RandomStream s(12345);
    // Slots 1 and 4 swap to give 0 4 2 3 1, then 2 and 3 to give 0 4 3 2 1, then 3 and 4 to give 0
    // 4 3 1 2. The first and last draws hit their own slots and change nothing.
    CollectionUtility::MutShuffle(list, s);
    EXPECT_EQ(list, (std::vector<int>{0, 4, 3, 1, 2}));
    EXPECT_EQ(s.state, 718842323u);  // five steps

    // A list of three draws in [0, 3), [1, 3) and [2, 3), in that order.
    ScriptedRandom r;
    std::vector<int> three{1, 2, 3};
    CollectionUtility::MutShuffle(three, r);
    EXPECT_EQ(r.ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 3}, {2, 3}}));

    // Owning elements survive a draw of their own slot (every draw is i with samples of 0).
    ScriptedRandom keep;
    std::vector<std::unique_ptr<int>> owned;
    for (int v = 0; v < 3; ++v) owned.push_back(std::make_unique<int>(v));
    CollectionUtility::MutShuffle(owned, keep);
    for (int v = 0; v < 3; ++v) {
        ASSERT_NE(owned[v], nullptr);
        EXPECT_EQ(*owned[v], v);
    }
}

TEST(CollectionUtility, ListTakeDrawCounts) {
    struct Case {
        std::vector<int> list;
        int32_t amount;
        std::vector<int> expected;
        uint32_t stateAfter;  // 12345 stepped once per draw
    };
    // s0 is the untouched seed; s3 and s5 are the states after three and five steps, one for each
    // element of the shuffled list.
    const uint32_t s0 = 12345, s3 = 2816511904u, s5 = 718842323u;
    const Case cases[] = {
        {{7}, 1, {7}, s0},                    // one element, one asked: no draw
        {{}, 3, {}, s0},                      // empty: no draw
        {{10, 20, 30}, 5, {10, 30, 20}, s3},  // more than the count: all, shuffled
        {{10, 20, 30}, 0, {}, s3},            // none asked, still shuffled
        {{0, 1, 2, 3, 4}, 2, {0, 4}, s5},     // the first two of the shuffled list
        {{0, 1, 2, 3, 4}, 5, {0, 4, 3, 1, 2}, s5},
    };
    for (const auto& c : cases) {
        // Works on a copy, because the take reorders the list it is given.
        auto list = c.list;
        RandomStream s(12345);
        EXPECT_EQ(CollectionUtility::TakeRandom(list, s, c.amount), c.expected);
        EXPECT_EQ(s.state, c.stateAfter);
    }
    std::vector<int> list{10, 20, 30};
    RandomStream s(12345);
    CollectionUtility::TakeRandom(list, s, 0);
    EXPECT_EQ(list, (std::vector<int>{10, 30, 20}));  // the caller's list is reordered
}

TEST(CollectionUtility, ArrayAndSpanTakes) {
    std::vector<int> array{1, 2, 3, 4, 5};
    {
        // 0.0 -> slot 0, 0.1 -> slot 0 again (drawn again), 0.5 -> slot 2.
        ScriptedRandom r({0.0, 0.1, 0.5});
        EXPECT_EQ(CollectionUtility::TakeRandom(std::span<int>(array), r, 2), (std::vector<int>{1, 3}));
        EXPECT_EQ(r.samples, 3);
        EXPECT_EQ(array, (std::vector<int>{1, 2, 3, 4, 5}));  // untouched
    }
    {
        ScriptedRandom r;
        // 7 is above the length of 5, so the whole array is shuffled and returned. With samples of
        // 0.0 the order stays 1 to 5.
        auto all = CollectionUtility::TakeRandom(std::span<int>(array), r, 7);
        EXPECT_EQ(r.ranges.size(), 5u);  // shuffled in place, one draw per element
        EXPECT_EQ(all, array);
    }
    {
        ScriptedRandom r;
        std::vector<int> one{9};
        EXPECT_EQ(CollectionUtility::TakeRandom(std::span<int>(one), r, 1), (std::vector<int>{9}));
        EXPECT_EQ(r.samples, 0);
    }
    const std::vector<int> six{1, 2, 3, 4, 5, 6};
    {
        // 2 x 3 >= 6: the take runs on a copy (its pick loop, since 3 < 6).
        ScriptedRandom r({0.0, 0.5, 0.9});
        // Times 6, the samples give slots 0, 3 and 5, which hold 1, 4 and 6.
        EXPECT_EQ(CollectionUtility::TakeRandom(std::span<const int>(six), r, 3),
                  (std::vector<int>{1, 4, 6}));
        EXPECT_EQ(r.samples, 3);
    }
    {
        ScriptedRandom r({0.9, 0.95, 0.0});  // 0.9 and 0.95 both give slot 5: one redraw
        // 2 x 2 is below 6, so the pick loop runs on the span itself, without a copy.
        EXPECT_EQ(CollectionUtility::TakeRandom(std::span<const int>(six), r, 2), (std::vector<int>{6, 1}));
        EXPECT_EQ(r.samples, 3);
    }
}

TEST(CollectionUtility, TakingMoreDistinctValuesThanHeldStops) {
    // Two different values among five slots, three asked: both values come back, no hang.
    std::vector<int> array{1, 1, 1, 2, 2};
    ScriptedRandom r({0.0, 0.1, 0.3, 0.7});
    // The loop aims for min(3, 2) = 2 values. Times 5, the samples give slots 0, 0, 1 and 3: the
    // two repeats of value 1 are dropped, then slot 3 brings 2 and the loop ends.
    EXPECT_EQ(CollectionUtility::TakeRandom(std::span<int>(array), r, 3), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.samples, 4);  // the same draws the full loop would make up to the last value

    std::vector<int> many(20, 4);
    many[19] = 8;
    platform::SystemRandom real(3);
    auto got = CollectionUtility::TakeRandom(std::span<const int>(many), real, 5);
    // Sorted because the values come back in the order drawn, which depends on the seed.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{4, 8}));
}

TEST(CollectionUtility, TakeOne) {
    ScriptedRandom r({0.6});
    EXPECT_EQ(CollectionUtility::TakeOne(std::vector<int>{}, r).Message, std::optional<std::string>("Empty"));
    EXPECT_EQ(CollectionUtility::TakeOne(std::vector<int>{5}, r).Unwrap(), 5);
    EXPECT_EQ(r.samples, 0);
    // 0.6 x 2 = 1.2 gives slot 1. The empty and one-element calls drew nothing, so this sample was
    // still waiting.
    EXPECT_EQ(CollectionUtility::TakeOne(std::vector<int>{5, 6}, r).Unwrap(), 6);
    EXPECT_EQ(r.samples, 1);

    std::vector<std::shared_ptr<int>> nulls{nullptr};
    // TakeOne hands the single element to Result without looking at it; Result turns the null into
    // this error.
    EXPECT_EQ(CollectionUtility::TakeOne(nulls, r).Message, std::optional<std::string>("Value is null"));
    EXPECT_EQ(r.samples, 1);
}

TEST(CollectionUtility, SmallOperations) {
    std::vector<int> unique{1};
    // Each value is compared with the list as it grows, so the second 2 is dropped although the
    // list began without one.
    CollectionUtility::AddRangeUnique(unique, {2, 2, 1, 3});
    EXPECT_EQ(unique, (std::vector<int>{1, 2, 3}));

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(CollectionUtility::GetSafe(list, 3, -1), -1);
    EXPECT_EQ(CollectionUtility::GetSafe<int>(nullptr, 0, -1), -1);
    EXPECT_EQ(CollectionUtility::GetSafe(list, 1, -1), 2);

    std::map<std::string, int> counts;
    DictionaryUtility::Increase(counts, std::string("coin"), 5);
    DictionaryUtility::Increase(counts, std::string("coin"), 3);
    EXPECT_EQ(counts["coin"], 8);

    // The last element fills the gap instead of the rest moving down: 1 2 3 without slot 0 becomes
    // 3 2.
    ListExtensions::RemoveUnorderedAt(list, 0);
    EXPECT_EQ(list, (std::vector<int>{3, 2}));
    ListExtensions::RemoveUnorderedAt(list, 1);
    EXPECT_EQ(list, (std::vector<int>{3}));
    EXPECT_THROW(ListExtensions::RemoveUnorderedAt(list, 1), platform::Exception);
}

TEST(ArrayUtility, SearchRemoveAndBounds) {
    const std::vector<int> v{4, 7, 4, 9};
    // Just the first match is removed; the 4 in slot 2 stays.
    EXPECT_EQ(ArrayUtility::FindAndRemove(std::span<const int>(v), 4), (std::vector<int>{7, 4, 9}));
    EXPECT_EQ(ArrayUtility::FindAndRemove(std::span<const int>(v), 5), v);
    EXPECT_EQ(ArrayUtility::RemoveAt(std::span<const int>(v), 3), (std::vector<int>{4, 7, 4}));
    // Index 4 equals the length and is the first one out of range. A try block is used because the
    // exception's kind is checked too.
    try {
        ArrayUtility::RemoveAt(std::span<const int>(v), 4);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::IndexOutOfRange);
    }
    EXPECT_TRUE(ArrayUtility::IsOutOfBound(-1, 0, 3, 3));
    EXPECT_TRUE(ArrayUtility::IsOutOfBound(3, 0, 3, 3));
    EXPECT_FALSE(ArrayUtility::IsOutOfBound(2, 2, 3, 3));
    EXPECT_EQ(ArrayUtility::Increment(5, 3), (std::vector<int32_t>{5, 6, 7}));
    std::vector<int32_t> inc(2, 0);
    // Start 1 and count 3 on two slots: 1 and 2 are written, then the third write throws.
    EXPECT_THROW(ArrayUtility::MutIncrement(inc, 1, 3), platform::Exception);
    EXPECT_EQ(inc, (std::vector<int32_t>{1, 2}));  // slots before the failing one are written
    EXPECT_EQ(ArrayUtility::Fill(3, [](int32_t i) { return i * i; }), (std::vector<int32_t>{0, 1, 4}));
}

TEST(ArrayUtility, MoveElementTowardShiftsTheRow) {
    std::vector<char> grid{'a', 'b', 'c', 'd', 'e', 'F', 'g', 'h', 'i'};
    // Seen as rows of three, F moves from slot 5 to slot 0, a and b shift right, and c, pushed out
    // of the first row, takes the freed slot 5.
    ArrayUtility::MoveElementToward(grid, 0, 5);
    EXPECT_EQ(std::string(grid.begin(), grid.end()), "Fabdecghi");

    std::vector<char> row{'a', 'b', 'C'};
    ArrayUtility::MoveElementToward(row, 0, 2);
    EXPECT_EQ(std::string(row.begin(), row.end()), "Cab");
    std::vector<char> back{'A', 'b', 'c'};
    // The other direction: A goes from slot 0 to slot 2, and b and c shift left.
    ArrayUtility::MoveElementToward(back, 2, 0);
    EXPECT_EQ(std::string(back.begin(), back.end()), "bcA");
    std::vector<char> small{'a', 'b', 'c'};
    EXPECT_THROW(ArrayUtility::MoveElementToward(small, 5, 0), platform::Exception);
}

}  // namespace
}  // namespace Quendar::Core
