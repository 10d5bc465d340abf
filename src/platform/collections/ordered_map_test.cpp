/*
 * Checks that OrderedMap keeps insertion order through refused inserts, reassignment and erasure,
 * and that ReactiveProperty calls its subscribers in the expected sequence before and after
 * Dispose.
 */
#include "platform/collections/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reactive_property.h"

namespace platform {
namespace {

TEST(OrderedMapTest, EnumeratesInInsertionOrder) {
    OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.insert("z", 1));
    EXPECT_TRUE(map.insert("a", 2));
    EXPECT_FALSE(map.insert("z", 3));
    map.insert_or_assign("z", 4);  // keeps its place
    map["m"] = 5;
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(map.at("z"), 4);
    EXPECT_TRUE(map.erase("a"));
    EXPECT_FALSE(map.erase("a"));
    EXPECT_EQ(map.begin()->first, "z");
    EXPECT_EQ(std::next(map.begin())->first, "m");
    EXPECT_THROW(map.at("q"), Exception);
}

TEST(ReactivePropertyTest, SendsCurrentThenChangesAndCompletesOnDispose) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    int completed = 0;
    auto sub = p.Subscribe([&](const int& v) { seen.push_back(v); }, [&] { ++completed; });
    p.SetValue(1);  // unchanged: nothing
    p.SetValue(2);
    {
        auto other = p.Subscribe([&](const int& v) { seen.push_back(100 + v); });
    }  // disposed at once
    p.SetValue(3);
    // 1 comes from subscribing and 2 from the first change; the inner subscription adds 100 + 2 on
    // joining and is gone before 3 is set.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102, 3}));
    p.Dispose();
    EXPECT_EQ(completed, 1);
    p.SetValue(4);
    // After Dispose the 4 is stored but no longer delivered.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(p.Value(), 4);
    int late = 0;
    // A subscription made after Dispose gets no value, just its completion call.
    auto after = p.Subscribe([&](const int&) { ++late; }, [&] { ++completed; });
    EXPECT_EQ(late, 0);
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace platform
