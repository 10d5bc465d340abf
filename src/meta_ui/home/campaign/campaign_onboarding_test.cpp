// The onboarding every show of the campaign view walks, on a six-chapter table with the feature,
// tutorial and talent records on SQLite, the real new-feature and level-up popups and the real
// tutorial overlay answered by taps through the input system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/progression/tutorials_api.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "meta_ui/rewards/announcements/level_up_popup.h"
#include "meta_ui/rewards/announcements/new_feature_popup.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using RetentionLayer::TutorialsType;
using Features = RetentionLayer::Features::API;
using Tutorials = RetentionLayer::Tutorials::API;
using Navigation::Popup::PopupIndex;
using F = FeaturesType;

// Runs the view's flow against real popups, with the links to other records cut and tab switches
// recorded instead of carried out.
class CampaignOnboardingTest : public Testing::CampaignFixture {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the base
    // SetUp already sees the flag.
    CampaignOnboardingTest() { realPopups = true; }
    void SetUp() override {
        CampaignFixture::SetUp();
        // The idle rewards' and chapter packs' own records are not part of these flows.
        RetentionLayer::ProgressionLinks::unlockIdleReward = nullptr;
        RetentionLayer::ProgressionLinks::unlockChapterPack = nullptr;
        RetentionLayer::ProgressionLinks::startIdleRewards = nullptr;
        RetentionLayer::ProgressionLinks::startSevenDaysQuest = nullptr;
        // Stands in for opening a tab: the request is noted in `opened` and completes at once, so
        // a tutorial step that switches tabs can end without the other views.
        MainMenu::openerForTesting = [this](MainMenuFooterType type, platform::CancellationToken) {
            opened.push_back(type);
            return platform::CompletedTask();
        };
    }

    // Gives null both when the popup was never made and when it exists but is inactive, so a null
    // result means it is not on screen.
    template <class P>
    P* Popup(PopupIndex index) {
        P* popup = nullptr;
        popupController->TryGetPopup(index, popup);
        return popup && popup->gameObject().activeSelf() ? popup : nullptr;
    }
    // Taps the announcement on until it closes; gives the features in the order it announced them.
    std::vector<F> AnswerAnnouncement() {
        std::vector<F> announced;
        auto* popup = Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature);
        if (!popup) return announced;
        // The order is read from the popup's state before the first tap, while the announcement is
        // still the top popup.
        if (auto state = std::dynamic_pointer_cast<GameSystem::NewFeaturePopup::State>(
                popupController->GetTopPopupState()))
            for (const auto& [type, provider] : state->providers) announced.push_back(type);
        // The limit of 60 rounds ends the loop if the popup never closes, so such a run fails on
        // its expectations and does not hang.
        for (int i = 0; i < 60 && Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature); ++i) {
            Step(30);
            // Looked up again after the step, since the popup may have closed in the meantime.
            if (auto* open = Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature))
                pointer.Click(platform::ScriptedPointer::CenterOf(
                    *platform::AsRect(&open->settings.btnClose->gameObject())));
        }
        // Gives the flow time to go on past the closed announcement, so a tutorial step that
        // follows it would be visible to the test.
        Step(30);
        return announced;
    }
    bool OverlayRunning() { return realOverlay->IsRunning(); }
    void TapOverlay() {
        pointer.Click(platform::ScriptedPointer::CenterOf(
            *platform::AsRect(&realOverlay->settings.btnOnClick->gameObject())));
        Step(5);
    }
    // The talent open and announced, as after the first chapters.
    static void TalentAnnounced() {
        // Opens the mechanic and writes its shown mark without a popup. The talent tutorial itself
        // stays unfinished, so a test that needs to get past it has to finish it as well.
        Features::ActiveFeatures({F::UnlockTalent});
        Features::DisplayFeature(F::UnlockTalent);
    }

    std::vector<MainMenuFooterType> opened;
};

