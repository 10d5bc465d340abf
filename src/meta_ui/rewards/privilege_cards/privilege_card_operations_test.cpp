#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/offers/privilege_cards_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/rewards/privilege_cards/testing/privilege_cards_fixture.h"
#include "platform/scene/game_object.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Cards = RetentionLayer::PrivilegeCards::API;
using Ops = PrivilegeCardOperations;
using Callback = void (*)(const std::string&);

class PrivilegeCardOperationsTest : public Testing::PrivilegeCardsFixture {
protected:
    static bool Buys(const PrivilegeCardElementState& record) {
        const auto* target = record.onBuyPack.target<Callback>();
        return target && *target == &Ops::BuyCard;
    }
    static bool Claims(const PrivilegeCardElementState& record) {
        const auto* target = record.onBuyPack.target<Callback>();
        return target && *target == &Ops::ClaimDailyReward;
    }
};

// The shipped table (free, ad-free, monthly) with the monthly card owned: one record per row in
// the table's order, each filled as the card stands.
TEST_F(PrivilegeCardOperationsTest, BuildsOneRecordPerRowAsEachCardStands) {
    StartCards();
    Buy(kMonthly);
    Step(2);
    const auto records = Ops::GetPrivilegePopupState();
    ASSERT_EQ(records.size(), 3u);
    struct Row {
        const char* key;
        bool storePrice, buys;
        GoodsState instant, daily;
        int32_t days;
    };
    const Row rows[] = {
        {kFree, false, false, GoodsState::CanBuy, GoodsState::CanBuy, -1},
        // Unbought: still a daily entry, so its daily reward reads claimable while the button buys.
        {kAdFree, true, true, GoodsState::CanBuy, GoodsState::CanBuy, -1},
        {kMonthly, true, false, GoodsState::OutOfStock, GoodsState::CanBuy, 30},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].key);
        const auto& record = records[i];
        EXPECT_EQ(record.packId, rows[i].key);
        EXPECT_EQ(record.price,
                  rows[i].storePrice ? RetentionLayer::IAPs::API::GetProductPrice(rows[i].key) : "Free");
        EXPECT_EQ(Buys(record), rows[i].buys);
        EXPECT_EQ(Claims(record), !rows[i].buys);
        EXPECT_EQ(record.instantGoods.goodsState, rows[i].instant);
        EXPECT_EQ(record.dailyGoods.goodsState, rows[i].daily);
        EXPECT_EQ(record.instantGoods.quantity, 1);
        EXPECT_EQ(record.instantGoods.cost, Resource::Free);
        EXPECT_EQ(record.daysRemaining, rows[i].days);
    }
    EXPECT_EQ(records[2].goldPrivilege, std::vector<std::string>{"privilege-max-energy-20"});
    EXPECT_EQ(records[2].instantGoods.item.size(), 2u);

    // The record's callback is left out of equality.
    auto copy = records[1];
    copy.onBuyPack = nullptr;
    EXPECT_EQ(copy, records[1]);
    EXPECT_EQ(copy.Hash(), records[1].Hash());
    copy.daysRemaining = 3;
    EXPECT_FALSE(copy == records[1]);

    // The monthly card's last day reads 0 days.
    device.Advance(std::chrono::hours(24 * 30));
    EXPECT_EQ(Ops::GetPrivilegePopupState()[2].daysRemaining, 0);
    // Owned: buying again is refused.
    Ops::BuyCard(kMonthly);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Out of Stock!"});
}

