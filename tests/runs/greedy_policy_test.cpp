// The greedy run policy's own picks: what it counts as used, what it upgrades, what it buys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"

namespace Game::App::Headless {
namespace {

using Quendar::Core::Result;
using ItemPtr = std::shared_ptr<ItemEntity>;

// An item of the shipped table of `rarity`.
ItemPtr ItemOf(Rarity rarity, int64_t guid) {
    // The search stops at the first record of the rarity, so two calls with the same rarity give
    // items that share a config id and differ only by `guid`. Tests that need distinct items must
    // therefore pass distinct guids.
    for (const auto& [id, record] : Config::Loader::ItemConfig()->Records())
        if (record.rarity == rarity)
            return std::make_shared<ItemEntity>(EntityId(guid), id, EntityId::Empty, 1);
    // Null when the table holds no record of that rarity, which is why tests that dereference the
    // result assert on it first.
    return nullptr;
}

// `Base` is the controller interface to stand in for and `T` what it sells. The currency getter is
// left to the derived fakes because `FakeUpgrades` overrides none.
template <class Base, class T>
class FakeStore : public Base {
public:
    std::vector<Goods<T>> offers;
    int32_t currency = 0;
    // -1 means no limit on exchanges: the merchant cases below expect three purchases with it and
    // a single one with 1.
    int32_t maxTimes = -1;
    int32_t times = 0;

    // The order of calls matters: the policy's picks are positions in `offers`, counted from 0.
    void Add(T item, int32_t cost, GoodsState state = GoodsState::CanBuy) {
        offers.emplace_back(std::move(item), 1, Resource::GameCurrency(CurrencyType::Coin, cost), state,
                            0.0f);
    }
    int32_t MaxExchangeTimes() const override { return maxTimes; }
    int32_t CurrentExchangeTimes() const override { return times; }
    const std::vector<Goods<T>>& goods() const override { return offers; }
    // Reports success but leaves `offers`, `currency` and `times` as they were, so the tests can
    // judge only what the policy picks.
    platform::Task<Result<>> ExchangeAsync(int32_t, platform::CancellationToken) override {
        co_return Result<>::Ok();
    }
};

struct FakeItems final : FakeStore<IBuyItemController, ItemPtr> {
    int32_t GetCurrencyAmount() const override { return currency; }
};
struct FakePerks final : FakeStore<IBuyPerkController, int32_t> {
    int32_t GetCurrencyAmount() const override { return currency; }
};
struct FakeUpgrades final : FakeStore<IUpgradeItemController, UpgradableItem> {
    void SelectItemToUpgrade(int32_t) override {}
    const std::map<Rarity, float>& GetSuccessRates() const override { return rates; }
    std::map<Rarity, float> rates;
};

struct FakeMerchant final : StageEvents::IMerchantStorePopupController {
    FakeItems items;
    FakePerks perks;
    IRerollable* Rerollable() override { return nullptr; }
    // The getter is const yet hands out a mutable controller, hence the cast. It is well defined
    // as long as the merchant object itself isn't declared const, as in the test below.
    IBuyItemController* BuyItemController() const override { return const_cast<FakeItems*>(&items); }
    IBuyPerkController* BuyPerkController() const override { return const_cast<FakePerks*>(&perks); }
    IUpgradeItemController* UpgradeItemController() const override { return nullptr; }
    GoodsState GetGoldMemberShipFeatureState() const override { return GoodsState::OutOfStock; }
    platform::Task<Result<>> PurchaseGoldMemberShipAsync(platform::CancellationToken) override {
        co_return Result<>::Ok();
    }
    void StartUpgradeFlow() override {}
};

class GreedyPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `Prepare` returns an error text, empty on success. A fatal failure here keeps the test
        // body from running.
        ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    }
};

// A use is a turn that used the item: twice in one turn is one, the next turn or battle counts again.
TEST_F(GreedyPolicyTest, AnItemCountsOnceForEachTurnThatUsedIt) {
    const ItemPtr sword = ItemOf(Rarity::Common, 11), shield = ItemOf(Rarity::Common, 12);
    ASSERT_TRUE(sword && shield);
    BaseGameplayModeData run;
    ItemUses uses;
    uses.Watch(run);  // no battle: nothing to count
    run.combatData = std::make_shared<CombatStateData>();
    run.combatData->playerTurnCount = 0;
    run.combatData->itemUsedThisTurn = {sword};
    uses.Watch(run);
    uses.Watch(run);
    // Still turn 0: the sword was counted already, so only the shield gains a use.
    run.combatData->itemUsedThisTurn = {sword, shield};
    uses.Watch(run);
    EXPECT_EQ(uses.Of(sword->guid), 1);
    EXPECT_EQ(uses.Of(shield->guid), 1);
    // The used list stays as it was, so the new turn number alone makes both items count again,
    // and the shield reaches 2 as well.
    run.combatData->playerTurnCount = 1;
    uses.Watch(run);
    EXPECT_EQ(uses.Of(sword->guid), 2);
    // The new battle keeps turn number 1, so a count that compared turn numbers alone would miss
    // this use. The shield goes from 2 to 3.
    run.combatData = std::make_shared<CombatStateData>();
    run.combatData->playerTurnCount = 1;
    run.combatData->itemUsedThisTurn = {shield};
    uses.Watch(run);
    EXPECT_EQ(uses.Of(shield->guid), 3);
    EXPECT_EQ(uses.Of(EntityId(99)), 0);
}

