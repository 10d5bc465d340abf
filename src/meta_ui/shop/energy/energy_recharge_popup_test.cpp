// The energy recharge popup from its shipped layout on the real popup controller, opened by the
// header's opener and bought by taps through the input system.
#include "meta_ui/shop/energy/energy_recharge_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/energy/energy_packs.h"
#include "meta/notification/noti_system.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/time_formats.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/energy/energy_pack_element.h"
#include "meta_ui/shop/energy/energy_recharge_operations.h"
#include "meta_ui/shop/energy/testing/energy_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Shop {
namespace {

using Packs = RetentionLayer::Stamina::API;
using RetentionLayer::StaminaType;
using RetentionLayer::Timers::TimeFormats;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

// These tests open the energy recharge popup, tap its buttons or change the energy behind it, and
// compare what its elements then show with the expected strings. Pack purchases and energy levels
// are set before OpenPopup wherever the first state shown matters. The text helpers go through
// Popup() without a null check, so they need a popup that has already been opened. Expected
// countdowns are not written as constants: Span formats the duration that the resource operations
// report at that moment. The subscription test instead counts the observers on the stamina
// counter, relative to a base taken before the first opening.
class EnergyRechargePopupTest : public Testing::EnergyFixture {
protected:
    // The energy as the counter writes it, inside the element's own colour.
    std::string EnergyText() {
        // The element wraps the whole text in one outer colour, and the amount has a colour tag of
        // its own inside it. For 12 energy, "<color=#FFFCDC><#69e4f3>12</color>/30</color>" comes
        // back as "<#69e4f3>12</color>/30". The opening tag is checked, while the closing one is
        // cut off by its length alone.
        const std::string text = Popup()->settings.energyElement->settings.textValue->text();
        const std::string open = "<color=#FFFCDC>", close = "</color>";
        EXPECT_EQ(text.rfind(open, 0), 0u) << text;
        return text.substr(open.size(), text.size() - open.size() - close.size());
    }
    static std::string TimerText(RetentionLayer::Timers::TimerCountdown* timer) {
        return timer->gameObject().GetComponent<platform::Text>()->text();
    }
    std::string NextText() { return TimerText(Popup()->settings.nextEnergyTimer); }
    std::string FullText() { return TimerText(Popup()->settings.fullEnergyTimer); }
    // The flags choose the fields, so the expected string must be built with the same set as the
    // timer it is compared with: minutes and seconds for the next point, hours as well for full
    // energy.
    static std::string Span(Quendar::Core::TickSpan span, TimeFormats format) {
        return RetentionLayer::Timers::TimeFormatsExtensions::ToFormattedTimeInSeconds(span, format);
    }
    // The lookup result is used directly, so the stamina counter must already exist. The count
    // covers whoever observes energy, not just the popup, which is why the tests compare it with a
    // base and not with zero.
    static size_t EnergyObservers() {
        const auto& counters = RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources();
        return counters
            .find(RetentionLayer::Economy::Inventories::ObservableKey(ResourceType::Stamina, Id(0)))
            ->second->ObserverCount();
    }
};

TEST_F(EnergyRechargePopupTest, ASoldOutPackIsGreyedMarkedWithoutItsDotAndTheFreePackShowsNoCount) {
    // Four purchases use up the whole limit of pack 2, which the currency case below reads as 0
    // left of 4. They come before the opening, so the popup's very first state is already sold
    // out.
    for (int i = 0; i < 4; ++i) Packs::BuyPack(2);
    OpenPopup();
    struct Case {
        const char* name;
        EnergyPackElement* pack;
        float tone;
        bool soldOut;
        std::string count;
    };
    const auto& s = Popup()->settings;
    // The count reads as purchases left over the limit, and the colour of the left number changes
    // at zero. The advert pack is untouched at 3 of 3, and the free pack's empty string means no
    // count at all.
    for (const Case& c : {Case{"advert", s.energyPackAds, 0, false, "(<#9CE357>3</color>/3)"},
                          Case{"currency", s.energyPackCurrency, 1, true, "(<#FF5752>0</color>/4)"},
                          Case{"free", s.energyPackFree, 0, false, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pack->settings.uiEffect->toneIntensity(), c.tone);
        EXPECT_EQ(c.pack->settings.rectSoldOut->activeSelf(), c.soldOut);
        // An assertion that ends the test is needed here because the next line dereferences the
        // dot.
        ASSERT_NE(c.pack->settings.iconNoti, nullptr);
        EXPECT_EQ(c.pack->settings.iconNoti->activeSelf(), !c.soldOut);
        EXPECT_EQ(c.pack->settings.textPackage->text(), c.count);
    }
    EXPECT_EQ(s.energyPackFree->settings.currencyElement, nullptr) << "the free pack has no price";
    EXPECT_EQ(s.energyPackCurrency->settings.currencyElement->settings.textValue->text(),
              "<color=#FF5752>0</color>")
        << "past the day's prices, in the sold-out colour";
}

TEST_F(EnergyRechargePopupTest, TappingTheFreePackBuysItAndTheOpenPopupShowsItSoldOut) {
    SetEnergy(12);
    OpenPopup();
    EXPECT_EQ(EnergyText(), "<#69e4f3>12</color>/30");
    Tap(Popup()->settings.energyPackFree->settings.button);
    // The free pack gives 10 energy, so 12 becomes 22. Its single use is enough to sell it out, as
    // the checks below show.
    EXPECT_EQ(Energy(), 22);
    EXPECT_EQ(Packs::GetUsedPackAmount(3), 1);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
    // The reward popup now lies on top, but the recharge popup is still open beneath it, so its
    // text can be read without closing anything.
    EXPECT_EQ(EnergyText(), "<#69e4f3>22</color>/30");
    EXPECT_TRUE(Popup()->settings.energyPackFree->settings.rectSoldOut->activeSelf());
    // The popup's state is checked as well as the visible marker, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(Popup()->PopupState()->energyPackFree.energyGood.goodsState, GoodsState::OutOfStock);
}

TEST_F(EnergyRechargePopupTest, EnergyChangedWhileOpenMovesTheTextAndTheCountdownsAtOnce) {
    SetEnergy(20);
    Pass(1);  // the regeneration's cycle restarts on the meta clock's next tick
    OpenPopup();
    // Without this check the comparison below would also pass if both sides were zero.
    EXPECT_NE(FullText(), "00:00:00");
    EXPECT_EQ(FullText(), Span(Operations::GetFullWithdrawnDuration(StaminaType::Energy),
                               TimeFormats::Hours | TimeFormats::Minutes | TimeFormats::Seconds));
    const std::string before = FullText();
    SetEnergy(5);
    // No frame is run between the change and these reads, so the popup has to react within the
    // SetEnergy call itself. Dropping from 20 to 5 leaves 25 points to regain instead of 10, hence
    // the different full countdown.
    EXPECT_EQ(EnergyText(), "<#69e4f3>5</color>/30");
    EXPECT_NE(FullText(), before);
    EXPECT_EQ(FullText(), Span(Operations::GetFullWithdrawnDuration(StaminaType::Energy),
                               TimeFormats::Hours | TimeFormats::Minutes | TimeFormats::Seconds));
    EXPECT_EQ(NextText(), Span(Operations::GetNextWithdrawnDuration(StaminaType::Energy),
                               TimeFormats::Minutes | TimeFormats::Seconds));
}

TEST_F(EnergyRechargePopupTest, AtFullEnergyBothCountdownsShowZeroAndDoNotTick) {
    // 40 lies above the limit of 30, so this covers energy beyond full and not just exactly full.
    SetEnergy(40);
    OpenPopup();
    EXPECT_EQ(EnergyText(), "<#69e4f3>40</color>/30");
    EXPECT_EQ(NextText(), "00:00");
    EXPECT_EQ(FullText(), "00:00:00");
    Step(180);
    EXPECT_EQ(NextText(), "00:00");
    EXPECT_EQ(FullText(), "00:00:00");
}

TEST_F(EnergyRechargePopupTest, ReopeningKeepsOneEnergySubscriptionAndHidingEndsIt) {
    const size_t base = EnergyObservers();
    for (int i = 0; i < 3; ++i) {
        OpenPopup();
        Tap(Popup()->settings.buttonHide);
        EXPECT_FALSE(Stacked(PopupIndex::EnergyRecharge));
        // Checking inside the loop catches a subscription that outlives its popup on the first
        // round, before later rounds could hide it.
        EXPECT_EQ(EnergyObservers(), base);
    }
    // Set up again while still on top (a second opening): still one.
    OpenPopup();
    // The popup is shown again without being hidden first, so a setup that subscribed without
    // dropping the earlier subscription would give base + 2.
    EnergyRechargeOperations::ShowEnergyRechargePopup();
    Step(30);
    EXPECT_EQ(EnergyObservers(), base + 1);
    EXPECT_TRUE(Popup()->IsFollowingEnergy());
    // A refresh subscribes nothing more.
    auto refreshed = EnergyRechargeOperations::RefreshEnergyRechargePopup({});
    Step();
    // The refresh must have finished, or the unchanged count below would prove nothing.
    EXPECT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(EnergyObservers(), base + 1);
}

}  // namespace
}  // namespace Game::MetaUI::Shop
