/*
 * Drives the bought card's motion through the popup controller and reads the popup's transforms
 * between frames, all at 60 frames a second. One test follows a showing from its start geometry to
 * the rise, then shows the same popup again with other geometry. The other reaches the motion
 * through the purchase result sequence. The shows are started and left running, so nothing is
 * checked until frames have been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "meta_ui/rewards/privilege_cards/testing/privilege_cards_fixture.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_effect.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Motion = PrivilegeCardPurchaseMotionPopup;

class PrivilegeCardPurchaseMotionTest : public Testing::PrivilegeCardsFixture {
protected:
    Motion* Shown() const {
        Motion* popup = nullptr;
        controller->TryGetPopup(Index::PrivilegeCardPurchaseMotion, popup);
        return popup;
    }
    // The task is handed back unawaited, so the caller can step frames and look at the popup while
    // the show is still running.
    platform::Task<> Show(platform::Vector3 rotation, platform::Vector2 size) {
        auto state = std::make_shared<Motion::State>(platform::Vector3{100, 200, 0}, rotation,
                                                     platform::Vector3{0.5f, 0.5f, 1}, size);
        return controller->ShowPopupAsync(Index::PrivilegeCardPurchaseMotion, std::move(state), {});
    }
    // The z rotation as a signed angle.
    static float Signed(float degrees) { return std::remainder(degrees, 360.0f); }
};

// A card tilted to 350° starts at −10° with its light line, ends upright; the show waits
// 0.3 + 0.15 + 0.1 s and ends as the card starts its rise.
TEST_F(PrivilegeCardPurchaseMotionTest, StartsFromTheIconsGeometryAndEndsAsTheRiseStarts) {
    auto shown = Show({0, 0, 350}, {300, 400});
    Step(1);
    auto* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // The angle may be read as 350 or as -10; the remainder by 360 makes both -10.
    EXPECT_NEAR(Signed(popup->rectCard->worldRotationZ()), -10, 1e-3);
    EXPECT_NEAR(Signed(popup->imageLine->transform().localEulerAngles().z), -10, 1e-3);
    EXPECT_EQ(platform::AsRect(&popup->imageLine->gameObject())->sizeDelta().x, 40);
    EXPECT_EQ(popup->imageGlow->transform().localScale().x, 0);
    EXPECT_FALSE(popup->particleExplosion->gameObject().activeSelf());
    EXPECT_EQ(popup->rectCard->sizeDelta().y, 400);

    // With the first frame this makes 28 frames, about 0.47 s, still short of the awaited 0.55 s.
    // The 12 frames further down bring it to 40, about 0.67 s, which is past it.
    Seconds(0.45);
    EXPECT_FALSE(shown.IsCompleted()) << "0.55 s of game time are awaited";
    EXPECT_GT(popup->uiEffectCard->samplingIntensity(), 0);
    Seconds(0.2);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(popup->particleExplosion->gameObject().activeSelf());
    EXPECT_EQ(popup->uiEffectCard->samplingIntensity(), 0);
    EXPECT_EQ(popup->rectCard->localEulerAngles().z, 0);
    EXPECT_LT(popup->rectCard->anchoredPosition().y, 0);  // rising
    // The rise goes on after the show's task has completed, so it needs its own time before the
    // resting place is checked.
    Seconds(0.6);
    EXPECT_NEAR(popup->rectCard->anchoredPosition().y, 0, 1e-3);
    EXPECT_EQ(popup->rectCard->localScale().x, 1);

    // A second showing starts again from its own geometry.
    auto hidden = controller->HidePopupAsync(Index::PrivilegeCardPurchaseMotion, {});
    Seconds(0.5);
    auto again = Show({0, 0, 20}, {200, 260});
    Step(1);
    EXPECT_NEAR(Signed(popup->rectCard->worldRotationZ()), 20, 1e-3);
    EXPECT_EQ(popup->rectCard->sizeDelta().x, 200);
    // A scale of 1 left over from the first showing would fail here.
    EXPECT_LT(popup->rectCard->localScale().x, 0.6f);  // growing again from 0.5
    EXPECT_EQ(popup->imageGlow->transform().localScale().x, 0);
    EXPECT_FALSE(popup->particleExplosion->gameObject().activeSelf());
}

// The result sequence plays the motion from the monthly card's icon, then shows the rewards.
TEST_F(PrivilegeCardPurchaseMotionTest, TheResultSequencePlaysTheMotionThenShowsTheRewards) {
    StartCards();
    auto sequence = PrivilegeCardOperations::ShowResultPurchaseAsync(
        {Resource::Currency(RetentionLayer::CurrencyType::Diamond, 300)}, {});
    Step(3);
    EXPECT_EQ(Top(), Index::PrivilegeCardPurchaseMotion);
    // Ninety frames outlast the motion's 0.55 s, leaving time for the rewards to reach the top.
    Seconds(1.5);
    EXPECT_EQ(Top(), Index::ObtainReward);
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