TEST_F(GreedyPolicyTest, TheUpgradeGoesToTheMostUsedItemThatCanBePaid) {
    const ItemPtr common = ItemOf(Rarity::Common, 21), rare = ItemOf(Rarity::Rare, 22),
                  used = ItemOf(Rarity::Common, 23), unpaid = ItemOf(Rarity::Common, 24);
    ASSERT_TRUE(common && rare && used && unpaid);
    BaseGameplayModeData run;
    run.combatData = std::make_shared<CombatStateData>();
    ItemUses uses;
    // After the loop `used` and `unpaid` have 3 uses each, `common` and `rare` none.
    for (int32_t turn = 0; turn < 3; ++turn) {
        run.combatData->playerTurnCount = turn;
        run.combatData->itemUsedThisTurn = {used, unpaid};
        uses.Watch(run);
    }
    // A fourth use puts `unpaid` ahead of `used`, 4 to 3, so only its `CannotAfford` state can
    // keep it from being picked.
    run.combatData->playerTurnCount = 3;
    run.combatData->itemUsedThisTurn = {unpaid};
    uses.Watch(run);

    FakeUpgrades store;
    store.Add({common, 50}, 10);
    store.Add({rare, 50}, 10);
    store.Add({used, 50}, 10);
    store.Add({unpaid, 50}, 10, GoodsState::CannotAfford);
    EXPECT_EQ(MostUsedUpgrade(store, &uses), 2);
    // Without uses, the rarest; among equals the first; nothing payable, nothing.
    EXPECT_EQ(MostUsedUpgrade(store, nullptr), 1);
    store.offers[1].goodsState = GoodsState::OutOfStock;
    store.offers[2].goodsState = GoodsState::OutOfStock;
    EXPECT_EQ(MostUsedUpgrade(store, nullptr), 0);
    // No offer is payable now, so the answer is -1 even though the uses still rank the items.
    store.offers[0].goodsState = GoodsState::CannotAfford;
    EXPECT_EQ(MostUsedUpgrade(store, &uses), -1);
}

TEST_F(GreedyPolicyTest, TheMerchantBuysTheRarestItemsTheCoinsPayForThenThePerks) {
    struct Case {
        const char* name;
        int32_t coins;
        int32_t maxTimes;
        // Expected positions in the offers, in buying order rather than ascending.
        std::vector<int32_t> items;
    };
    // Offers: 0 common for 30, 1 rare for 60, 2 common for 50, 3 rare for 20 but sold out.
    const std::vector<Case> cases{
        {"rare first, then what fits", 100, -1, {1, 0}},
        {"everything payable", 140, -1, {1, 0, 2}},
        {"nothing fits", 25, -1, {}},
        {"the store's limit", 140, 1, {1}},
    };
    // With 100 coins the rare leaves 40, the first common leaves 10, and the 50 one no longer
    // fits. With 140 the same order leaves 80, 50 and then 0, so a price equal to the remaining
    // coins is still paid.
    for (const auto& c : cases) {
        FakeMerchant merchant;
        merchant.items.Add(ItemOf(Rarity::Common, 31), 30);
        merchant.items.Add(ItemOf(Rarity::Rare, 32), 60);
        merchant.items.Add(ItemOf(Rarity::Common, 33), 50);
        // At 20 this would fit even the 25 coins of the "nothing fits" case, so its state alone
        // rules it out.
        merchant.items.Add(ItemOf(Rarity::Rare, 34), 20, GoodsState::OutOfStock);
        merchant.items.currency = c.coins;
        merchant.items.maxTimes = c.maxTimes;
        merchant.perks.Add(101, 5);
        merchant.perks.Add(102, 8);
        merchant.perks.Add(103, 4);
        // Perks have their own amount, untouched by the items: even when those use up all 140
        // coins, 10 remain here. The first perk leaves 5, the one for 8 is passed over, and the
        // one for 4 still fits, giving positions 0 and 2.
        merchant.perks.currency = 10;
        const auto plan = WhatTheMoneyAllows(merchant);
        EXPECT_EQ(plan.items, c.items) << c.name;
        EXPECT_EQ(plan.perks, (std::vector<int32_t>{0, 2})) << c.name;
    }
}

}  // namespace
}  // namespace Game::App::Headless
