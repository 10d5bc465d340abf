/*
 * Taps the idle reward popup's buttons and checks what follows in the wallet, the daily quick
 * claim counts, the stored reminder, the toasts and the popup on top. The fixture's Pass moves the
 * clock by seconds, while Step lets popup motions and tasks finish, so a check on the top popup
 * comes after a Step when a tap opens one. Cases that run in a row share the same idle record and
 * preferences, so they close the popups and, where needed, restore the daily claims between them.
 */
#include "meta_ui/rewards/campaign/idle_reward_operations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "meta/time/timer.h"
#include "meta_ui/rewards/campaign/testing/campaign_rewards_fixture.h"
#include "platform/prefs/preferences.h"
#include "run/services/ports/campaign_links.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Quendar::Core::DateTime;
using std::chrono::hours;
using std::chrono::minutes;
using Timer = RetentionLayer::Timers::Timer;
constexpr const char* kKey = QuickClaimService::TIME_QUICK_CLAIM_LOCAL_SAVE;

class IdleRewardOperationsTest : public Testing::CampaignRewardsFixture {
protected:
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void CloseAll() {
        auto hidden = popups->HideAllPopupAsync({});
        Step(40);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
    // The fallback tells a key that was never written from one that holds an empty text; the tests
    // expect each of them in different places.
    std::string Reminder() { return prefs->GetString(kKey, "<absent>"); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& t : toasts->shown) out.push_back(t.Description);
        return out;
    }
    int32_t Gold() { return Owned(ResourceType::Currency, 0); }
    int32_t EnergyLeftToday() { return Idles::GetQuickClaimEnergyGoods().quantity; }
};

TEST_F(IdleRewardOperationsTest, ClaimAllPaysTheWalletRestartsTheWindowAndShowsTheGrantOnTop) {
    OpenIdle();
    ASSERT_EQ(popups->GetTopPopup(), PopupIndex::IdleReward);
    // No idle tick has passed yet, so the tap is answered with a toast and no grant popup opens.
    TapIn(Idle(), "btn_claim");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No rewards to claim"});
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::IdleReward);

    const int32_t before = Gold();
    Pass(10 * 60);
    TapIn(Idle(), "btn_claim");
    Step(40);
    EXPECT_GT(Gold(), before);
    // The value counts down to the window's finish, so a window that has just restarted reads its
    // full four hours.
    EXPECT_EQ(Idles::GetElapsedIdleTime(), hours(4)) << "a new window";
    EXPECT_TRUE(Idles::GetUnclaimedResources().empty());
    EXPECT_EQ(Idle().PopupState()->idleTime, hours(4)) << "the popup on top was refreshed";
    // Four hours left is more than half of the window, so the chest is closed again.
    EXPECT_TRUE(Idle().settings.chestClosed->activeSelf());
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
    // The record on the save file holds the restarted window.
    EXPECT_NE(SavedRecord("IdleData").find(Idles::GetData()->lastWithdrawTime.ToString()), std::string::npos);
}

TEST_F(IdleRewardOperationsTest, TheEnergyReminderIsSilencedForEightDates) {
    Energy(500);
    const DateTime now = Timer::Instance().Now();
    struct Case {
        const char* name;
        std::string stored;
        bool asks;
        const char* after;  // the reminder afterwards
    };
    // Midnight seven dates back is the longest ago that still silences the question: depending on
    // the present time of day, nearly eight full days may have gone by.
    const std::string sevenBefore = QuickClaimService::RoundTripText(now.Date().AddDays(-7));
    const std::string eightBefore = QuickClaimService::RoundTripText(now.AddDays(-8));
    const std::string future = QuickClaimService::RoundTripText(now.AddDays(3));
    // Only an empty text or one eight dates old brings the question up. A time ahead of the clock
    // and a text that cannot be read both leave it silenced, and both stay stored as they are.
    for (const Case& c :
         {Case{"never silenced", "", true, ""}, Case{"seven dates before", sevenBefore, false, nullptr},
          Case{"eight dates before", eightBefore, true, ""},
          Case{"from a clock set back", future, false, nullptr},
          Case{"unreadable", "garbage", false, nullptr}}) {
        SCOPED_TRACE(c.name);
        prefs->SetString(kKey, c.stored);
        const int32_t left = EnergyLeftToday();
        OpenIdle();
        TapIn(Idle(), "btn_quick_claim");
        Step(30);
        if (c.asks) {
            EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ConfirmQuickClaim);
            EXPECT_EQ(EnergyLeftToday(), left) << "nothing claimed before the answer";
        } else {
            EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
            // With the question silenced, the tap itself spends one of the day's claims.
            EXPECT_EQ(EnergyLeftToday(), left - 1);
        }
        // A null "after" means the stored text must be unchanged, while the lapsed reminder must
        // have been cleared to an empty text.
        EXPECT_EQ(Reminder(), c.after ? std::string(c.after) : c.stored);
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        // A fresh day's claims for the next case.
        Idles::GetData()->quickClaimData = {};
    }
}

