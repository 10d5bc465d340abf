/*
 * Shows the popup through the popup controller with hand-made states and reads the result from its
 * widgets and from the meta clock. Building the state by hand lets a case set the time left, the
 * offers and the counts directly, without bringing the idle facade to that point. The callbacks
 * write into a shared list, which shows the taps that got through and their order. The last test
 * does the same for the confirmation popup of the energy claim.
 */
#include "meta_ui/rewards/campaign/idle_reward_popup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "meta_ui/rewards/campaign/testing/campaign_rewards_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/container_economy.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::Popup {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using Timer = RetentionLayer::Timers::Timer;

// A missing widget gives a text that matches no expectation, so the check fails instead of
// following a null pointer.
std::string TextOf(platform::Text* text) {
    return text ? text->text() : "<none>";
}

class IdleRewardPopupTest : public Testing::CampaignRewardsFixture {
protected:
    // A state as the operations build it, with callbacks that write down their calls.
    std::shared_ptr<IdleRewardPopup::State> Sample(Quendar::Core::TickSpan idleTime) {
        auto state = std::make_shared<IdleRewardPopup::State>();
        state->chapterId = 0;
        state->moneyRate = 120;
        state->expRate = 30;
        state->idleTime = idleTime;
        state->maxIdleTime = hours(4);
        // The offer comes from the facade, so it carries the real energy price; tests replace only
        // its quantity and state.
        state->quickClaimEnergyResource = Idles::GetQuickClaimEnergyGoods();
        state->quickClaimAdsLeft = 2;
        // The callbacks capture the fixture and only record, so a tap on a sampled state claims
        // nothing.
        state->onClickClaim = [this] { calls.push_back("claim"); };
        state->onClickQuickClaim = [this](QuickClaimType type) {
            calls.push_back(type == QuickClaimType::Energy ? "energy" : "ads");
        };
        return state;
    }
    // Tests call this again without hiding first, so a later call hands a new state to a popup
    // that is still open. The steps give the show time to finish.
    void Show(std::shared_ptr<IdleRewardPopup::State> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::IdleReward, std::move(state), {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    bool ChestOpen() { return Idle().settings.chestOpen->activeSelf(); }
    bool ChestClosed() { return Idle().settings.chestClosed->activeSelf(); }
    // Reads the text on the "Timer" object, which is what the player sees, rather than the
    // countdown's own values.
    std::string CountUp() {
        return TextOf(Find(&Idle().gameObject(), "Timer")->GetComponent<platform::Text>());
    }
    // 1 is fully grey and 0 is full colour.
    float Tone(Widgets::ButtonGeneral* button) { return button->settings.btnImage->toneIntensity(); }

    std::vector<std::string> calls;
};

TEST_F(IdleRewardPopupTest, TheChestTheCountUpAndTheListenerFollowTheWindow) {
    struct Case {
        const char* name;
        Quendar::Core::TickSpan idleTime;
        bool open;
        const char* countUp;
    };
    // Half of the four hour window is two hours, and two hours or fewer left shows the open chest.
    // The count-up is the window minus the time left, held at four hours: an hour past full gives
    // 4 + 1 = 5, shown as 04:00:00, and three hours left gives 01:00:00.
    for (const Case& c :
         {Case{"full", Quendar::Core::TickSpan::zero(), true, "04:00:00"},
          Case{"past full", -hours(1), true, "04:00:00"}, Case{"exactly half", hours(2), true, "02:00:00"},
          Case{"three hours left", hours(3), false, "01:00:00"}}) {
        SCOPED_TRACE(c.name);
        Show(Sample(c.idleTime));
        EXPECT_EQ(ChestOpen(), c.open);
        EXPECT_EQ(ChestClosed(), !c.open);
        EXPECT_EQ(CountUp(), c.countUp);
        // Gives the time until the listener is due, or the largest span when none is registered
        // under the key. With three hours left it is due in 3 - 2 = 1 hour, or 3600 s, less the
        // clock's tick since then.
        const auto due = Timer::Instance().GetCurrentTime(IdleRewardPopup::IDLE_REWARD_KEY);
        if (c.open)
            EXPECT_EQ(due, Quendar::Core::TickSpan::max()) << "no listener while the chest is open";
        else  // the meta clock has ticked once since the set-up
            EXPECT_NEAR(std::chrono::duration<double>(due).count(), 3600, 1.01);
        // The list's interval task runs in every case, whichever chest is shown.
        EXPECT_NE(Timer::Instance().GetIntervalTask(IdleRewardPopup::TIMER_KEY), nullptr);
    }
    // The full window stops counting at its first tick.
    Show(Sample(Quendar::Core::TickSpan::zero()));
    // The count-up starts at its maximum here, so three more seconds must not carry it past four
    // hours.
    Pass(3);
    EXPECT_EQ(CountUp(), "04:00:00");
    // The closed chest opens when the listener is due, an hour later.
    Show(Sample(hours(3)));
    // One jump over the whole hour is enough for the listener to fire; the widgets are read after
    // the step that follows.
    Timer::Instance().Tick(hours(1));
    Step();
    EXPECT_TRUE(ChestOpen());
    EXPECT_FALSE(ChestClosed());
    // The listener fires once and is gone afterwards, so the opened chest leaves nothing on the
    // clock.
    EXPECT_EQ(Timer::Instance().GetCurrentTime(IdleRewardPopup::IDLE_REWARD_KEY),
              Quendar::Core::TickSpan::max());
}

TEST_F(IdleRewardPopupTest, TheQuickClaimsGreyAndTheirTextsFollowTheOffers) {
    // The popup has to be shown before Idle() is asked for it, so the lambda puts both into the
    // initialiser of the reference.
    auto& popup = [&]() -> IdleRewardPopup& {
        Show(Sample(hours(1)));
        return Idle();
    }();
    EXPECT_EQ(TextOf(popup.settings.textMoneyRate), "120/h");
    EXPECT_EQ(TextOf(popup.settings.textExpRate), "30/h");
    EXPECT_EQ(TextOf(popup.settings.textChapter), "0. The Prize Arcade");
    // The 4 in the title comes from the state's maxIdleTime, cut to whole hours.
    EXPECT_EQ(
        TextOf(popup.settings.title),
        "Complete higher chapters to earn more rewards.\nIdle Rewards can accumulate for up to 4 hours.");
    struct Case {
        const char* name;
        int32_t energyLeft;
        GoodsState offer;
        int32_t adsLeft;
        bool energyGrey, dot, adsGrey;
        const char* energyText;
        const char* adsText;
    };
    // The energy button greys on the quantity alone, while the dot needs CanBuy. That is why
    // "cannot afford", with one claim left, has a coloured button and no dot. The advert count
    // goes from 2 to 0 beside it, to show that the two offers do not affect each other.
    for (const Case& c : {
             Case{"can buy", 2, GoodsState::CanBuy, 2, false, true, false, "(<#9CE357>2</color>/2)",
                  "(<#9CE357>2</color>/2)"},
             Case{"out of stock", 0, GoodsState::OutOfStock, 1, true, false, false, "(<#FF5752>0</color>/2)",
                  "(<#9CE357>1</color>/2)"},
             Case{"cannot afford", 1, GoodsState::CannotAfford, 0, false, false, true,
                  "(<#9CE357>1</color>/2)", "(<#FF5752>0</color>/2)"},
         }) {
        SCOPED_TRACE(c.name);
        auto state = Sample(hours(1));
        state->quickClaimEnergyResource =
            state->quickClaimEnergyResource.WithQuantity(c.energyLeft).WithState(c.offer);
        state->quickClaimAdsLeft = c.adsLeft;
        Show(state);
        // The popup was fetched once before the loop; each Show refills the same object, so the
        // reference stays good.
        EXPECT_FLOAT_EQ(Tone(popup.settings.btnQuickClaim), c.energyGrey ? 1 : 0);
        EXPECT_EQ(popup.settings.objectQuickClaimNoti->activeSelf(), c.dot);
        EXPECT_FLOAT_EQ(popup.settings.lockElementAds->settings.toneEffect->toneIntensity(),
                        c.adsGrey ? 1 : 0);
        EXPECT_EQ(TextOf(popup.settings.textAttemptCurrency), c.energyText);
        EXPECT_EQ(TextOf(popup.settings.textAttemptAds), c.adsText);
        // The price turns red for either reason not to buy, whether sold out or too little energy,
        // although the button greys only for the first.
        EXPECT_EQ(TextOf(popup.settings.quickClaimCurrency->settings.textValue),
                  c.offer == GoodsState::CanBuy ? "<color=#FFFCDC>10</color>" : "<color=#FF5752>10</color>");
    }
    // Grey buttons still answer taps: the operations toast.
    calls.clear();
    // The last case left the advert offer grey, and its tap must still reach the callback.
    TapIn(popup, "btn_quick_claim");
    TapIn(popup, "btn_quick_claim_ads");
    TapIn(popup, "btn_claim");
    EXPECT_EQ(calls, (std::vector<std::string>{"energy", "ads", "claim"}));
}

TEST_F(IdleRewardPopupTest, TheListTurnsOverEachIdleTickAndARefreshKeepsThePose) {
    Show(Sample(hours(4)));
    auto& popup = Idle();
    // The window has only just begun, so no whole tick is there to be banked.
    EXPECT_TRUE(popup.settings.containerEconomy->ElementStates().empty());
    EXPECT_FLOAT_EQ(Tone(popup.settings.btnClaim), 1) << "nothing banked: the claim is grey";
    // Sixty seconds make one idle tick. No new state is given, so the change in the list can only
    // come from the popup's interval task.
    Pass(60);
    EXPECT_FALSE(popup.settings.containerEconomy->ElementStates().empty())
        << "a whole tick is banked and shown";
    EXPECT_FLOAT_EQ(Tone(popup.settings.btnClaim), 0);
    // A refresh on screen: the tween is not set back to its hidden start.
    auto* group = popup.gameObject().GetComponent<platform::CanvasGroup>();
    ASSERT_FLOAT_EQ(group->alpha(), 1);
    // The alpha is checked right after the call and before any step, when a tween set back to its
    // start would show the popup hidden.
    auto refresh = popup.RefreshAsync(Sample(hours(3)), {});
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Step(30);
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());
    // Hiding takes both registrations off the meta clock.
    auto hidden = GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
        GameSystem::PopupIndex::IdleReward, {});
    Step(30);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    // The refresh above left three hours on the window, so a chest listener was registered along
    // with the interval task, and hiding had both to remove.
    EXPECT_EQ(Timer::Instance().GetIntervalTask(IdleRewardPopup::TIMER_KEY), nullptr);
    EXPECT_EQ(Timer::Instance().GetCurrentTime(IdleRewardPopup::IDLE_REWARD_KEY),
              Quendar::Core::TickSpan::max());
}