// With the talent mechanic closed TriggerFlows returns at its first check, so the level-up is all
// that this show may play.
TEST_F(CampaignOnboardingTest, BeforeTheTalentOpensAShowPlaysOnlyThePendingLevelUp) {
    // The pause covers only the level change: it leaves the level-up pending, as the assertion
    // below confirms, so that it is the view's show that plays it.
    RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp = true;
    RetentionLayer::Experiences::API::CheatLevel(2);
    RetentionLayer::Experiences::API::TemporaryPauseTriggerUILevelUp = false;
    ASSERT_TRUE(RetentionLayer::Experiences::API::IsCanTriggerLevelUp());
    Open();
    Step(200);
    auto* levelUp = Popup<Frontend::UI::Popup::LevelUpPopup>(PopupIndex::LevelUp);
    ASSERT_NE(levelUp, nullptr);
    // The pending mark is already used up while the popup is open, so a further show would not
    // play the same level-up again.
    EXPECT_FALSE(RetentionLayer::Experiences::API::IsCanTriggerLevelUp());
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&levelUp->settings.btnClose->gameObject())));
    Step(60);
    EXPECT_EQ(Popup<Frontend::UI::Popup::LevelUpPopup>(PopupIndex::LevelUp), nullptr);
    EXPECT_EQ(Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature), nullptr);
    EXPECT_FALSE(OverlayRunning());
    // A cleared flow mark shows that the detached flow has ended and that the next show may start
    // another.
    EXPECT_FALSE(view->IsFlowRunning());
}

// The rows build on each other: the shown marks stay in the records, so chapter 3 lists only its
// own two features although TriggerFlows also checks the chapter pack, equipment and shop again.
TEST_F(CampaignOnboardingTest, TheChapterFeaturesThenEquipmentAndShopAreAnnouncedInOneRun) {
    struct Row {
        int32_t chapter;
        std::vector<F> announced;
    };
    // Each chapter reached announces what it adds; what was announced before is not again.
    const std::vector<Row> rows = {
        {2, {F::UnlockChapterPack, F::UnlockEquipment, F::UnlockShop}},
        {3, {F::UnlockSevenDaysQuest, F::UnlockIdleReward}},
        {4, {F::UnlockPrivilegeCard}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("chapter " + std::to_string(row.chapter));
        RetentionLayer::Campaigns::API::CheatCampaign(row.chapter);
        TalentAnnounced();
        // The first two tutorials have to be finished for the flow to reach equipment and shop;
        // the last two keep it from ending in a step that points at a tab.
        Tutorials::FinishTutorial(TutorialsType::UnlockTalent);
        Tutorials::FinishTutorial(TutorialsType::BattleAfterUnlockedTalent);
        Tutorials::FinishTutorial(TutorialsType::OpenSilverChest);
        Tutorials::FinishTutorial(TutorialsType::EquipEquipment);
        Open(row.chapter);
        Step(10);
        // The order is that of the checks in TriggerFlows: features tied to a chapter first, then
        // equipment, then shop.
        EXPECT_EQ(AnswerAnnouncement(), row.announced);
        for (F type : row.announced) EXPECT_TRUE(Features::IsDisplayedFeature(type));
        EXPECT_FALSE(OverlayRunning());  // both later tutorials done: no step follows
        EXPECT_FALSE(view->IsFlowRunning());
    }
}

// Chapter 2 is enough for the chapter pack, yet an unfinished talent tutorial takes its place in
// the flow. The pack keeps its unshown state and is announced by a later show.
TEST_F(CampaignOnboardingTest, AnUnfinishedTalentTutorialRunsItsStepAndTheChapterFeaturesWait) {
    RetentionLayer::Campaigns::API::CheatCampaign(2);
    TalentAnnounced();
    Open(2);
    Step(10);
    EXPECT_EQ(Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature), nullptr);
    ASSERT_TRUE(OverlayRunning());
    // Pointed at the talent tab (its pivot sits low on it); its tap opens the talent tree.
    const auto tab = platform::ScriptedPointer::CenterOf(*platform::AsRect(&Named("tab_TalentTree")));
    const auto area = platform::ScriptedPointer::CenterOf(
        *platform::AsRect(&realOverlay->settings.btnOnClick->gameObject()));
    EXPECT_NEAR(area.x, tab.x, 40);
    TapOverlay();
    EXPECT_FALSE(OverlayRunning());
    EXPECT_EQ(opened, std::vector<MainMenuFooterType>{MainMenuFooterType::TalentTree});
    // The pack was gathered for this flow but not announced, so it must not carry a shown mark.
    EXPECT_FALSE(Features::IsDisplayedFeature(F::UnlockChapterPack));

    // Still unfinished on the next show: the step again; finished, the chapter pack comes.
    Show();
    Step(10);
    ASSERT_TRUE(OverlayRunning());
    // The overlay is answered before the next show, because a flow still waiting on it would keep
    // a new one from starting.
    TapOverlay();
    // The tap alone does not finish the talent tutorial, so the test does. The battle tutorial is
    // finished too, or its step would come in place of the announcement.
    Tutorials::FinishTutorial(TutorialsType::UnlockTalent);
    Tutorials::FinishTutorial(TutorialsType::BattleAfterUnlockedTalent);
    Show();
    Step(10);
    EXPECT_EQ(AnswerAnnouncement(),
              (std::vector<F>{F::UnlockChapterPack, F::UnlockEquipment, F::UnlockShop}));
}

