/*
 * Checks that an offer rounds its price, copies itself and survives a save. The price cases pin
 * the rounding up that follows a single-precision product. The copy cases read the replaced field
 * and some that must stay as they were. The save case writes through the persisted JSON settings
 * and reads two forms back.
 */
#include "config/tables/meta/goods.h"

#include <gtest/gtest.h>

#include "platform/json/json.h"

namespace Game {
namespace {

TEST(Goods, FinalCostInSinglePrecision) {
    struct Case {
        int32_t amount;
        float discount;
        // 0.7f lies just under 0.7, so the kept share of 100 lands just over 30 and rounds up to
        // 31; 99 at 0.5 is 49.5 and becomes 50.
        int32_t expected;
    } cases[] = {{100, 0.7f, 31}, {10, 0.1f, 9}, {100, 0, 100}, {100, 1, 0}, {99, 0.5f, 50}, {0, 0.3f, 0}};
    for (const auto& c : cases) {
        Goods<int32_t> goods(1, 1, Resource(ResourceType::Currency, Id(1), c.amount), GoodsState::CanBuy,
                             c.discount);
        Resource cost = goods.GetFinalCost();
        EXPECT_EQ(cost.amount, c.expected) << c.amount << " at " << c.discount;
        EXPECT_EQ(cost.id, Id(1));
    }
}

TEST(Goods, CopiesWithOneFieldReplaced) {
    Goods<int32_t> goods(201, 2, Resource(ResourceType::GameCurrency, Id(0), 50), GoodsState::CanBuy, 0.25f);
    EXPECT_EQ(goods.WithQuantity(0).quantity, 0);
    EXPECT_EQ(goods.WithState(GoodsState::OutOfStock).goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(goods.WithDiscount(1).discount, 1);
    EXPECT_EQ(goods.WithDiscount(1).item, 201);
    EXPECT_EQ(goods.WithQuantity(5).cost.amount, 50);
}

// A saved offer keeps its price: the cost is written as its cell and reads back, and the object
// form older saves hold reads as well.
TEST(Goods, CostSurvivesASave) {
    auto settings = platform::json::JsonSettings::Persisted();
    Goods<int32_t> goods(201, 2, Resource(ResourceType::ItemWithConfigId, Id(1001, 2), 75),
                         GoodsState::CannotAfford, 0.5f);
    std::string json = platform::json::ToJson(goods, settings);
    EXPECT_EQ(
        json,
        R"({"item":201,"quantity":2,"cost":"1002~1001~2~75","goodsState":"CannotAfford","discount":0.5})");
    Goods<int32_t> back;
    ASSERT_TRUE(platform::json::FromJson(json, back, settings));
    EXPECT_EQ(back, goods);

    // The state arrives here as the number 1 and must come back as CannotAfford, so the enum's
    // numeric values are part of the saved form and cannot be reordered.
    Goods<int32_t> fromObject;
    platform::json::ReadReport report;
    ASSERT_TRUE(platform::json::FromJson(
        R"({"item":201,"quantity":2,"cost":{"type":1002,"id":"1001~2","amount":75},"goodsState":1,"discount":0.5})",
        fromObject, settings, &report));
    EXPECT_EQ(report.memberErrors, 0);
    EXPECT_EQ(fromObject, goods);
}

}  // namespace
}  // namespace Game
