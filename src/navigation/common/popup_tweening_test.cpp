// The popup motion and the backdrop on the stepped clock (1/60 s frames).
#include "navigation/common/popup_tweening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/common/black_blank_motion.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game::Navigation::Common {
namespace {

using platform::Ease;
using platform::Vector2;
using Type = PopupTweening::Type;

// Keys whose middle value is exact: the curve passes through (0.5, 0.8).
const std::vector<platform::CurveKey> kCurve{{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}};

// Builds a popup with a canvas group and a content panel inside it, and wires both into the
// component under test. Tests that do not replace the styles run on the defaults: 0.2 s or 12
// frames to show, 0.15 s or 9 frames to hide.
class PopupTweeningTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        popup = Node("Popup", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        group = popup->AddComponent<platform::CanvasGroup>();
        content = &R(Node("Content", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}));
        tweening = popup->AddComponent<PopupTweening>();
        tweening->settings.alphaGroup = group;
        tweening->settings.rectContent = content;
    }
    // The curve is filled in only for a custom style, while the named ease is set in both cases,
    // so a custom row also proves that the curve takes precedence over the name.
    static PopupTweening::Style MakeStyle(Type type, Vector2 init, Vector2 target, bool custom, Ease ease) {
        PopupTweening::Style s;
        s.type = type;
        s.initValue = init;
        s.targetValue = target;
        s.duration = 0.2f;  // 12 frames
        s.easeType = ease;
        s.customEase = custom;
        if (custom) s.customCurve = kCurve;
        return s;
    }
    // Reads whichever property the given type animates, which lets one set of checks serve scale
    // and slide alike.
    Vector2 Value(Type type) const {
        if (type == Type::Position) return content->anchoredPosition();
        return {content->localScale().x, content->localScale().y};
    }

    platform::GameObject* popup = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::RectTransform* content = nullptr;
    PopupTweening* tweening = nullptr;
};

