// The energy packs' purchases on the shipped refill table (1 advert, 2 diamonds, 3 free), over the
// real popup controller and the simulated advert service, the header's refresh recorded.
#include "meta_ui/shop/energy/energy_recharge_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/energy/energy_packs.h"
#include "meta_ui/shop/energy/testing/energy_fixture.h"
#include "platform/console.h"

namespace Game::MetaUI::Shop {
namespace {

using Packs = RetentionLayer::Stamina::API;
using Quendar::Core::Result;

// Purchases are made on the service itself, because OnClickBuyResource drops the Result that these
// tests check. The recorded menu lets them count header refreshes by method name.
class EnergyRechargeOperationsTest : public Testing::EnergyFixture {
protected:
    void SetUp() override {
        EnergyFixture::SetUp();
        RecordMenu();
    }
    // One purchase as a buy tap starts it, stepped to its end.
    Result<> Buy(int32_t pack) {
        auto task = EnergyRechargeOperations::BuyEnergyService().ExchangeAsync(pack, {});
        Step(60);  // the grant's popup is shown after about half a second
        // Checked before the result is read, so a purchase still waiting after the steps is
        // reported here.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    int HeaderRefreshes() const {
        return static_cast<int>(
            std::count(recordingMenu->calls.begin(), recordingMenu->calls.end(), "SetupHeaderAsync"));
    }
    static void GiveDiamonds(int32_t amount) {
        RetentionLayer::Economy::Inventories::API::SetResource(
            Resource::Currency(RetentionLayer::CurrencyType::Diamond, amount));
    }
};

// Buys pack 2 until the day's four are gone. Each round reads the state before buying, so the
// remaining count runs 4, 3, 2, 1, and the price is measured as the drop in diamonds, not taken
// from the state.
TEST_F(EnergyRechargeOperationsTest, TheCurrencyPackCostsTheDaysPricesInTurnThenIsOutOfStock) {
    GiveDiamonds(1000);
    SetEnergy(0);
    std::vector<int32_t> paid;
    for (int i = 0; i < 4; ++i) {
        const auto pack = EnergyRechargeOperations::GetPackState(2);
        EXPECT_EQ(pack.remainingPackage, 4 - i);
        EXPECT_EQ(pack.energyGood.goodsState, GoodsState::CanBuy);
        const int32_t before = Diamonds();
        EXPECT_FALSE(Buy(2).IsErr());
        paid.push_back(before - Diamonds());
    }
    // The prices add up to 410, which leaves 590 of the 1000 diamonds, and four grants of 30
    // energy starting from 0 make 120.
    EXPECT_EQ(paid, (std::vector<int32_t>{50, 80, 120, 160}));
    EXPECT_EQ(Energy(), 120);
    EXPECT_EQ(Packs::GetUsedPackAmount(2), 4);
    const auto soldOut = EnergyRechargeOperations::GetPackState(2);
    EXPECT_EQ(soldOut.remainingPackage, 0);
    EXPECT_EQ(soldOut.energyGood.goodsState, GoodsState::OutOfStock);
    // Four used is an index past the four prices, so the cost falls to 0. It is the stock check,
    // not the price, that stops a fifth purchase.
    EXPECT_EQ(soldOut.energyGood.cost.amount, 0) << "past the price list";

    const auto refused = Buy(2);
    EXPECT_TRUE(refused.IsErr());
    EXPECT_EQ(refused.Message, "");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of stock"});
    // The refusal comes before any spending or granting, so both amounts are the ones left by the
    // fourth purchase.
    EXPECT_EQ(Diamonds(), 590);
    EXPECT_EQ(Energy(), 120);
}

TEST_F(EnergyRechargeOperationsTest, APurchasePastThePriceListCostsNothingAndAShortWalletNothingHappens) {
    // Pack 2 may be bought three times here but lists only two prices, 50 and 80. The 130 diamonds
    // cover exactly those two, so the third purchase meets an empty wallet.
    InstallRefillRows("1,10,3,101~0~1\n2,30,3,0~1~50,50;80\n3,10,1\n");
    GiveDiamonds(130);
    EXPECT_FALSE(Buy(2).IsErr());
    EXPECT_FALSE(Buy(2).IsErr());
    EXPECT_EQ(Diamonds(), 0);
    const auto third = EnergyRechargeOperations::GetPackState(2);
    EXPECT_EQ(third.energyGood.GetFinalCost().amount, 0);
    EXPECT_FALSE(Buy(2).IsErr()) << "the third costs 0";
    EXPECT_EQ(Packs::GetUsedPackAmount(2), 3);

    // On the shipped table 40 diamonds do not buy the first pack: nothing is spent or counted.
    InstallRefillRows("1,10,3,101~0~1\n2,30,4,0~1~50,50;80;120;160\n3,10,1\n");
    // Drops the three purchases counted above. Otherwise pack 2 would be at its fourth price, 160,
    // and the count of 0 checked at the end could not hold.
    Packs::OverwriteData(nullptr);
    GiveDiamonds(40);
    // The energy granted in the first half is still owned, so the check compares with this amount
    // and not with 0.
    const int32_t energy = Energy();
    // Cleared so that the comparison below sees only the toasts of this refusal.
    toasts->shown.clear();
    const auto refused = Buy(2);
    EXPECT_TRUE(refused.IsErr());
    EXPECT_EQ(refused.Message, "");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Can't afford"});
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(Packs::GetUsedPackAmount(2), 0);
}

TEST_F(EnergyRechargeOperationsTest, TheFreePackSpendsNothingCountsAndGrantsWithTheHeaderPopupAndRewards) {
    // A few diamonds are put in the wallet so that a free pack that spent something would show in
    // the amount.
    GiveDiamonds(7);
    SetEnergy(5);
    // The popup must be loaded before the purchase, because the refresh does nothing when it finds
    // no recharge popup.
    OpenPopup();
    EXPECT_FALSE(Buy(3).IsErr());
    EXPECT_EQ(Diamonds(), 7);
    EXPECT_EQ(Energy(), 15);
    EXPECT_EQ(Packs::GetUsedPackAmount(3), 1);
    EXPECT_EQ(HeaderRefreshes(), 1);
    // The loaded popup got a fresh state; the reward popup shows exactly the pack's energy.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->PopupState()->energyPackFree.remainingPackage, 0);
    // The 5 owned plus the 10 granted. Seeing 15 in the popup's state shows that the state was
    // built after the grant.
    EXPECT_EQ(Popup()->PopupState()->energyResource.amount, 15);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
    const auto rewards = LastRewards();
    ASSERT_EQ(rewards.size(), 1u);
    // This equality holds between an amount of 0 and one of 10, so it compares the kind of
    // resource only; the amount needs the separate check that follows.
    EXPECT_EQ(rewards[0], Resource::Stamina(RetentionLayer::StaminaType::Energy, 0));
    EXPECT_EQ(rewards[0].amount, 10);

    // Sold out for the day.
    EXPECT_TRUE(Buy(3).IsErr());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of stock"});
    EXPECT_EQ(Energy(), 15);
}

TEST_F(EnergyRechargeOperationsTest, TheAdvertPackAnswersAtOnceAndGrantsOnlyWhenTheAdvertRewards) {
    SetEnergy(0);
    // Buy steps well past the request without any reward arriving, so the zeros below show that
    // the grant hangs on the advert's callback and not on time passing.
    const auto answer = Buy(1);
    EXPECT_TRUE(answer.IsErr());
    EXPECT_EQ(answer.Message, "");
    EXPECT_EQ(Energy(), 0) << "nothing before the advert";
    EXPECT_EQ(Packs::GetUsedPackAmount(1), 0);
    // A fatal assertion inside a helper only leaves that helper; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(WatchAdvert());
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(Packs::GetUsedPackAmount(1), 1);
    EXPECT_EQ(HeaderRefreshes(), 1);
    EXPECT_EQ(LastRewards().size(), 1u);

    // The limit reached while the advert plays: the reward grants nothing and shows nothing.
    (void)Buy(1);
    // One purchase is counted already, and these two bring it to the limit of 3 while the second
    // advert is pending. CanBuyPack then fails in ReceiveEnergyAsync, so the count stays at 3
    // instead of reaching 4.
    Packs::BuyPack(1);
    Packs::BuyPack(1);
    ASSERT_NO_FATAL_FAILURE(WatchAdvert());
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(Packs::GetUsedPackAmount(1), 3);
    // Still the single refresh from the first advert, because the early return comes before the
    // header is touched.
    EXPECT_EQ(HeaderRefreshes(), 1);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(EnergyRechargeOperationsTest, APackWithoutARowShowsSoldOutWarnsOnceAndATapSaysOutOfStock) {
    InstallRefillRows("1,10,3,101~0~1\n3,10,1\n");
    platform::ConsoleCapture console;
    // Looks pack 2 up once through the popup state; the direct call after it is the second lookup,
    // and the two together may give only one warning.
    const auto state = EnergyRechargeOperations::GetEnergyRechargePopupState();
    (void)EnergyRechargeOperations::GetPackState(2);
    EXPECT_EQ(state->energyPackCurrency.energyGood.goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(state->energyPackCurrency.remainingPackage, 0);
    EXPECT_EQ(state->energyPackCurrency.energyGood.item.amount, 0);
    // A missing row affects its own pack only; the advert pack still has its full three.
    EXPECT_EQ(state->energyPackAds.remainingPackage, 3);
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), 1u);
    EXPECT_TRUE(Buy(2).IsErr());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of stock"});
}

TEST_F(EnergyRechargeOperationsTest, PackStatesAreEqualWithoutTheirCallbackAndABuyCountsOneDown) {
    auto pack = EnergyRechargeOperations::GetPackState(2);
    auto other = pack;
    // std::function objects cannot be compared with each other, so the state's equality leaves the
    // callback out. Clearing it on one side shows that it does not matter.
    other.onClickBuy = nullptr;
    EXPECT_EQ(pack, other);
    auto once = EnergyPackElement::State::BuyPack(pack);
    EXPECT_EQ(once.remainingPackage, 3);
    EXPECT_EQ(once.energyGood.goodsState, GoodsState::CanBuy);
    // From 3 left, the two nested calls give 1, and the call after them gives 0 and turns the
    // goods to OutOfStock.
    auto last = EnergyPackElement::State::BuyPack(EnergyPackElement::State::BuyPack(once));
    last = EnergyPackElement::State::BuyPack(last);
    EXPECT_EQ(last.remainingPackage, 0);
    EXPECT_EQ(last.energyGood.goodsState, GoodsState::OutOfStock);
    EXPECT_FALSE(last == pack);
    // The list of goods stays empty although exchanging is possible: the index given to
    // ExchangeAsync is a pack id, not a position in this list.
    EXPECT_TRUE(EnergyRechargeOperations::BuyEnergyService().goods().empty());
    EXPECT_TRUE(EnergyRechargeOperations::BuyEnergyService().CanExchange());
}

}  // namespace
}  // namespace Game::MetaUI::Shop
