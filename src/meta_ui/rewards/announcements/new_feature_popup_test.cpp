// The new-feature announcements from their layout, through the real popup controller, on the
// stepped game clock, continued with the scripted pointer.
#include "meta_ui/rewards/announcements/new_feature_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/testing/announcement_popup_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Navigation::Popup::PopupIndex;
using RetentionLayer::FeaturesType;

// Records what the popup tells its opener, together with the state of the widgets at that moment,
// so the tests can check order and timing. Times are in seconds from the point where Open resets
// elapsed.
class NewFeaturePopupTest : public Testing::AnnouncementPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot(PopupIndex::NewFeature);
    }

    // Equipment, then the shop; neither has a picture.
    std::shared_ptr<NewFeaturePopup::State> TwoFeatures() {
        auto state = std::make_shared<NewFeaturePopup::State>();
        state->providers.insert_or_assign(
            FeaturesType::UnlockEquipment,
            NewFeaturePopup::Provider(nullptr, "Equipment", {120, 120}, {100, 100, 0}));
        state->providers.insert_or_assign(
            FeaturesType::UnlockShop, NewFeaturePopup::Provider(nullptr, "Shop", {120, 120}, {900, 100, 0}));
        state->onTriggerStep = [this](FeaturesType type) {
            auto& s = Popup()->settings;
            landings.push_back(
                {s.rectIcon->position().x, s.rectIcon->position().y, s.rectIcon->sizeDelta().x});
            tipShown.push_back(s.tipObject->activeSelf());
            // Whole milliseconds, rounded to the nearest: 10.57 s is logged as 10570. The tests
            // compare only the name in front.
            log.push_back(platform::EnumName(type) + " at " +
                          std::to_string(static_cast<int>(elapsed * 1000 + 0.5)));
        };
        state->onFinish = [this] {
            log.push_back("finish");
            finishedAt = elapsed;
        };
        return state;
    }
    platform::Task<> Open(std::shared_ptr<NewFeaturePopup::State> state,
                          platform::CancellationToken token = {}) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::NewFeature, state, token);
        // Steps until the popup exists and is active, but at most 100 times, so a popup that never
        // appears cannot hang the test. The clock is zeroed after that, which keeps opening time
        // out of the figures below.
        for (int i = 0; i < 100 && !(Popup() && Popup()->gameObject().activeSelf()); ++i) Fine();
        elapsed = 0;
        return shown;
    }
    NewFeaturePopup* Popup() {
        // Stays null until the controller has the popup; the loop in Open relies on that.
        NewFeaturePopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::NewFeature, popup);
        return popup;
    }
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::NewFeature) != s.end();
    }
    void Tap() {
        pointer.Click(platform::ScriptedPointer::CenterOf(
            *platform::AsRect(&Popup()->settings.btnClose->gameObject())));
        // One step lets the click take effect before the next check.
        Fine();
    }
    bool Padlock() { return Popup()->settings.rectIconLock->gameObject().activeSelf(); }

    platform::ScriptedPointer pointer;
    std::vector<std::string> log;
    // Where the icon was, and its width, at each step; and whether the hint showed.
    std::vector<platform::Vector3> landings;
    std::vector<bool> tipShown;
    // Negative until onFinish has run, so the test can tell a real time from none.
    double finishedAt = -1;
};

TEST_F(NewFeaturePopupTest, FeaturesAreAnnouncedInOrderEachStepAfterItsFlightThenTheEnd) {
    auto shown = Open(TwoFeatures());
    auto& s = Popup()->settings;
    // The fade takes 0.1 s and the padlock 1 s, so the padlock shakes until about 1.1 and the
    // reveal ends at about 2.25. The checks at 0.5 and 1.5 fall inside those two stages.
    RunTo(0.5);
    EXPECT_TRUE(Padlock());  // no picture: the padlock still shakes
    EXPECT_EQ(s.textTitle->text(), Quendar::Core::Utils::UIUtils::WithColor("New Feature", "#FDD478"));
    EXPECT_NE(s.textTitle->text().find("#FDD478"), std::string::npos);
    EXPECT_EQ(s.textName->text(), "Equipment");
    RunTo(1.5);
    EXPECT_FALSE(Padlock());
    Tap();  // during the reveal: not counted
    EXPECT_FALSE(Popup()->IsWaitingForTap());
    RunTo(10);
    EXPECT_TRUE(Popup()->IsWaitingForTap());  // waits for a tap after the reveal, however long
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(s.textName->color().a, 1);
    EXPECT_TRUE(s.loopParticle->gameObject().activeSelf());

    Tap();
    // The tap came at about 10 s and the flight lasts 0.55 s, so 10.5 is just before the landing
    // and 10.6 just after it.
    RunTo(10.5);
    EXPECT_TRUE(log.empty());  // still flying
    RunTo(10.6);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("UnlockEquipment", 0), 0u) << log[0];
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0].x, 100, 0.5f);  // the flight had ended: at its target, at its end size
    EXPECT_NEAR(landings[0].y, 100, 0.5f);
    EXPECT_FLOAT_EQ(landings[0].z, 120);
    EXPECT_EQ(tipShown, std::vector<bool>{true});
    // The next one starts at once, the hint hidden again.
    EXPECT_FALSE(s.tipObject->activeSelf());
    EXPECT_EQ(s.textName->text(), "Shop");
    // The second feature began at about 10.55. Its padlock and reveal take 2.15 s together, so it
    // has been waiting for a tap since about 12.7.
    RunTo(13);
    Tap();
    RunTo(13.6);
    // Two steps and the finish, which follows the last step without a wait.
    EXPECT_EQ(log.size(), 3u);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("UnlockShop", 0), 0u) << log[1];
    EXPECT_EQ(log.back(), "finish");
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    ASSERT_GT(finishedAt, 0);
    // The close comes 0.085 s after the finish, between the two times checked.
    RunTo(finishedAt + 0.08);
    EXPECT_TRUE(Stacked());
    RunTo(finishedAt + 0.095);
    EXPECT_FALSE(Stacked());
}

TEST_F(NewFeaturePopupTest, CancellingStopsTheStepsTheEndAndTheClose) {
    platform::CancellationTokenSource cancel;
    auto shown = Open(TwoFeatures(), cancel.Token());
    RunTo(3);
    Tap();
    // The tap at 3 s is counted, as the first reveal ended at about 2.25. The icon lands at about
    // 3.55 and the next padlock shakes until about 4.55, so the cancel falls in the middle of a
    // shake.
    RunTo(4.0);  // the first has flown; the second's padlock shakes
    ASSERT_EQ(log.size(), 1u);
    ASSERT_TRUE(Padlock());
    cancel.Cancel();
    RunTo(10);
    // No wait is left for this tap to complete. The log keeps its single entry, and the popup
    // stays on the stack because the delayed close is started only after onFinish.
    Tap();
    RunTo(12);
    EXPECT_TRUE(shown.IsCanceled());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(Stacked());
}

TEST_F(NewFeaturePopupTest, NoFeaturesFadeInFinishAndCloseAtOnce) {
    auto state = TwoFeatures();
    // Emptied after building, so that the callbacks stay in place.
    state->providers = {};
    auto shown = Open(state);
    // The 0.1 s fade and the 0.085 s close delay add up to about 0.185 s, between the two times
    // checked.
    RunTo(0.175);
    EXPECT_TRUE(Stacked());
    RunTo(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    EXPECT_FALSE(Stacked());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
