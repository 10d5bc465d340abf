// The level-up celebration from its layout, through the real popup controller, on the stepped game
// clock, closed with the scripted pointer.
#include "meta_ui/rewards/announcements/level_up_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/rewards/announcements/testing/announcement_popup_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Navigation::Popup::PopupIndex;

// The celebration is checked against its timeline, with RunTo counting from the moment the popup
// is active. Each call of onClose adds one entry to closedWhileStacked: the length counts the
// calls, the value says whether the popup was still on the stack at that moment.
class LevelUpPopupTest : public Testing::AnnouncementPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot(PopupIndex::LevelUp);
    }

    // The callback captures the fixture, so the state must not be closed after the test has ended.
    std::shared_ptr<LevelUpPopup::State> Levels(int32_t from, int32_t to) {
        auto state = std::make_shared<LevelUpPopup::State>();
        state->oldLevel = from;
        state->newLevel = to;
        state->onClose = [this] { closedWhileStacked.push_back(Stacked()); };
        return state;
    }
    // Opens and steps until the popup is shown; the celebration's clock starts there.
    platform::Task<> Open(std::shared_ptr<LevelUpPopup::State> state,
                          platform::CancellationToken token = {}) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(PopupIndex::LevelUp,
                                                                                          state, token);
        // Capped at 100 steps, so a popup that never activates can't loop for ever.
        for (int i = 0; i < 100 && !(Popup() && Popup()->gameObject().activeSelf()); ++i) Fine();
        elapsed = 0;
        return shown;
    }
    LevelUpPopup* Popup() {
        LevelUpPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::LevelUp, popup);
        return popup;
    }
    // False for the whole celebration: SetupAsync hides the button and the last line of ShowAsync
    // brings it back.
    bool CloseShown() { return Popup()->settings.btnClose->gameObject().activeSelf(); }
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::LevelUp) != s.end();
    }
    void TapClose() {
        // Where the button is, shown or not.
        pointer.Click(platform::ScriptedPointer::CenterOf(
            *platform::AsRect(&Popup()->settings.btnClose->gameObject())));
        Fine();
    }
    float Tint() { return Popup()->settings.portraitEffect->colorIntensity(); }

    platform::ScriptedPointer pointer;
    std::vector<bool> closedWhileStacked;
};

TEST_F(LevelUpPopupTest, TheCloseButtonAppearsAtTwoPointSixSecondsAndEarlierTapsDoNothing) {
    auto shown = Open(Levels(11, 12));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->settings.textLevel->text(), "12");
    EXPECT_FALSE(CloseShown());
    EXPECT_LT(Popup()->settings.alphaPortrait->alpha(), 0.1f);  // fading in from 0 since the show began

    // The portrait's tint: in on InQuint until 0.85 s, out from 1.8 s in 0.25 s.
    RunTo(0.4);
    // InQuint at 0.4 s of 0.85 s gives (0.4 / 0.85)^5, about 0.023.
    EXPECT_LT(Tint(), 0.05f);
    // From 0.85 to 1.8 s no tween moves the tint, so it rests at 1.
    RunTo(0.9);
    EXPECT_FLOAT_EQ(Tint(), 1);
    // 0.2 s into the fade-out, which ends at 1.8 + 0.25 = 2.05 s.
    RunTo(2.0);
    EXPECT_GT(Tint(), 0);
    EXPECT_LT(Tint(), 1);
    TapClose();  // nothing: no skip
    EXPECT_TRUE(closedWhileStacked.empty());
    EXPECT_TRUE(Stacked());
    RunTo(2.1);
    EXPECT_FLOAT_EQ(Tint(), 0);

    // 0.01 s short of 1.8 + 0.8 = 2.6 s, so neither the button nor the task may be ahead of time.
    RunTo(2.59);
    EXPECT_FALSE(CloseShown());
    EXPECT_FALSE(shown.IsCompleted());
    // An awaited delay can only end on a frame, so two frames of slack are allowed.
    RunTo(2.6 + 2 * kDt);
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The portrait got there at 1.8 + 0.5 + 0.2 = 2.5 s and stays.
    EXPECT_FLOAT_EQ(platform::AsRect(&Popup()->settings.rectPortrait->gameObject())->anchoredPosition().y,
                    240);

    // Open again on top: nothing changes.
    auto again = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(PopupIndex::LevelUp,
                                                                                      Levels(12, 13), {});
    Fine();
    // The second request completes without a new celebration; the text still reads 12, so the
    // state for level 13 was not applied.
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(Popup()->settings.textLevel->text(), "12");
    EXPECT_TRUE(CloseShown());
}

TEST_F(LevelUpPopupTest, TheCloseTapRunsOnCloseWhileThePopupFadesOut) {
    auto shown = Open(Levels(11, 12));
    RunTo(2.7);
    ASSERT_TRUE(CloseShown());
    TapClose();
    // The opener resumes while the popup is hiding: already off the stack, still drawn.
    EXPECT_EQ(closedWhileStacked, std::vector<bool>{false});
    EXPECT_TRUE(Popup()->gameObject().activeSelf());
    // One step into a fade of 0.15 s, so alpha lies strictly between the two ends.
    const float alpha = Popup()->settings.canvasGroup->alpha();
    EXPECT_LT(alpha, 1);
    EXPECT_GT(alpha, 0);
    // 0.2 s outlasts the fade, after which the base hide has switched the object off.
    RunTo(elapsed + 0.2);
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
    // The end of the fade must not call onClose a second time.
    EXPECT_EQ(closedWhileStacked.size(), 1u);
}

TEST_F(LevelUpPopupTest, CancellingTheCelebrationLeavesTheCloseButtonHidden) {
    platform::CancellationTokenSource cancel;
    auto shown = Open(Levels(3, 4), cancel.Token());
    // Falls in the 1.25 s delay between 0.55 and 1.8 s, so the cancellation has to travel out of
    // ShowStartEffect and ShowAsync.
    RunTo(1.0);
    cancel.Cancel();
    // Well past 2.6 s, when the button would have appeared without the cancellation.
    RunTo(4.0);
    EXPECT_TRUE(shown.IsCanceled());
    EXPECT_FALSE(CloseShown());
    // Cancelling is not closing: onClose belongs to the tap alone.
    EXPECT_TRUE(closedWhileStacked.empty());
}

// The call itself returns a task. The refusal is stored in it and comes out as an exception from
// Result.
TEST_F(LevelUpPopupTest, AnotherStateIsRefusedNamingBothTypes) {
    auto wrong = controller->ShowPopupAsync(PopupIndex::LevelUp, Navigation::Popup::BasePopup::Empty(), {});
    Step(3);
    ASSERT_TRUE(wrong.IsFaulted());
    try {
        (void)wrong.Result();
        // Reached only if Result returns instead of throwing.
        FAIL();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The message has to name the type that was passed as well as the one expected, so a wrong
        // call can be traced from the text alone.
        EXPECT_NE(what.find("EmptyState"), std::string::npos) << what;
        EXPECT_NE(what.find("LevelUpPopup.State"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
