// The top-up services on the shipped purchase table, the meta clock and the shop counters, and the
// top-up tab through the shipped shop view, the pointer and the simulated store.
#include "meta_ui/shop/model/top_up_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "meta/adverts/ads_service.h"
#include "meta/offers/shops_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/time/time_formats.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/testing/shop_store_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CurrencyType;
using Timer = RetentionLayer::Timers::Timer;
using Quendar::Core::TickSpan;

class TopUpTest : public Testing::ShopStoreFixture {
protected:
    // The day's advert count of the gold pack, saved as a record of today.
    static void WatchedToday(int32_t count) {
        auto data = std::make_shared<RetentionLayer::Shops::Data>();
        data->topUpGoldPackAdsAmount = count;
        data->lastLoginDateTime = Timer::Instance().Now();
        RetentionLayer::Shops::API::OverwriteData(data);
    }
    static TickSpan ToReset() {
        auto task = Timer::Instance().GetIntervalTask(RetentionLayer::Shops::API::TIMER_KEY);
        return task ? task->interval - task->timeElapsed : TickSpan::zero();
    }
    // The device clock and the meta clock together, a second at a time as the clock ticks.
    void Pass(TickSpan span) {
        for (auto left = span; left > TickSpan::zero(); left -= std::chrono::seconds(1)) {
            device.Advance(std::chrono::seconds(1));
            Timer::Instance().Tick(std::chrono::seconds(1));
        }
        Step();
    }
    static float SecondsOf(TickSpan span) { return std::chrono::duration<float>(span).count(); }
    TopUpGoldPackService& Gold() { return *ShopViewOperation::m_TopUp()->GoldPackService(); }
    TopUpDiamondPackService& Diamonds() { return *ShopViewOperation::m_TopUp()->DiamondPackService(); }
    TopUpPackElement& GoldCard(size_t i) {
        return static_cast<TopUpPackElement&>(*TopUp().goldPacks->packs[i]);
    }
    TopUpPackElement& DiamondCard(size_t i) {
        return static_cast<TopUpPackElement&>(*TopUp().diamondPacks->packs[i]);
    }
    const TopUpPackElement::State& CardState(TopUpPackElement& card) {
        return static_cast<const TopUpPackElement::State&>(*card.PackState());
    }
};

TEST_F(TopUpTest, TheServicesListTheShippedPacksTheirBonusesAndRefuseIndexesOutside) {
    WatchedToday(0);
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<int32_t> amounts;
    for (const auto& goods : Diamonds().goods()) {
        amounts.push_back(goods.item.amount);
        EXPECT_EQ(goods.goodsState, GoodsState::CanBuy);
        EXPECT_EQ(goods.quantity, -1);
    }
    EXPECT_EQ(amounts, (std::vector<int32_t>{80, 500, 1200, 2500, 6500, 14000}));
    EXPECT_EQ(TopUpDiamondPackService::GetRecordKey(5), "top_up_diamond_06");
    EXPECT_EQ(TopUpGoldPackService::GetRecordKey(1), "top_up_gold_02");
    const struct {
        int32_t index;
        int32_t bonus;
    } bonuses[] = {{0, -1}, {1, 100}, {3, 1500}, {5, 7000}, {6, -1}, {-1, -1}};
    for (const auto& b : bonuses) EXPECT_EQ(Diamonds().GetBonusPack(b.index), b.bonus) << b.index;
    EXPECT_EQ(Diamonds().GetStringCost(2), RetentionLayer::IAPs::API::GetProductPrice("top_up_diamond_03"));
    EXPECT_FALSE(Diamonds().GetStringCost(2).empty());
    EXPECT_EQ(Diamonds().GetStringCost(6), "");

    // Count 0: the advert pack for sale, then the two store packs.
    const auto& gold = Gold().goods();
    ASSERT_EQ(gold.size(), 3u);
    EXPECT_EQ(gold[0].item, TopUpGoldPackService::AdsGoldPack);
    EXPECT_EQ(gold[0].item.amount, 4000);
    EXPECT_EQ(gold[0].goodsState, GoodsState::CanBuy);
    EXPECT_EQ(gold[1].item.amount, 20000);
    EXPECT_EQ(gold[2].item.amount, 60000);
    EXPECT_EQ(Gold().GetBonusPack(0), 0);
    EXPECT_EQ(Gold().GetBonusPack(1), -1);
    EXPECT_FLOAT_EQ(Gold().GetTotalTimeToNextAds(0), SecondsOf(ToReset()) + 2);
    EXPECT_FLOAT_EQ(Gold().GetTotalTimeToNextAds(1), 0);
    EXPECT_EQ(Timer::Instance().GetCurrentTime(TopUpGoldPackService::DAILY_ADS_KEY), TickSpan::max());

    for (IExchanger<Resource>* service :
         {static_cast<IExchanger<Resource>*>(&Diamonds()), static_cast<IExchanger<Resource>*>(&Gold())})
        for (int32_t index : {-1, static_cast<int32_t>(service->goods().size())}) {
            auto task = service->ExchangeAsync(index, {});
            ASSERT_TRUE(task.IsCompleted());
            EXPECT_EQ(task.Result().Message, "Index out of range") << index;
        }
    EXPECT_TRUE(bought.empty());
}