TEST_F(IdleRewardPopupTest, TheConfirmationAsksAfreshEachOpeningAndAnswersOnlyConfirm) {
    std::vector<bool> answers;
    // The callback writes into the answers list by reference, so the list is declared first and
    // outlives the popups opened here.
    auto open = [&](int32_t left) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ConfirmQuickClaim,
            std::make_shared<ConfirmQuickClaimPopup::State>(Idles::QuickClaimEnergyCost(), left, 1,
                                                            [&](bool remind) { answers.push_back(remind); }),
            {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    };
    // With no attempts left the popup still opens and shows the zero in red; it draws the count it
    // is given.
    open(0);
    auto* popup = Loaded<ConfirmQuickClaimPopup>(PopupIndex::ConfirmQuickClaim);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(
        TextOf(popup->settings.textSpend),
        "Would you like to spend <color=#00FFFF>10</color> <sprite name=eco_Energy> \nto get 1 hours of "
        "Idle Rewards?");
    EXPECT_EQ(TextOf(popup->settings.textAttempt), "Attempt Left: <color=#FF5752>0</color>");
    // Ticked and then cancelled, which must neither send an answer nor leave the tick for the next
    // opening.
    TapIn(*popup, "Remind");
    EXPECT_TRUE(popup->settings.toggle->isOn());
    TapIn(*popup, "btn_cancel");
    Step(30);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
    open(2);
    // The pointer from the first opening is used again: the same popup object is reused, so an old
    // tick would still be there had the opening not cleared it.
    EXPECT_FALSE(popup->settings.toggle->isOn()) << "every opening starts unticked";
    TapIn(*popup, "btn_hide");
    Step(30);
    open(2);
    TapIn(*popup, "Remind");
    TapIn(*popup, "btn_confirm");
    Step(30);
    // Three openings give one answer: cancelling and hiding send nothing, and confirming passes on
    // the ticked toggle as true.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
