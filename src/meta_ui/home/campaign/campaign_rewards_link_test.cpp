// The bar's idle button opens the real idle reward popup's state once the reward screens fill their
// link, as the main menu's start-up does.
#include <gtest/gtest.h>

#include <memory>

#include "config/tables/meta/idle_reward_config.h"
#include "meta/progression/features_api.h"
#include "meta/rewards/idles_api.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "meta_ui/rewards/campaign/idle_reward_operations.h"
#include "meta_ui/rewards/campaign/idle_reward_popup.h"

namespace Game::MetaUI::Home {
namespace {

class CampaignRewardsLinkTest : public Testing::CampaignFixture {
protected:
    void TearDown() override {
        RetentionLayer::Idles::API::Slot::ResetForTesting();
        CampaignFixture::TearDown();
    }
};

TEST_F(CampaignRewardsLinkTest, TheIdleButtonOpensTheIdleRewardsWithTheirState) {
    using Idles = RetentionLayer::Idles::API;
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->IdleRewardConfig = RetentionLayer::Testing::CsvTable<Config::IdleRewardConfig>(
        RetentionLayer::Testing::ShippedTableText("Configuration/IdleReward"));
    Config::Loader::Install(set);
    Idles::Slot::ResetForTesting();
    Idles::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Idles::IdleData>>(
            "IdleData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    Idles::Initialize();
    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockIdleReward});
    Frontend::UI::Popup::RegisterCampaignRewardLinks();
    Open();
    popups->shown.clear();
    TapView("btn_idle_reward");
    Step(2);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::IdleReward);
    auto state =
        std::dynamic_pointer_cast<Frontend::UI::Popup::IdleRewardPopup::State>(popups->shown[0].state);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->maxIdleTime, std::chrono::hours(4));
    EXPECT_EQ(state->quickClaimAdsLeft, 2);
}

}  // namespace
}  // namespace Game::MetaUI::Home
