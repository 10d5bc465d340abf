// The manage-account popup from its shipped layout on the real popup controller: which content it
// shows, the switches between contents, the step machine and the merged close buttons.
#include "accounts/screens/manage_account_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "accounts/screens/recovery_containers.h"
#include "accounts/screens/sign_up_container.h"
#include "accounts/screens/testing/manage_account_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace Game::Accounts::Screens {
namespace {

// Reads the popup from outside, by its title text and by which content objects show, so the tests
// check what is on screen beside what Current() reports.
class ManageAccountPopupTest : public Testing::ManageAccountFixture {
protected:
    std::string Title() const { return popup->textTitle->text(); }
    // Which of the four contents show.
    std::string ShownContents() const {
        // Joins the names in the fixed order of the list with a space between them, so two
        // contents showing at once would give "Login SignUp" and fail a comparison with one name.
        std::string shown;
        for (const char* name : {"Login", "SignUp", "Recovery", "ChangePassword"})
            if (Shown(std::string("Content/") + name)) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
};

TEST_F(ManageAccountPopupTest, TheStateNamesTheOneContentShownAndReadsAsText) {
    Open(ContentType::Login, ContentType::All);
    EXPECT_EQ(ShownContents(), "Login");
    EXPECT_EQ(popup->Current(), ContentType::Login);
    EXPECT_EQ(Title(), "Sign in");
    const GameSystem::ManageAccountPopupState state(ContentType::Login, ContentType::All);
    EXPECT_EQ(popup->PopupState(), state);
    // Equality covers the features too: the same type with a narrower set is a different state.
    EXPECT_FALSE(popup->PopupState() ==
                 GameSystem::ManageAccountPopupState(ContentType::Login, ContentType::Login));
    EXPECT_EQ(state.ToString(), "ManageAccountPopupState { Type = Login, Features = All }");

    // A type no content has hides them all.
    auto all = popup->SetupAsync(
        std::make_shared<GameSystem::ManageAccountPopupState>(ContentType::All, ContentType::All), {});
    Step();
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(ShownContents(), "");
}

TEST_F(ManageAccountPopupTest, SignInSwitchesToSignUpFromItsFirstStepAndBack) {
    Open();
    Click("Content/Login/btn_sign_up");
    EXPECT_EQ(ShownContents(), "SignUp");
    EXPECT_EQ(popup->Current(), ContentType::SignUp);
    // The content opens on its first step with the second hidden, whatever the layout had active.
    EXPECT_TRUE(Shown("Content/SignUp/Step1"));
    EXPECT_FALSE(Shown("Content/SignUp/Step2"));
    EXPECT_EQ(Title(), "Create an account");

    // A switch to the content already current does nothing.
    auto same = popup->SwitchAsync(ContentType::SignUp, {});
    // The early return in SwitchAsync leaves nothing to wait for, and the shown content stays as
    // it was.
    Step();
    EXPECT_TRUE(same.IsCompletedSuccessfully());
    EXPECT_EQ(ShownContents(), "SignUp");

    Click("Content/SignUp/btn_switch_to_login");
    EXPECT_EQ(ShownContents(), "Login");
    EXPECT_EQ(Title(), "Sign in");
    EXPECT_TRUE(IsOpen());
}

TEST_F(ManageAccountPopupTest, ASwitchOutsideTheFeaturesSetsTheCurrentContentUpAgain) {
    Open(ContentType::Login, ContentType::Login);
    // The typed address is the marker: it is gone afterwards only if the refused switch really set
    // the sign-in content up again.
    Type("Content/Login/Email", "player@example.com");
    Click("Content/Login/btn_sign_up");
    EXPECT_EQ(popup->Current(), ContentType::Login);
    EXPECT_EQ(ShownContents(), "Login");
    EXPECT_EQ(Field("Content/Login/Email").Get(), "");
}

// Walks recovery through all three steps and back, then runs change-password to its end, covering
// both exits of the step machine: a jump by PreviousIndex and a Next past the last step.
TEST_F(ManageAccountPopupTest, PreviousFollowsThePreviousIndexAndNextOnALastStepWithoutFinishEndsTheFlow) {
    Open(ContentType::Recovery, ContentType::All);
    auto* recovery = dynamic_cast<RecoveryContainer*>(popup->ContentOf(ContentType::Recovery));
    ASSERT_NE(recovery, nullptr);
    const std::string r = "Content/Recovery/";
    Type(r + "Step1/Username", "player");
    Click(r + "Step1/btn_next");
    Type(r + "Step2/Code", "123456");
    // The repetition equals the password, which turns on the Next button of step two; the code
    // satisfies that step's own condition.
    Type(r + "Step2/Passwords/Password", "abc12345");
    Type(r + "Step2/Passwords/Repeat", "abc12345");
    Click(r + "Step2/btn_next");
    ASSERT_TRUE(Shown(r + "Step3"));
    // The third step goes back to the first.
    Click(r + "Step3/btn_previous");
    EXPECT_TRUE(Shown(r + "Step1"));
    EXPECT_FALSE(Shown(r + "Step3"));
    // Index 0 and not 1: the third step's PreviousIndex skips the code step.
    EXPECT_EQ(recovery->CurrentStep()->Index, 0);

    auto switched = popup->SwitchAsync(ContentType::ChangePassword, {});
    Step(2);
    ASSERT_TRUE(switched.IsCompletedSuccessfully());
    const std::string p = "Content/ChangePassword/";
    Type(p + "Step1/Current", "abc12345");
    Click(p + "Step1/btn_next");
    ASSERT_TRUE(Shown(p + "Step2"));
    // Step two is the last here, so Next runs its finish, which awaits the popup's HideAsync. The
    // checks below pin down that this clears the current step but leaves content and popup
    // showing.
    Click(p + "Step2/btn_next");
    auto* change = popup->ContentOf(ContentType::ChangePassword);
    EXPECT_EQ(change->CurrentStep(), nullptr);
    EXPECT_TRUE(Shown("Content/ChangePassword"));
    EXPECT_TRUE(IsOpen());
    // Without a step Next and Previous do nothing.
    auto next = change->NextStepAsync({});
    auto previous = change->PreviousStepAsync({});
    Step();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(previous.IsCompletedSuccessfully());
    EXPECT_TRUE(Shown(p + "Step2"));
    EXPECT_EQ(change->CurrentStep(), nullptr);
}

// The throttle belongs to the popup's shared queue, not to a button or an opening, so it carries
// over from one button to the other and across a reopening.
TEST_F(ManageAccountPopupTest, CloseClicksOfAllCloseButtonsWithinTheWindowCloseOnce) {
    Open();
    Click("Content/btn_close", 1);
    EXPECT_FALSE(IsOpen());
    // Reopened and closed again through the other button within 0.3 s: throttled.
    Open();
    // The backdrop's edge, outside the panel.
    pointer.Click({540, 60});
    Step();
    EXPECT_TRUE(IsOpen());
    // Lets the window of the first, kept click run out; the dropped click in between did not start
    // a new one.
    Step(20);
    pointer.Click({540, 60});
    Step(2);
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace Game::Accounts::Screens
