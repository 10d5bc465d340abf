/*
 * Drives the card popup through the shared fixture: each popup test starts the cards, opens the
 * popup, moves time on with Seconds and then reads the elements' texts, ticks and positions.
 * Together the tests cover the staggered entrance, payment at once against payment by mail, the
 * free card's claim, the paid card's three states and the spacing of reward rows. The waits
 * matter, because set-up, entrance and purchases run as tasks that need time to pass before the
 * result can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/mailbox/mails_api.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/privilege_cards/testing/privilege_cards_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Style = PrivilegeText::Style;

class PrivilegeCardPopupTest : public Testing::PrivilegeCardsFixture {
protected:
    // The entrance fades a card's content: 0 means it has not begun, 1 that the card is in place.
    static float Alpha(BasePrivilegeCardElement* card) { return card->alphaContent->alpha(); }
    static std::string Title(BasePrivilegeCardElement* card) {
        return card->btnBuy->settings.textTitle->text();
    }
    static bool Ticked(Widgets::EconomyElement* icon) { return icon->settings.tickObject->activeSelf(); }
    // Looks the card up anew on each call. Index 1 is the second row of the card table, so a test
    // with its own table has to keep the paid card there; a card of another class gives null.
    PremiumCardElement* Premium() {
        return dynamic_cast<PremiumCardElement*>(Loaded()->basePrivilegeCardElements[1]);
    }
};

// The cards enter 0.15 s apart; a close tap during that snaps them into place and leaves the
// popup open, the next tap closes it.
TEST_F(PrivilegeCardPopupTest, CardsEnterInTurnAndTheFirstCloseTapOnlySnapsThem) {
    StartCards();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const auto cards = popup->basePrivilegeCardElements;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->Type(), PrivilegeCardPopup::PrivilegeType::Daily);
    EXPECT_EQ(cards[2]->Type(), PrivilegeCardPopup::PrivilegeType::Monthly);
    EXPECT_EQ(popup->GetRectCardWithType(PrivilegeCardPopup::PrivilegeType::Daily), nullptr);
    EXPECT_NE(popup->GetRectCardWithType(PrivilegeCardPopup::PrivilegeType::Monthly), nullptr);
    // Opened at game time t = 0: card i begins at i × 0.15 s.
    Seconds(0.1);
    // At 0.1 s only card 0 has begun. At 0.2 s card 1, due at 0.15, has joined it, while card 2,
    // due at 0.3, still waits at its starting offset of 300. At 0.35 s card 2 is 0.05 s into its
    // entrance.
    EXPECT_GT(Alpha(cards[0]), 0);
    EXPECT_EQ(Alpha(cards[1]), 0);
    Seconds(0.1);
    EXPECT_GT(Alpha(cards[1]), 0);
    EXPECT_EQ(Alpha(cards[2]), 0);
    EXPECT_EQ(cards[2]->rectContent->anchoredPosition().x, 300);
    Seconds(0.15);
    EXPECT_GT(Alpha(cards[2]), 0);
    // Without a running entrance the next tap would close the popup, and the snap would go
    // untested.
    ASSERT_TRUE(popup->isShowMotion());

    Tap(*popup->buttonClose);
    EXPECT_EQ(Top(), Index::PrivilegeCard);
    EXPECT_FALSE(popup->isShowMotion());
    for (auto* card : cards) {
        EXPECT_EQ(Alpha(card), 1);
        EXPECT_EQ(card->rectContent->anchoredPosition().x, 0);
    }
    Tap(*popup->buttonClose);
    Seconds(0.5);
    EXPECT_NE(Top(), Index::PrivilegeCard);
}

// Bought while on top: the card's rewards are paid and shown at once and it reads owned. Bought
// while the obtained-rewards popup is above it: the grant is mailed.
TEST_F(PrivilegeCardPopupTest, ACardBoughtOnTopPaysAtOnceAndUnderAnotherPopupIsMailed) {
    StartCards();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Lets the entrance finish, so the taps that follow meet cards at rest.
    Seconds(1);
    const int32_t diamonds = Diamonds();
    const size_t mailsBefore = RetentionLayer::Mails::API::GetAllMails().size();
    auto* premium = Premium();
    EXPECT_EQ(premium->textActive->text(), PremiumCardElement::kInactive);
    Tap(*premium->btnBuy);
    Seconds(1);
    EXPECT_EQ(Diamonds(), diamonds + 300);
    ASSERT_EQ(Top(), Index::ObtainReward);
    EXPECT_EQ(premium->textActive->text(), "<#9ce357>Active</color>");
    // Buying pays the instant rewards only; the daily reward is still open, so the button now
    // offers the claim.
    EXPECT_EQ(Title(premium), "Claim");

    // The obtained-rewards popup is still on top.
    EXPECT_FALSE(popup->CanClaimProfitsImmediately(kMonthly));
    // The obtained-rewards popup covers the cards: the purchase comes from the store.
    PrivilegeCardOperations::BuyCard(kMonthly);
    Seconds(1);
    // Still only the first purchase's 300: the second card's diamonds are in the mail checked
    // below, not in the balance.
    EXPECT_EQ(Diamonds(), diamonds + 300);
    const auto mails = RetentionLayer::Mails::API::GetAllMails();
    ASSERT_EQ(mails.size(), mailsBefore + 1);
    const auto& mail = mails.back();
    EXPECT_EQ(mail->title, kMonthly);
    EXPECT_EQ(mail->sender, "#system");
    ASSERT_EQ(mail->resources.size(), 2u);
    EXPECT_EQ(mail->resources[0].amount, 300);
    EXPECT_EQ(mail->resources[1].amount, 10000);
    // A key of no card is never taken by the popup.
    EXPECT_FALSE(popup->CanClaimProfitsImmediately("top_up_diamond_01"));
}

// Follows one claim of the free card, checking title, notification mark and tick both before and
// after the tap, so that each is seen to change.
TEST_F(PrivilegeCardPopupTest, TheFreeCardsClaimTurnsItGreyWithATickAndACountdown) {
    StartCards();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    auto* free = dynamic_cast<FreeCardElement*>(popup->basePrivilegeCardElements[0]);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(Title(free), "Claim");
    EXPECT_TRUE(free->noti->activeSelf());
    EXPECT_FALSE(Ticked(free->economyElement));
    Tap(*free->btnBuy);
    Seconds(1.5);
    EXPECT_EQ(Title(free), "Free");
    EXPECT_FALSE(free->noti->activeSelf());
    EXPECT_TRUE(Ticked(free->economyElement));
    // 10:00 on the device clock: 14 hours to midnight, counting down.
    const auto* timer = free->timerCountdown->gameObject().GetComponent<platform::Text>();
    ASSERT_NE(timer, nullptr);
    // Any moment just after ten leaves 13 hours and some minutes, so the text has to contain 13.
    EXPECT_NE(timer->text().find("13"), std::string::npos) << timer->text();
}

// A paid card with two gold and three ordinary keys in its three states.
TEST_F(PrivilegeCardPopupTest, ThePremiumCardShowsItsLinesAndRowsInEachState) {
    // The table is replaced before StartCards. The paid card under test stays in the second row,
    // where Premium() looks, and its 2 + 3 keys fill five of the layout's six lines.
    UseCardTable(
        "productKey,isFree,goldPrivileges,privileges,instantRewards,dailyRewards,privilegeTypes,duration,"
        "cardVisualId\n"
        "card_free_daily,true,,privilege-daily-gift,,0~1~10,,0,0\n"
        "priviledge_card_ad_free,false,privilege-ad-free;privilege-max-energy-20,"
        "privilege-battle-speed-x3;privilege-daily-diamonds;privilege-skip-idle,0~1~300;0~0~100;0~0~5,0~1~20;"
        "0~0~50,"
        "AdFree,0,1\n"
        "priviledge_card_monthly,false,privilege-max-energy-20,privilege-skip-idle,0~1~300,0~1~100,"
        "Max20Energy,30,2\n");
    StartCards();
    // What to bring about (owned, claimed) and what the card must then show. With claimTitle false
    // the button is expected to carry the price.
    struct Case {
        const char* name;
        bool owned, claimed;
        Style gold, plain;
        const char* active;
        bool soldout;
        bool claimTitle;
    };
    // The order matters: the cases share one popup and one player state, and each builds on the
    // one before. A bought card cannot go back to the first case.
    const Case cases[] = {
        {"not bought", false, false, Style::Gold, Style::None, PremiumCardElement::kInactive, false, false},
        {"owned, claimable", true, false, Style::Gold | Style::Claimed, Style::Claimed,
         PremiumCardElement::kActive, false, true},
        {"owned, claimed", true, true, Style::Gold | Style::Claimed, Style::Claimed,
         PremiumCardElement::kActive, true, false},
    };
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case finds the card already owned from the second and must not buy it again.
        if (c.owned && !RetentionLayer::PrivilegeCards::API::IsOwned(kAdFree)) Buy(kAdFree);
        if (c.claimed) RetentionLayer::PrivilegeCards::API::ClaimDailyRewards(kAdFree);
        // A purchase leaves the obtained-rewards popup on top. Popups are hidden one at a time
        // until the cards are on top again; the check against Index{} ends the loop if none is
        // open.
        while (Top() != Index::PrivilegeCard && Top() != Index{}) {
            (void)controller->HidePopupAsync(Top(), {});
            Seconds(0.5);
        }
        // The claim above went straight to the API, past the card's button, so the cards are
        // rebuilt explicitly. The task is held in a variable while the wait lets it run.
        auto refresh = PrivilegeCardOperations::RefreshPrivilegeCardPopupAsync({});
        Seconds(0.5);
        auto* premium = Premium();
        const auto& lines = premium->privilegeTexts;
        ASSERT_EQ(lines.size(), 6u) << "the layout's lines";
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i >= 5) {
                EXPECT_FALSE(lines[i]->gameObject().activeSelf()) << i;
                continue;
            }
            EXPECT_TRUE(lines[i]->gameObject().activeSelf()) << i;
            EXPECT_EQ(lines[i]->state().style, i < 2 ? c.gold : c.plain) << i;
        }
        EXPECT_EQ(lines[0]->state().description, "privilege-ad-free");
        EXPECT_EQ(lines[2]->state().description, "privilege-battle-speed-x3");
        EXPECT_EQ(premium->textActive->text(), c.active);
        EXPECT_EQ(premium->goSoldout->activeSelf(), c.soldout);
        EXPECT_EQ(Title(premium), c.claimTitle ? "Claim" : premium->state().price);
        // Instant rewards are ticked from the purchase on, daily ones only after the day's claim.
        EXPECT_EQ(Ticked(premium->instantRewards[0]), c.owned);
        EXPECT_EQ(Ticked(premium->dailyRewards[0]), !c.owned ? false : c.claimed);
    }
}

// Neighbours stand 154 apart around 0: three items reach from -154 to 154, while two sit half a
// pitch either side, at -77 and 77.
TEST_F(PrivilegeCardPopupTest, RewardRowsAreCentredOnAPitchOf154) {
    struct Row {
        size_t n;
        std::vector<float> x;
    };
    const Row rows[] = {{3, {-154, 0, 154}}, {2, {-77, 77}}, {1, {0}}};
    for (const auto& row : rows)
        for (size_t k = 0; k < row.n; ++k) EXPECT_FLOAT_EQ(PremiumCardElement::RowX(row.n, k), row.x[k]);
    // The same on the layout: the shipped monthly card pays two, the ad-free card one.
    StartCards();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Seconds(1);
    auto* monthly = dynamic_cast<MonthlyCardElement*>(popup->basePrivilegeCardElements[2]);
    ASSERT_NE(monthly, nullptr);
    EXPECT_FLOAT_EQ(platform::AsRect(&monthly->instantRewards[0]->gameObject())->anchoredPosition().x, -77);
    EXPECT_FLOAT_EQ(platform::AsRect(&monthly->instantRewards[1]->gameObject())->anchoredPosition().x, 77);
    // The monthly card pays two instant rewards, so its third slot is switched off and the other
    // two are centred without it.
    EXPECT_FALSE(monthly->instantRewards[2]->gameObject().activeSelf());
    // The card is not bought here; -1 is also the default of daysRemaining.
    EXPECT_EQ(monthly->textTimer->text(), "-1");
    EXPECT_FALSE(Ticked(Premium()->dailyRewards[0]));
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
