// The campaign view on the shipped layout: the chapter's line, days, emblem or picture, the cost,
// the idle-popup refresh, the one-flow-at-a-time show and the operations that reach it.
#include "meta_ui/home/campaign/campaign_view.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/progression/features_api.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/mode/ports/main_menu.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using Features = RetentionLayer::Features::API;

class CampaignViewTest : public Testing::CampaignFixture {
protected:
    std::string Name() { return view->chapterNameText->text(); }
    std::string Days() { return view->chaptersurviveDayText->text(); }
    std::string Cost() { return view->currencyStartBattle->settings.textValue->text(); }
    bool EmblemShown() { return view->skeletonChapter->gameObject().activeSelf(); }
    bool IconShown() { return view->imageChapter->gameObject().activeSelf(); }
    static std::string SpriteOf(const platform::Image* image) {
        return image && image->sprite() ? image->sprite()->name : "";
    }
};

TEST_F(CampaignViewTest, ChapterLineDaysEmblemBackgroundAndTheCostThatOnlyChangesColour) {
    Energy(30);
    Open(0, 3);
    Step(5);
    EXPECT_EQ(Name(), "0. The Prize Arcade");
    EXPECT_EQ(Days(), "Survive 3 days");
    EXPECT_TRUE(EmblemShown());
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(view->skeletonChapter->skeleton().skin(), "Tranqil_Grove");
    EXPECT_EQ(SpriteOf(view->imageBGChapter), "bg_chapter_0");
    const std::string affordable = Cost();
    EXPECT_NE(affordable.find(">10<"), std::string::npos) << affordable;

    // The stock changes the colour at once, never the number.
    Energy(9);
    const std::string short_ = Cost();
    EXPECT_NE(short_.find(">10<"), std::string::npos) << short_;
    EXPECT_NE(short_, affordable);
    Energy(10);
    EXPECT_EQ(Cost(), affordable);

    // Another chapter's look: a theme without an emblem shows its picture; the days stay.
    view->DEBUG_SetVisual(7);
    Step(5);
    EXPECT_EQ(Name(), "7. " + Name().substr(3));
    EXPECT_FALSE(EmblemShown());
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(SpriteOf(view->imageChapter), "icon_chapter_Volcano");
    EXPECT_EQ(SpriteOf(view->imageBGChapter), "bg_chapter_4");
    EXPECT_EQ(Days(), "Survive 3 days");
}

TEST_F(CampaignViewTest, AChapterWithoutARowOrNameFallsBackToTheMissingTextAndThePicture) {
    Open(45, 1);
    Step(5);
    EXPECT_EQ(Name().rfind("45. ", 0), 0u) << Name();
    EXPECT_NE(Name(), "45. ");  // the missing-key text, not nothing
    EXPECT_FALSE(EmblemShown());
    EXPECT_TRUE(IconShown());
    // No picture for it: the loader says so and the image keeps what it had.
    EXPECT_EQ(SpriteOf(view->imageChapter), "icon_chapter_Tranqil_Grove");
}

TEST_F(CampaignViewTest, TheIdleRewardPopupIsRefreshedEachMinuteOnlyOnTopAndWhileSetUp) {
    int refreshes = 0;
    GameSystem::CampaignLinks::showIdleRewardPopup = [&] { ++refreshes; };
    Features::ActiveFeatures({FeaturesType::UnlockIdleReward});
    Open();
    const auto minute = [&] { platform::FrameLoop::Main().RunFrames(61, 1.0); };
    minute();
    EXPECT_EQ(refreshes, 0);  // nothing on top
    popups->stack.push_back(GameSystem::PopupIndex::IdleReward);
    minute();
    EXPECT_EQ(refreshes, 1);
    popups->stack.push_back(GameSystem::PopupIndex::Common);
    minute();
    EXPECT_EQ(refreshes, 1);  // another popup above it
    popups->stack.pop_back();
    auto hidden = view->HideAsync({});
    Step();
    minute();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CampaignViewTest, AShowWhileTheLastShowsFlowRunsStartsNone) {
    // The talent just opened and never announced: the flow waits on the announcement.
    Features::ActiveFeatures({FeaturesType::UnlockTalent});
    Open();
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, GameSystem::PopupIndex::NewFeature);
    EXPECT_TRUE(view->IsFlowRunning());
    Show();
    Show();
    EXPECT_EQ(popups->shown.size(), 1u);

    // The announcement ends: the flow goes on to the talent step and ends there.
    auto state = std::dynamic_pointer_cast<GameSystem::NewFeaturePopup::State>(popups->shown[0].state);
    ASSERT_NE(state, nullptr);
    state->onTriggerStep(FeaturesType::UnlockTalent);
    state->onFinish();
    Step(3);
    EXPECT_TRUE(Features::IsDisplayedFeature(FeaturesType::UnlockTalent));
    EXPECT_FALSE(view->IsFlowRunning());
    Show();
    EXPECT_EQ(overlay->runs.size(), 2u);  // the talent step of each flow
}

TEST_F(CampaignViewTest, TheOperationsSetUpTheBarAndRefreshTheViewOnTheReachedChapter) {
    Open(0, 0);
    RetentionLayer::Campaigns::API::CheatCampaign(2);
    RetentionLayer::Campaigns::API::UpdateHighestCampaignStage(2, 5);
    // The rules' call reaches the bar through the main menu's link.
    Features::ActiveFeatures({FeaturesType::UnlockSevenDaysQuest});
    EXPECT_FALSE(Bar().btnSevenQuest->gameObject().activeSelf());
    auto buttons = ::Game::CampaignOperations::SetupButtonAsync();
    Step();
    EXPECT_TRUE(buttons.IsCompletedSuccessfully());
    EXPECT_TRUE(Bar().btnSevenQuest->gameObject().activeSelf());
    // The bar's set-up does not move the view to the reached chapter (the chapter packs' unlock
    // of the cheated chapters may refresh it on the way, never to the stage reached).
    EXPECT_NE(view->CurrentState(), CampaignView::State(2, 5));

    auto refreshed = CampaignOperations::RefreshAsync();
    Step(3);
    EXPECT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(view->CurrentState(), CampaignView::State(2, 5));
    EXPECT_EQ(Name(), "2. " + Name().substr(3));
}

}  // namespace
}  // namespace Game::MetaUI::Home
