#include "platform/json/document_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/ordered_map_json.h"

namespace platform::json {
namespace {

std::vector<std::string> Order(const Json& object) {
    std::vector<std::string> keys;
    ForEachMember(object, [&](const std::string& k, const Json&) { keys.push_back(k); });
    return keys;
}

TEST(DocumentOrderTest, KeepsTheWrittenOrderOfUnsortedObjects) {
    DocumentOrder order;
    const Json root = ParseKeepingOrder(
        R"({"b":{"z":1,"a":2,"m":[{"y":0,"x":1}]},"a":{"a":1,"b":2},"b2":[1,2]})", false, order);
    {
        DocumentOrderScope scope(&order);
        EXPECT_EQ(Order(root), (std::vector<std::string>{"b", "a", "b2"}));
        EXPECT_EQ(Order(root["b"]), (std::vector<std::string>{"z", "a", "m"}));
        EXPECT_EQ(Order(root["b"]["m"][0]), (std::vector<std::string>{"y", "x"}));
        EXPECT_TRUE(order.KeysOf(root["a"]).empty());  // already sorted: nothing kept
    }
    // Outside the scope the value's own (sorted) order shows.
    EXPECT_EQ(Order(root["b"]), (std::vector<std::string>{"a", "m", "z"}));
    EXPECT_EQ(root, Json::parse(R"({"b":{"z":1,"a":2,"m":[{"y":0,"x":1}]},"a":{"a":1,"b":2},"b2":[1,2]})"));
    EXPECT_THROW(ParseKeepingOrder("{\"a\":", false, order), Exception);
}

TEST(DocumentOrderTest, OrderedMapsReadBackInTheirOrder) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    const std::string text = ToJson(map, JsonSettings::Persisted());
    EXPECT_EQ(text, R"({"z":1,"a":2,"m":3})");
    OrderedMap<std::string, int> back;
    ASSERT_TRUE(FromJsonKeepingOrder(text, back, JsonSettings::Persisted()));
    EXPECT_EQ(back, map);
    // A bad entry is dropped on its own.
    ReadReport report;
    ASSERT_TRUE(FromJsonKeepingOrder(R"({"z":1,"a":"x","m":3})", back, JsonSettings::Persisted(), &report));
    EXPECT_EQ(report.memberErrors, 1);
    EXPECT_EQ(back, (OrderedMap<std::string, int>{{"z", 1}, {"m", 3}}));
}

}  // namespace
}  // namespace platform::json
