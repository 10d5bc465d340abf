// The bar's idle and chapter-reward buttons open the real reward popups' states once the reward
// screens fill their links, as the main menu's start-up does.
#include <gtest/gtest.h>

#include <memory>

#include "config/tables/meta/idle_reward_config.h"
#include "meta/progression/features_api.h"
#include "meta/rewards/idles_api.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"
#include "meta_ui/rewards/campaign/idle_reward_operations.h"
#include "meta_ui/rewards/campaign/idle_reward_popup.h"

namespace Game::MetaUI::Home {
namespace {

// Checks the popup requests the bar makes, by index and by the type and content of the state
// passed along.
class CampaignRewardsLinkTest : public Testing::CampaignFixture {
protected:
    void TearDown() override {
        // The slot is static and its storage was built on the fixture's queue, so it is emptied
        // before the base class takes the fixture down.
        RetentionLayer::Idles::API::Slot::ResetForTesting();
        CampaignFixture::TearDown();
    }
};

// The order of the preparation matters: table, then record storage, then the idle rewards, then
// the feature and the links, and only then the view.
TEST_F(CampaignRewardsLinkTest, TheIdleButtonOpensTheIdleRewardsWithTheirState) {
    using Idles = RetentionLayer::Idles::API;
    // A copy of the current tables is changed and installed, so the shared set stays as it was and
    // only the idle reward table differs.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->IdleRewardConfig = RetentionLayer::Testing::CsvTable<Config::IdleRewardConfig>(
        RetentionLayer::Testing::ShippedTableText("Configuration/IdleReward"));
    Config::Loader::Install(set);
    // Drops whatever slot an earlier test left, so Initialize starts from this test's storage.
    Idles::Slot::ResetForTesting();
    Idles::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Idles::IdleData>>(
            "IdleData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    Idles::Initialize();
    RetentionLayer::Features::API::ActiveFeatures({FeaturesType::UnlockIdleReward});
    Frontend::UI::Popup::RegisterCampaignRewardLinks();
    Open();
    // Forgets the popups that opening the view may have shown, so the single entry expected below
    // comes from the tap.
    popups->shown.clear();
    TapView("btn_idle_reward");
    Step(2);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::IdleReward);
    auto state =
        std::dynamic_pointer_cast<Frontend::UI::Popup::IdleRewardPopup::State>(popups->shown[0].state);
    // The cast succeeds only for the state type of the real popup, so this also catches a button
    // wired to another state.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->maxIdleTime, std::chrono::hours(4));
    EXPECT_EQ(state->quickClaimAdsLeft, 2);
}

// Needs no table or record of its own: the fixture's chapter gives the three milestones checked
// below.
TEST_F(CampaignRewardsLinkTest, TheChapterRewardButtonOpensTheMilestonesWithTheirState) {
    using Popup = Frontend::UI::Popup::ChapterClearRewardPopup;
    using Milestone = Frontend::UI::Popup::ChapterElement::State;
    Frontend::UI::Popup::RegisterCampaignRewardLinks();
    Open();
    popups->shown.clear();
    TapView("btn_chapter_reward");
    Step(2);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::ChapterClearReward);
    auto state = std::dynamic_pointer_cast<Popup::State>(popups->shown[0].state);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->chapterElementStates->size(), 3u);
    // Index 1 is the second of the three milestones, which checks the order of the list as well as
    // its length.
    EXPECT_EQ((*state->chapterElementStates)[1], Milestone(0, 10, Milestone::Type::Normal));
    EXPECT_FALSE(state->isMoving);
}

}  // namespace
}  // namespace Game::MetaUI::Home