// The advert asks for its confirmation; a player without adverts is paid at once: counted, 4000
// gold in the wallet before the rewards show, sold out until the day's end, and a second tap only
// says so.
TEST_F(TopUpTest, TheAdvertPackPaysOnceADayAndComesBackASecondAfterTheReset) {
    // The device clock moves with the frames, as the meta clock's tick does.
    device.FollowFrameLoop(true);
    auto cards = std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
    GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Install(cards);
    WatchedToday(0);
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowTab(ShopToggleType::TopUp);
    auto asked = Gold().ExchangeAsync(0, {});
    Step(5);
    ASSERT_TRUE(OnTop(PopupIndex::WatchAdsConfirm));
    auto* confirm = popups->GetTopPopupState().get();
    ASSERT_NE(dynamic_cast<::Game::WatchAdsConfirmationPopup::State*>(confirm), nullptr);
    EXPECT_EQ(dynamic_cast<::Game::WatchAdsConfirmationPopup::State*>(confirm)->keyDescription,
              "watch_ads_to_gain_gold_pack");
    EXPECT_EQ(RetentionLayer::Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 0);
    auto closing = popups->HidePopupAsync(PopupIndex::WatchAdsConfirm, {});
    Step(20);

    cards->owned = RetentionLayer::PrivilegeType::AdFree;
    const int32_t before = Held(CurrencyType::Gold);
    auto claimed = Gold().ExchangeAsync(0, {});
    EXPECT_EQ(Held(CurrencyType::Gold), before + 4000);
    EXPECT_FALSE(OnTop(PopupIndex::ObtainReward));
    Step(20);
    EXPECT_TRUE(OnTop(PopupIndex::ObtainReward));
    EXPECT_EQ(RetentionLayer::Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 1);
    EXPECT_EQ(Gold().goods()[0].goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(CardState(GoldCard(0)).goodsState, GoodsState::OutOfStock);
    EXPECT_EQ(Timer::Instance().GetCurrentTime(TopUpGoldPackService::DAILY_ADS_KEY),
              ToReset() + std::chrono::seconds(1));
    CloseRewards();

    auto again = Gold().ExchangeAsync(0, {});
    Step(3);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(again.Result().IsErr());
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{TopUpGoldPackService::kBackTomorrow});
    EXPECT_EQ(Held(CurrencyType::Gold), before + 4000);

    // The counters clear at the day's end; one second later the pack is back and the gold row
    // rebuilt.
    Pass(ToReset());
    EXPECT_EQ(RetentionLayer::Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 0);
    EXPECT_EQ(Gold().goods()[0].goodsState, GoodsState::OutOfStock);
    Pass(std::chrono::seconds(1));
    Step(3);
    EXPECT_EQ(Gold().goods()[0].goodsState, GoodsState::CanBuy);
    EXPECT_EQ(CardState(GoldCard(0)).goodsState, GoodsState::CanBuy);
    EXPECT_FALSE(GoldCard(0).timerDaily->gameObject().activeSelf());
}