// Shown marks are written when the announcement ends, so a view destroyed halfway has to leave the
// talent unshown, ready to be announced again.
TEST_F(CampaignOnboardingTest, AnInterruptedAnnouncementMarksNothing) {
    // Opened but not marked as shown, which is what makes the flow announce it.
    Features::ActiveFeatures({F::UnlockTalent});
    Open();
    Step(60);
    ASSERT_NE(Popup<Frontend::UI::Popup::NewFeaturePopup>(PopupIndex::NewFeature), nullptr);
    platform::GameObject::Destroy(viewObject);  // the view goes (the app closes) mid-announcement
    // The fixture's own references to the destroyed view are dropped, so nothing later in the test
    // reaches it through them.
    viewObject = nullptr;
    views->views.clear();
    // Leaves time for late callbacks, which are what could still write a mark after the view has
    // gone.
    Step(200);
    EXPECT_FALSE(Features::IsDisplayedFeature(F::UnlockTalent));
    // The saved record is checked besides the answer in memory, since a mark could reach storage
    // on its own.
    EXPECT_EQ(SavedRecord("FeatureFlagsData").find("cacheFeatures\":[2"), std::string::npos);
}

// Chapter 1 adds no features of its own, and the talent is both shown and finished, so the flow
// goes straight to the battle step.
TEST_F(CampaignOnboardingTest, TheBattleTutorialsTapFinishesItOpensEquipmentAndShopAndStartsTheRun) {
    Energy(30);
    RetentionLayer::Campaigns::API::CheatCampaign(1);
    TalentAnnounced();
    Tutorials::FinishTutorial(TutorialsType::UnlockTalent);
    Open(1);
    Step(10);
    ASSERT_TRUE(OverlayRunning());
    // Closed before the tap, so the same check after it proves that the step opened the shop.
    EXPECT_FALSE(Features::IsHasMechanic(F::UnlockShop));
    TapOverlay();
    Step(5);
    EXPECT_TRUE(Tutorials::IsFinishTutorial(TutorialsType::BattleAfterUnlockedTalent));
    EXPECT_TRUE(Features::IsHasMechanic(F::UnlockEquipment));
    EXPECT_TRUE(Features::IsHasMechanic(F::UnlockShop));
    // The 30 given at the start less the 10 a run costs: the tutorial's start is paid for like a
    // normal tap on the button.
    EXPECT_EQ(EnergyNow(), 20);
    // Exactly one request: the tap must not start the run both through the overlay and through the
    // button beneath it.
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::StartCampaign);
    EXPECT_EQ(loading->calls[0].request.chapterId, 1);
}

}  // namespace
}  // namespace Game::MetaUI::Home
