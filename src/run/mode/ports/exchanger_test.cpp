#include "run/mode/ports/exchanger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Game {
namespace {

// An offer that keeps every default but the two counts it is given.
class CountedOffer final : public IExchanger<int32_t> {
public:
    CountedOffer(int32_t max, int32_t current, bool keepDefaults)
        : max_(max), current_(current), defaults_(keepDefaults) {}
    int32_t MaxExchangeTimes() const override { return defaults_ ? IExchanger::MaxExchangeTimes() : max_; }
    int32_t CurrentExchangeTimes() const override { return current_; }
    const std::vector<Goods<int32_t>>& goods() const override { return goods_; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t, platform::CancellationToken) override {
        co_return Quendar::Core::Result<>::Ok();
    }

private:
    int32_t max_;
    int32_t current_;
    bool defaults_;
    std::vector<Goods<int32_t>> goods_;
};

TEST(Exchanger, CanExchangeWhileUnderItsLimit) {
    struct Case {
        int32_t max;
        int32_t current;
        bool defaults;
        bool expected;
    };
    const Case cases[] = {
        {0, 99, true, true},                         // the default limit is none, whatever the count says
        {0, -1, true, true},  {3, 3, false, false},  // used up: the store shows 0 charges left
        {3, 2, false, true},  {0, 0, false, false},  // a limit of 0 never allows one
        {-1, 7, false, true},
    };
    for (const auto& c : cases) {
        const CountedOffer offer(c.max, c.current, c.defaults);
        EXPECT_EQ(offer.CanExchange(), c.expected) << c.max << " " << c.current;
    }
    CountedOffer offer(3, 3, false);
    EXPECT_EQ(offer.MaxExchangeTimes() - offer.CurrentExchangeTimes(), 0);
    offer.Initialize();  // the defaults do nothing
    offer.Restock();
    offer.SetDiscount(0.5f);
    EXPECT_TRUE(offer.goods().empty());
}

TEST(Exchanger, UpgradeOffersCompareByItemConfigurationAndRate) {
    auto item = std::make_shared<ItemEntity>();
    const UpgradableItem a{item, 40};
    EXPECT_EQ(a, (UpgradableItem{item, 40}));
    EXPECT_EQ(std::hash<UpgradableItem>{}(a), std::hash<UpgradableItem>{}(UpgradableItem{item, 40}));
    EXPECT_NE(a, (UpgradableItem{item, 60}));
    EXPECT_NE(a, (UpgradableItem{std::make_shared<ItemEntity>(), 40}));  // another entity
    EXPECT_EQ(a.ResourceConfigId(), item->configId);
}

}  // namespace
}  // namespace Game
