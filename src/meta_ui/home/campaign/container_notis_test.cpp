// The campaign bar's red dots on the shipped layout: either flag lights a two-flag dot, the gated
// dots start following at their feature's opening, and every binding ends with the next setup or
// hide, however many there were.
#include "meta_ui/home/campaign/container_notis.h"

#include <gtest/gtest.h>

#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using Features = RetentionLayer::Features::API;
using Noti = RetentionLayer::Notification::NotiSystem;

class ContainerNotisTest : public Testing::CampaignFixture {
protected:
    // Reads the dot's own active flag, not its visibility in the hierarchy, so a dot can be
    // checked while its button is hidden.
    bool Dot(const char* button) { return Find(&InView(button), "Noti")->activeSelf(); }
};

TEST_F(ContainerNotisTest, EitherFlagLightsItsDotAndTheGatedDotsWaitForTheirFeature) {
    // Raised before the feature opens; the later binding tells the current value, so the dot
    // lights without another change.
    Noti::Idles::TimerFinishProperty().SetValue(true);
    Open();
    EXPECT_FALSE(Dot("btn_idle_reward"));  // the idle rewards are not open yet: its look stays
    Features::ActiveFeatures({FeaturesType::UnlockIdleReward});
    EXPECT_TRUE(Dot("btn_idle_reward"));  // opened while shown: followed from then on
    Noti::Idles::TimerFinishProperty().SetValue(false);
    EXPECT_FALSE(Dot("btn_idle_reward"));
    // The timer flag is off by now, so the second flag alone lights the dot.
    Noti::Idles::HasQuickClaimEnergy().SetValue(true);
    EXPECT_TRUE(Dot("btn_idle_reward"));

    Noti::Inventories::HasNotiProperty().SetValue(true);
    EXPECT_TRUE(Dot("btn_drawer"));
    platform::ReactiveProperty<bool> mail(false);
    GameSystem::CampaignLinks::mailHasNotiProperty = [&] { return &mail; };
    // The mail link is read during setup, so the property set above is followed only after a new
    // one.
    auto setup = Dots().SetupAsync({});
    // Inventories go off while mail is still false, which turns the dot off; mail alone then
    // lights it again.
    Noti::Inventories::HasNotiProperty().SetValue(false);
    EXPECT_FALSE(Dot("btn_drawer"));
    mail.SetValue(true);
    EXPECT_TRUE(Dot("btn_drawer"));

    Noti::Campaigns::HasClaimedMileStonesProperty().SetValue(true);
    Noti::PrivilegeCards::HasDailyRewardsProperty().SetValue(true);
    EXPECT_TRUE(Dot("btn_chapter_reward"));
    EXPECT_TRUE(Dot("btn_privilege_card"));
    // Set while the feature is locked: the dot stays dark, and the activation below picks the
    // value up.
    Noti::SevenDaysQuests::HasRewardProperty().SetValue(true);
    EXPECT_FALSE(Dot("btn_seven_quest"));
    Features::ActiveFeatures({FeaturesType::UnlockSevenDaysQuest});
    EXPECT_TRUE(Dot("btn_seven_quest"));
}

TEST_F(ContainerNotisTest, EachDotFollowsThroughOneBindingAfterAnyNumberOfSetupsAndHides) {
    // Active before the first Open, so the gated dots are bound during each setup as well.
    Features::ActiveFeatures({FeaturesType::UnlockIdleReward, FeaturesType::UnlockSevenDaysQuest});
    Open();
    // With the Open above this makes six setups; one binding left behind by each would give a flag
    // six observers instead of one.
    for (int i = 0; i < 5; ++i) {
        auto hidden = view->HideAsync({});
        Step();
        Open();
    }
    for (auto* flag :
         {&Noti::Idles::TimerFinishProperty(), &Noti::Idles::HasQuickClaimEnergy(),
          &Noti::Campaigns::HasClaimedMileStonesProperty(), &Noti::Inventories::HasNotiProperty(),
          &Noti::PrivilegeCards::HasDailyRewardsProperty(),
          &Noti::SevenDaysQuests::HasUnclaimedQuestProperty(), &Noti::SevenDaysQuests::HasRewardProperty()})
        EXPECT_EQ(flag->ObserverCount(), 1u);
    auto hidden = view->HideAsync({});
    Step();
    EXPECT_EQ(Noti::Idles::TimerFinishProperty().ObserverCount(), 0u);
    EXPECT_EQ(Noti::Inventories::HasNotiProperty().ObserverCount(), 0u);
    // With the bindings gone the change reaches no one, and the dot keeps the dark look it had
    // when hidden.
    Noti::Campaigns::HasClaimedMileStonesProperty().SetValue(true);
    EXPECT_FALSE(Dot("btn_chapter_reward"));
}

}  // namespace
}  // namespace Game::MetaUI::Home