// A new player's advert pack is used until the first midnight: its card counts down the time to
// the reset plus 3 seconds and its tap says "Back tomorrow for more!". The badges, the prices.
TEST_F(TopUpTest, TheTabShowsBadgesPricesAndTheAdvertCountdown) {
    ASSERT_EQ(RetentionLayer::Shops::API::GetCurrentWatchAdsForTopUpGoldPack(), 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowTab(ShopToggleType::TopUp);
    const auto reset = ToReset();
    auto& ads = GoldCard(0);
    EXPECT_FALSE(ads.settings.btnBuy->gameObject().activeSelf());
    EXPECT_TRUE(ads.btnWatchAds->gameObject().activeSelf());
    ASSERT_TRUE(ads.timerDaily->gameObject().activeSelf());
    const auto shown = RetentionLayer::Timers::TimeFormatsExtensions::ToFormattedTimeInSeconds(
        reset + std::chrono::seconds(3), ads.timerDaily->timeFormat);
    const auto* label = ads.timerDaily->gameObject().GetComponent<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), shown);
    EXPECT_EQ(ads.textBonus->text(), "Free");
    ASSERT_NO_FATAL_FAILURE(TapOn(ads.btnWatchAds));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{TopUpGoldPackService::kBackTomorrow});

    const std::vector<std::string> badges = {"",
                                             "<size=34>Bonus</size>\n<size=42>+100",
                                             "<size=34>Bonus</size>\n<size=42>+500",
                                             "<size=34>Bonus</size>\n<size=42>+1500",
                                             "<size=34>Bonus</size>\n<size=42>+3000",
                                             "<size=34>Bonus</size>\n<size=42>+7000"};
    for (size_t i = 0; i < badges.size(); ++i) {
        auto& card = DiamondCard(i);
        EXPECT_EQ(card.rectBonus->gameObject().activeSelf(), !badges[i].empty()) << i;
        if (!badges[i].empty()) {
            EXPECT_EQ(card.textBonus->text(), badges[i]) << i;
        }
        EXPECT_EQ(card.settings.textTitleBtnBuy->text(), Diamonds().GetStringCost(static_cast<int32_t>(i)))
            << i;
        EXPECT_FALSE(card.settings.currencyElement->gameObject().activeSelf()) << i;
    }
    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(GoldCard(i).rectBonus->gameObject().activeSelf()) << i;
        EXPECT_TRUE(GoldCard(i).settings.btnBuy->gameObject().activeSelf()) << i;
    }
    // A store card without a price text shows the free cost instead.
    DiamondCard(0).SetupCost("", Resource::Free);
    EXPECT_FALSE(DiamondCard(0).settings.textTitleBtnBuy->gameObject().activeSelf());
    EXPECT_TRUE(DiamondCard(0).settings.currencyElement->gameObject().activeSelf());
}

// Diamond card 2 tapped: the store sells "top_up_diamond_03" and the top-up feature's grant is
// the tab's: 1200 diamonds and the rewards popup, no mail. With the chests shown it is mailed.
TEST_F(TopUpTest, AStorePackBoughtOnTheTabIsShownAtOnceAndMailedFromAnotherTab) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowTab(ShopToggleType::TopUp);
    const int32_t before = Held(CurrencyType::Diamond);
    ASSERT_NO_FATAL_FAILURE(TapOn(DiamondCard(2).settings.btnBuy));
    Settle();
    EXPECT_EQ(bought, std::vector<std::string>{"com.quendar.clawrun.top_up_diamond_03"});
    EXPECT_EQ(Held(CurrencyType::Diamond), before + 1200);
    ASSERT_TRUE(OnTop(PopupIndex::ObtainReward));
    EXPECT_TRUE(mails->Mails().empty());
    CloseRewards();

    ShowTab(ShopToggleType::Equipment);
    auto task = Diamonds().ExchangeAsync(2, {});
    Settle();
    EXPECT_EQ(bought.size(), 2u);
    EXPECT_EQ(Held(CurrencyType::Diamond), before + 1200);
    ASSERT_EQ(mails->Mails().size(), 1u);
    EXPECT_EQ(mails->Mails()[0].title, "top_up_diamond_03");
}

}  // namespace
}  // namespace Game::MetaUI::Shop