TEST_F(IdleRewardOperationsTest, OnlyATickedConfirmationSilencesAndItClaimsWithoutCheckingAgain) {
    Energy(500);
    auto confirm = [&](bool tick, const char* button) {
        OpenIdle();
        TapIn(Idle(), "btn_quick_claim");
        Step(30);
        ASSERT_EQ(popups->GetTopPopup(), PopupIndex::ConfirmQuickClaim);
        auto* popup = Loaded<ConfirmQuickClaimPopup>(PopupIndex::ConfirmQuickClaim);
        // The toggle starts unticked at each opening, so a single tap ticks it.
        if (tick) TapIn(*popup, "Remind");
        TapIn(*popup, button);
        Step(30);
    };
    const int32_t left = EnergyLeftToday();
    confirm(true, "btn_cancel");
    EXPECT_EQ(Reminder(), "<absent>") << "ticked, then cancelled: nothing stored";
    EXPECT_EQ(EnergyLeftToday(), left);
    ASSERT_NO_FATAL_FAILURE(CloseAll());
    confirm(false, "btn_confirm");
    EXPECT_EQ(Reminder(), "<absent>");
    EXPECT_EQ(EnergyLeftToday(), left - 1);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
    ASSERT_NO_FATAL_FAILURE(CloseAll());
    confirm(true, "btn_confirm");
    EXPECT_EQ(Reminder(), QuickClaimService::RoundTripText(Timer::Instance().Now()));
    // The unticked confirmation took the first claim and this one the second: ticking changes the
    // reminder, not the price or the count.
    EXPECT_EQ(EnergyLeftToday(), left - 2);
    ASSERT_NO_FATAL_FAILURE(CloseAll());
    // Silenced, the facade's checks still come first.
    Idles::GetData()->quickClaimData = {};
    // With the claims restored and 5 energy against a price of 10, the refusal can only come from
    // the energy, not from a used-up day.
    Energy(5);
    OpenIdle();
    TapIn(Idle(), "btn_quick_claim");
    ASSERT_FALSE(toasts->shown.empty());
    EXPECT_EQ(Toasts().back(), "Not enough resource");
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::IdleReward);
}

TEST_F(IdleRewardOperationsTest, TheAdvertClaimPaysOnlyAWatchedAdvert) {
    OpenIdle();
    ads->refuse = true;
    TapIn(Idle(), "btn_quick_claim_ads");
    // The advert was asked for under its description key even though it was refused, so the count
    // of 2 below shows that asking alone costs nothing.
    EXPECT_EQ(ads->shown, std::vector<std::string>{"watch_ads_to_claim_idle_reward"});
    EXPECT_EQ(Idles::GetQuickClaimByAdsCount(), 2) << "a refused advert grants and counts nothing";
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::IdleReward);
    ads->refuse = false;
    // Two watched adverts use up the day: the count goes from 2 to 1, then to 0.
    for (int left : {1, 0}) {
        TapIn(Idle(), "btn_quick_claim_ads");
        Step(30);
        EXPECT_EQ(Idles::GetQuickClaimByAdsCount(), left);
        EXPECT_EQ(Idle().PopupState()->quickClaimAdsLeft, left) << "the claim refreshed the popup";
        EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        OpenIdle();
    }
    // Emptied so that the last check sees only what the third tap asks for.
    ads->shown.clear();
    TapIn(Idle(), "btn_quick_claim_ads");
    ASSERT_FALSE(toasts->shown.empty());
    EXPECT_EQ(Toasts().back(), "Out of quick claim");
    EXPECT_TRUE(ads->shown.empty()) << "no advert is offered";
}

TEST(QuickClaimReminderText, IsTheRoundTripFormAndReadsBack) {
    const DateTime at = DateTime::FromUtc(2025, 6, 1, 15);
    EXPECT_EQ(QuickClaimService::RoundTripText(at), "2025-06-01T15:00:00.0000000Z");
    // One TickSpan unit is 100 ns, so 5 of them land in the seventh fraction digit; a text with
    // fewer digits would lose them.
    EXPECT_EQ(QuickClaimService::RoundTripText(at + Quendar::Core::TickSpan(5)),
              "2025-06-01T15:00:00.0000005Z");
    EXPECT_EQ(DateTime::TryParse(QuickClaimService::RoundTripText(at)), at);
}

TEST_F(IdleRewardOperationsTest, TheStateReadsTheFacadeAndTheLinkOpensThePopup) {
    Pass(90);
    const auto state = IdleRewardOperations::GetPopupState();
    // Ninety seconds into a four hour window leaves 3 h 58 min 30 s.
    EXPECT_EQ(state->idleTime, hours(4) - std::chrono::seconds(90)) << "read before the banking";
    EXPECT_EQ(state->maxIdleTime, hours(4));
    EXPECT_EQ(state->chapterId, 0);
    EXPECT_GT(state->moneyRate, 0);
    EXPECT_EQ(state->quickClaimAdsLeft, 2);
    EXPECT_FALSE(Idles::GetUnclaimedResources().empty()) << "the whole tick is banked";
    // The opener has to be empty beforehand, or the check after the registration would prove
    // nothing.
    ASSERT_FALSE(GameSystem::CampaignLinks::showIdleRewardPopup);
    RegisterCampaignRewardLinks();
    ASSERT_TRUE(GameSystem::CampaignLinks::showIdleRewardPopup);
    GameSystem::CampaignLinks::showIdleRewardPopup();
    Step(30);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::IdleReward);
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