TEST_F(PopupTweeningTest, BothTypesAndDirectionsEaseOnceByNameOrCurveWithZeroDepth) {
    struct Row {
        Type type;
        bool custom;
    };
    // The scale rows come first and the slide rows reuse the same popup, so each pass has to leave
    // the content as it found it.
    for (Row row : {Row{Type::Scale, false}, Row{Type::Scale, true}, Row{Type::Position, false},
                    Row{Type::Position, true}}) {
        SCOPED_TRACE(std::string(row.type == Type::Scale ? "Scale" : "Position") +
                     (row.custom ? " curve" : " ease"));
        const bool scale = row.type == Type::Scale;
        // The scale start differs between x and y, so a mix-up of the two axes would show.
        const Vector2 init = scale ? Vector2{0.5f, 0.25f} : Vector2{0, -300};
        const Vector2 shown = scale ? Vector2{1, 1} : Vector2{0, 0};
        const Vector2 hidden = scale ? Vector2{0.5f, 0.5f} : Vector2{0, 400};
        auto& s = tweening->settings;
        s.showStyle = MakeStyle(row.type, init, shown, row.custom, Ease::OutCubic);
        // The hide style's start of 9, 9 is a decoy: a hide must leave from the shown values, and
        // reading this one would throw the halfway checks off.
        s.hideStyle = MakeStyle(row.type, {9, 9}, hidden, row.custom, Ease::InQuad);
        // The expected progress at half time. OutCubic gives 0.875 there and InQuad 0.25, while
        // the curve gives 0.8. An ease applied to both the group and its children would give about
        // 0.998 for OutCubic, far outside the tolerance.
        const float showMid = row.custom ? 0.8f : platform::EvaluateEase(Ease::OutCubic, 0.5f);
        const float hideMid = row.custom ? 0.8f : platform::EvaluateEase(Ease::InQuad, 0.5f);

        tweening->Setup();
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        EXPECT_FALSE(group->interactable());
        EXPECT_TRUE(group->blocksRaycasts());  // transparent, yet catching touches
        EXPECT_EQ(Value(row.type), init);
        // A scale style flattens the depth to 0, while a slide does not touch the scale and leaves
        // it at 1.
        EXPECT_FLOAT_EQ(content->localScale().z, scale ? 0.0f : 1.0f);

        auto show = tweening->Show();
        // Six of twelve frames is exactly half the duration. In the scale row with the curve, y
        // should be 0.25 + 0.75 * 0.8 = 0.85.
        Step(6);
        EXPECT_NEAR(group->alpha(), showMid, 1e-4);
        EXPECT_NEAR(Value(row.type).x, init.x + (shown.x - init.x) * showMid, 1e-3);
        EXPECT_NEAR(Value(row.type).y, init.y + (shown.y - init.y) * showMid, 1e-3);
        if (scale) {
            EXPECT_FLOAT_EQ(content->localScale().z, 0);
        }
        // The flag must wait for the end of the motion, even though the popup is already largely
        // visible.
        EXPECT_FALSE(tweening->IsShowing());
        Step(6);
        ASSERT_TRUE(show.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        EXPECT_EQ(Value(row.type), shown);
        EXPECT_TRUE(tweening->IsShowing());
        EXPECT_TRUE(group->interactable());

        auto hide = tweening->Hide();
        EXPECT_FALSE(tweening->IsShowing());
        EXPECT_FALSE(group->interactable());  // at once, before any motion
        Step(6);
        // The fade runs down from 1, so InQuad's 0.25 at half time leaves an alpha of 0.75.
        EXPECT_NEAR(group->alpha(), 1 - hideMid, 1e-4);
        EXPECT_NEAR(Value(row.type).x, shown.x + (hidden.x - shown.x) * hideMid, 1e-3);
        EXPECT_NEAR(Value(row.type).y, shown.y + (hidden.y - shown.y) * hideMid, 1e-3);
        if (scale) {
            EXPECT_FLOAT_EQ(content->localScale().z, 0);
        }
        // Touches are still caught halfway through the hide; only its completion releases them.
        EXPECT_TRUE(group->blocksRaycasts());
        Step(6);
        ASSERT_TRUE(hide.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        EXPECT_EQ(Value(row.type), hidden);
        EXPECT_FALSE(group->blocksRaycasts());
        // Undoes the scale's zero depth and the slide's offset. Without this, the slide rows would
        // not find the depth of 1 they expect.
        content->SetLocalScale({1, 1, 1});
        content->SetAnchoredPosition({0, 0});
    }
}

// Setup lands halfway through a linear show, when alpha and scale are both between their end
// values, so a reset is easy to tell from a motion that simply carried on.
TEST_F(PopupTweeningTest, SetupDuringAShowStopsItWhereItStandsAndTheShowMakesNoFlagChange) {
    tweening->settings.showStyle = MakeStyle(Type::Scale, {0.5f, 0.5f}, {1, 1}, false, Ease::Linear);
    tweening->Setup();
    auto show = tweening->Show();
    Step(6);
    tweening->Setup();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(content->localScale(), (platform::Vector3{0.5f, 0.5f, 0}));
    // Twice the six frames the stopped show had left, enough for it to finish if it were still
    // running.
    Step(12);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_FLOAT_EQ(group->alpha(), 0);  // stopped, not resumed
    EXPECT_EQ(content->localScale(), (platform::Vector3{0.5f, 0.5f, 0}));
    EXPECT_FALSE(tweening->IsShowing());
    EXPECT_FALSE(group->interactable());
}

// Covers both directions: a cancelled show must not enable the group, and a cancelled hide must
// not release the touches.
TEST_F(PopupTweeningTest, ACancelledMotionEndsCancelledAndLeavesTheFlags) {
    tweening->Setup();
    platform::CancellationTokenSource source;
    auto show = tweening->Show(source.Token());
    Step(3);
    source.Cancel();
    // More than the nine frames that remained, so the missing flag changes come from the
    // cancellation and not from a motion still under way.
    Step(12);
    EXPECT_TRUE(show.IsCanceled());
    EXPECT_FALSE(tweening->IsShowing());
    EXPECT_FALSE(group->interactable());

    // A fresh Setup and a complete show are needed first, since the hide check only means
    // something from the fully shown state.
    tweening->Setup();
    auto shown = tweening->Show();
    Step(20);
    ASSERT_TRUE(tweening->IsShowing());
    platform::CancellationTokenSource hideSource;
    auto hide = tweening->Hide(hideSource.Token());
    // Three of the default hide's nine frames, so the token is cancelled while the motion is still
    // running.
    Step(3);
    hideSource.Cancel();
    Step(20);
    EXPECT_TRUE(hide.IsCanceled());
    EXPECT_TRUE(group->blocksRaycasts());  // the end-of-hide change was not made
}

TEST_F(PopupTweeningTest, AHidingPopupIgnoresItsOwnButtonsButShieldsTheOneBelowUntilItsEnd) {
    // A button below covering the screen, drawn before the popup; the popup's own button above it.
    platform::GameObject* below = Node("Below", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Sibling order decides which is hit first: the button beneath may receive a click only when
    // the popup lets it through.
    below->SetAsFirstSibling();
    below->AddComponent<platform::Image>();
    auto* belowButton = below->AddComponent<platform::Button>();
    int belowClicks = 0, ownClicks = 0;
    belowButton->onClick.AddListener([&] { ++belowClicks; });
    platform::GameObject* own =
        Node("Own", &content->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    own->AddComponent<platform::Image>();
    own->AddComponent<platform::Button>()->onClick.AddListener([&] { ++ownClicks; });
    popup->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0.5f});  // the dimmed backdrop

    tweening->Setup();
    auto show = tweening->Show();
    Step(15);
    ASSERT_TRUE(tweening->IsShowing());
    platform::ScriptedPointer pointer;
    // Proves that the popup's own button works at this point, so that its silence during the hide
    // means something.
    pointer.Click({540, 1080});
    Step();
    EXPECT_EQ(ownClicks, 1);

    auto hide = tweening->Hide();
    // The first point has just hit the popup's own button; the second is the one that reaches the
    // button below once the hide is over. The two clicks take two frames, well inside the nine of
    // the hide.
    for (Vector2 at : {Vector2{540, 1080}, Vector2{50, 50}}) {
        pointer.Click(at);
        Step();
    }
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // With the two frames already spent, this runs past the end of the hide and its release of the
    // raycasts.
    Step(12);
    ASSERT_TRUE(hide.IsCompletedSuccessfully());
    pointer.Click({50, 50});
    Step();
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PopupTweeningTest, TheBackdropRestartsFromTransparentAndLowEachTimeItIsActivated) {
    platform::GameObject* backdrop = Node("Backdrop", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Kept inactive while it is put together, so that the activation below finds the motion's
    // settings already in place.
    backdrop->SetActive(false);
    auto* fade = backdrop->AddComponent<platform::CanvasGroup>();
    auto* tip = &R(Node("Tip", backdrop, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {100, 40}));
    auto* motion = backdrop->AddComponent<BlackBlankMotion>();
    motion->settings = {fade, tip, 0.5f, 0.1f};
    backdrop->SetActive(true);
    EXPECT_FLOAT_EQ(fade->alpha(), 0);
    EXPECT_EQ(tip->anchoredPosition(), BlackBlankMotion::TipInitPosition);
    Step(6);  // 0.1 s: the fade runs, the tip has waited its delay
    EXPECT_GT(fade->alpha(), 0);
    EXPECT_EQ(tip->anchoredPosition(), BlackBlankMotion::TipInitPosition);
    Step(12);
    EXPECT_GT(tip->anchoredPosition().y, -62);
    // Switched off and on after 18 frames, with both parts in mid-motion: the values must go back
    // to the start and not carry on from where they stood.
    backdrop->SetActive(false);
    backdrop->SetActive(true);
    EXPECT_FLOAT_EQ(fade->alpha(), 0);
    EXPECT_EQ(tip->anchoredPosition(), BlackBlankMotion::TipInitPosition);
    // About 0.67 s, long enough for the restarted fade and the delayed tip both to reach their
    // ends.
    Step(40);
    EXPECT_FLOAT_EQ(fade->alpha(), 1);
    EXPECT_EQ(tip->anchoredPosition(), BlackBlankMotion::TipTargetPosition);
}

}  // namespace
}  // namespace Game::Navigation::Common
