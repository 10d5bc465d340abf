// The toast from the navigation root's layout, on the stepped clock (1/60 s frames).
#include "navigation/common/toast_notification.h"

#include <gtest/gtest.h>

#include <string>

#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game::Navigation::Common {
namespace {

// Each test works on the toast found inside the whole navigation root layout, so it covers the
// layout's bindings as well as the component's code.
class ToastNotificationTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        RegisterNavigationLayoutReaders();
        RegisterCommonLayoutReaders();
        root = platform::LayoutLoader::Instantiate(kNavigationRootAddress);
        toast = root->GetComponentInChildren<ToastNotification>(true);
        ASSERT_NE(toast, nullptr);
        // From here the static Game::ToastNotification::Show calls reach this component, which is
        // why the tests show through the port and read the results from `toast`.
        toast->InstallAsPort();
    }
    void TearDown() override {
        // Two classes share a name here: the qualified one is the port side, while the unqualified
        // one is this namespace's component. Both are reset so that no test inherits the last
        // one's toast.
        Game::ToastNotification::ResetForTesting();
        ToastNotification::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }
    platform::GameObject& Box() { return toast->settings.rectContent->gameObject(); }
    float BoxHeight() { return toast->settings.rectContent->rect().height; }

    platform::GameObject* root = nullptr;
    ToastNotification* toast = nullptr;
};

TEST_F(ToastNotificationTest, ANewBoxRestartsAtOnceAndOnlyItsOwnHoldCounts) {
    EXPECT_FALSE(Box().activeSelf());
    Game::ToastNotification::Show("first");  // a plain text: a 0.5 s box
    Step(6);
    EXPECT_GT(toast->settings.alphaContent->alpha(), 0);
    // The second box comes 6 frames (0.1 s) into the first. The checks that follow run before any
    // further frame, so alpha, scale and text must be reset inside Show itself.
    Game::ToastNotification::Show("Spell is locked");
    EXPECT_FLOAT_EQ(toast->settings.alphaContent->alpha(), 0);
    EXPECT_EQ(toast->settings.rectContent->localScale(), (platform::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(toast->settings.textDescription->text(), "Spell is locked");
    Step(12);
    EXPECT_FLOAT_EQ(toast->settings.alphaContent->alpha(), 1);
    // The first box's 0.85 s would have ended 45 frames after the second Show. A box still active
    // at frame 50 proves that the older timer no longer hides it.
    Step(38);  // 50 frames, 0.83 s: fading out
    EXPECT_TRUE(Box().activeSelf());
    Step(2);  // past 0.35 s + 0.5 s
    EXPECT_FALSE(Box().activeSelf());
}

TEST_F(ToastNotificationTest, TheBoxIsAtLeast120HighAndGrowsWithAWrappedText) {
    for (const char* text : {"", "Locked"}) {
        Game::ToastNotification::Show(text);
        EXPECT_FLOAT_EQ(BoxHeight(), ToastNotification::kMinBoxHeight) << text;
    }
    std::string lines;
    // Thirty repeats of 14 characters give 420, enough to wrap and push the preferred height past
    // the minimum.
    for (int i = 0; i < 30; ++i) lines += "several words ";
    Game::ToastNotification::Show(lines);
    EXPECT_GT(BoxHeight(), ToastNotification::kMinBoxHeight);
    EXPECT_FLOAT_EQ(BoxHeight(), toast->settings.textDescription->preferredHeight());
}

TEST_F(ToastNotificationTest, StripsGrowOnlyWhenAllRunAndAreReusedInOrderOnceFree) {
    using State = IToastNotification::State;
    // A Duration of 5 s is passed on purpose: the strips must still be free after 0.8 s.
    for (int i = 0; i < 3; ++i) Game::ToastNotification::Show(State("strip", 5, ToastStyle::OneLine));
    Step(6);
    Game::ToastNotification::Show(State("fourth", 0, static_cast<ToastStyle>(7)));  // any other style
    ASSERT_EQ(toast->Elements().size(), 4u);
    ToastElement* fourth = toast->Elements()[3];
    EXPECT_EQ(fourth->gameObject().GetSiblingIndex(), toast->gameObject().childCount() - 1);  // drawn last
    EXPECT_EQ(fourth->text->text(), "fourth");
    EXPECT_FALSE(Box().activeSelf());
    // The first three have now run 6 + 42 = 48 frames, or 0.8 s, but the fourth only 42, or 0.7 s,
    // so it is still busy.
    Step(42);  // 0.8 s after the first three: free, whatever their Duration said
    EXPECT_TRUE(toast->Elements()[0]->IsValid());
    EXPECT_FALSE(toast->Elements()[0]->gameObject().activeSelf());
    EXPECT_FALSE(fourth->IsValid());
    Step(6);
    for (ToastElement* e : toast->Elements()) EXPECT_TRUE(e->IsValid());
    // With all four free, the next text goes to element 0 and the list stays at four.
    Game::ToastNotification::Show(State("again", 0.5f, ToastStyle::OneLine));
    EXPECT_EQ(toast->Elements().size(), 4u);
    EXPECT_FALSE(toast->Elements()[0]->IsValid());
    EXPECT_EQ(toast->Elements()[0]->text->text(), "again");
}

TEST_F(ToastNotificationTest, TheDestroyedToastLetsGoOfThePort) {
    EXPECT_TRUE(Game::ToastNotification::IsInstalled());
    platform::GameObject::Destroy(root);
    // The port is checked only after a frame has run, so the release need not happen inside
    // Destroy.
    Step();
    EXPECT_FALSE(Game::ToastNotification::IsInstalled());
}

TEST(ToastState, APlainTextIsAHalfSecondBox) {
    // Copy-initialization from a string compiles only while State converts implicitly, which
    // Show("first") style calls lean on.
    const IToastNotification::State state = std::string("Hello");
    EXPECT_EQ(state, IToastNotification::State("Hello", 0.5f, ToastStyle::Box));
    EXPECT_EQ(IToastNotification::State{"x"}.Duration, 0.5f);
}

}  // namespace
}  // namespace Game::Navigation::Common