// Two 10-gold daily rewards go into the wallet one at a time, show as one entry of 20, and the
// claim is stored before anything is awaited: a second claim finds it taken.
TEST_F(PrivilegeCardOperationsTest, AClaimPaysEachRewardShowsThemMergedAndHappensOnce) {
    UseCardTable(
        "productKey,isFree,goldPrivileges,privileges,instantRewards,dailyRewards,privilegeTypes,duration,"
        "cardVisualId\n"
        "card_free_daily,true,,privilege-daily-gift,,0~0~10;0~0~10,,0,0\n");
    StartCards();
    const int32_t gold = Gold();
    const size_t mails = RetentionLayer::Mails::API::GetAllMails().size();
    ASSERT_TRUE(Ops::IsDailyRewardAvailable(kFree));
    auto first = Ops::ClaimDailyRewardAsync(kFree, {});
    EXPECT_FALSE(Ops::IsDailyRewardAvailable(kFree));
    EXPECT_EQ(Gold(), gold + 20);
    Ops::ClaimDailyReward(kFree);  // the second tap, while the rewards show
    Step(30);
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Already Claimed!"});
    ASSERT_EQ(Top(), Index::ObtainReward);
    const auto* shown =
        dynamic_cast<const RetentionLayer::ObtainRewardPopup::State*>(controller->GetTopPopupState().get());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->resources.size(), 1u);
    EXPECT_EQ(shown->resources[0].amount, 20);
    // Daily rewards never take the mail route.
    EXPECT_EQ(RetentionLayer::Mails::API::GetAllMails().size(), mails);
    // The refresh ran on the popup loaded but not shown.
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_FALSE(Loaded()->isShowMotion());
    ASSERT_NE(Loaded()->state(), nullptr);
    EXPECT_EQ(Loaded()->state()->basePrivilegeCardElements[0].dailyGoods.goodsState, GoodsState::OutOfStock);
}

TEST_F(PrivilegeCardOperationsTest, AClaimForAKeyWithoutARowSaysSoAndChangesNothing) {
    StartCards();
    RetentionLayer::PrivilegeCards::API::Slot::Get()->dailyPackAmounts["ghost_card"] = false;
    const int32_t gold = Gold();
    auto claim = Ops::ClaimDailyRewardAsync("ghost_card", {});
    Step(2);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Record ghost_card not found"});
    EXPECT_TRUE(Ops::IsDailyRewardAvailable("ghost_card"));
    EXPECT_EQ(Gold(), gold);
}

// Midnight makes the claimed card claimable again and refreshes the open popup without replaying
// its entrance.
TEST_F(PrivilegeCardOperationsTest, MidnightRefreshesTheOpenPopupWithoutItsEntrance) {
    StartCards();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    ASSERT_EQ(Top(), Index::PrivilegeCard);
    auto claim = Ops::ClaimDailyRewardAsync(kFree, {});
    Seconds(1);
    (void)controller->HidePopupAsync(Index::ObtainReward, {});
    Seconds(1);
    ASSERT_EQ(Top(), Index::PrivilegeCard);
    EXPECT_EQ(popup->state()->basePrivilegeCardElements[0].dailyGoods.goodsState, GoodsState::OutOfStock);
    Cards::OnRefreshDaily();
    Step(3);
    EXPECT_EQ(popup->state()->basePrivilegeCardElements[0].dailyGoods.goodsState, GoodsState::CanBuy);
    EXPECT_FALSE(popup->isShowMotion());
    EXPECT_EQ(popup->basePrivilegeCardElements[0]->btnBuy->settings.textTitle->text(), "Claim");
}

// A table shorter than the layout hides the cards without a row and says so once.
TEST_F(PrivilegeCardOperationsTest, CardsWithoutARowAreHidden) {
    UseCardTable(
        "productKey,isFree,goldPrivileges,privileges,instantRewards,dailyRewards,privilegeTypes,duration,"
        "cardVisualId\n"
        "card_free_daily,true,,privilege-daily-gift,,0~1~10,,0,0\n");
    StartCards();
    auto refresh = Ops::RefreshPrivilegeCardPopupAsync({});
    Step(3);
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    auto* popup = Loaded();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(Top(), Index::PrivilegeCard);  // loaded, not shown
    EXPECT_TRUE(popup->basePrivilegeCardElements[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->basePrivilegeCardElements[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->basePrivilegeCardElements[2]->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
