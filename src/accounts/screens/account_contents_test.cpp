// The sign-up steps before the server, and the recovery and password-change contents, on the
// shipped layout through the real popup controller.
#include <gtest/gtest.h>

#include <string>

#include "accounts/screens/recovery_containers.h"
#include "accounts/screens/sign_up_container.h"
#include "accounts/screens/testing/manage_account_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

class AccountContentsTest : public Testing::ManageAccountFixture {
protected:
    // Tells whether a step lets the player go on, by the state of its Next button rather than by a
    // click.
    bool NextOn(const std::string& step) const {
        return At(step + "/btn_next")->GetComponent<Widgets::ButtonGeneral>()->Btn()->interactable();
    }
    // A hidden description reads as empty, because SetupUI hides the label without clearing it and
    // the old message would still be in its text.
    std::string Message(const std::string& field) const {
        const BaseInputField& f = Field(field);
        return f.textDescription->gameObject().activeSelf() ? f.textDescription->text() : std::string();
    }
    // Null once the content has left its steps, even if its objects are still on screen.
    ManageAccountStep* Current(ContentType type) const { return popup->ContentOf(type)->CurrentStep(); }

    static constexpr const char* kS1 = "Content/SignUp/Step1";
    static constexpr const char* kS2 = "Content/SignUp/Step2";
    static constexpr const char* kR = "Content/Recovery/";
};

// Walks the first sign-up step through good and bad input, then forward and back, to show which
// fields survive the return.
TEST_F(AccountContentsTest, SignUpsFirstStepFollowsTheLastEditAndGoesOnWithoutTheServer) {
    Open();
    Click("Content/Login/btn_sign_up");
    const std::string s1 = kS1;
    EXPECT_EQ(popup->textTitle->text(), "Create an account");
    EXPECT_FALSE(NextOn(s1));
    for (const char* field : {"/Email", "/Passwords/Password", "/Passwords/Repeat"})
        EXPECT_EQ(Field(s1 + field).Get(), "");

    Type(s1 + "/Email", "player@example.com");
    // Next turns on while both passwords are still empty: it follows the result of the field
    // edited last, not of all fields together.
    EXPECT_TRUE(NextOn(s1));
    EXPECT_EQ(Message(s1 + "/Email"), "<color=#52C46AFF>This e-mail can be used</color>");
    EXPECT_TRUE(Field(s1 + "/Email").imgCheck->gameObject().activeSelf());
    // Nothing follows the @, so the mail pattern does not match, and Next goes off again although
    // it was on a moment ago.
    Type(s1 + "/Email", "player@");
    EXPECT_FALSE(NextOn(s1));
    EXPECT_EQ(Message(s1 + "/Email"), "<color=#E05050FF>Mail is invalid</color>");

    Type(s1 + "/Email", "player@example.com");
    Type(s1 + "/Passwords/Password", "abc12345");
    // Differs from the password in its last character only, 6 against 5, so the text passes on its
    // own and only the comparison can refuse it.
    Type(s1 + "/Passwords/Repeat", "abc12346");
    EXPECT_FALSE(NextOn(s1));
    EXPECT_EQ(Message(s1 + "/Passwords/Repeat"), "<color=#E05050FF>Re-enter password not matched</color>");
    // Correcting the repeated password alone is enough; the first password is not typed again.
    Type(s1 + "/Passwords/Repeat", "abc12345");
    ASSERT_TRUE(NextOn(s1));

    // No account server stands behind this test: Next on the first step only moves on.
    Click(s1 + "/btn_next");
    EXPECT_FALSE(Shown(s1));
    EXPECT_TRUE(Shown(kS2));

    // Back: the first step with both passwords empty, the e-mail kept.
    Click(std::string(kS2) + "/btn_previous");
    EXPECT_TRUE(Shown(s1));
    EXPECT_EQ(Field(s1 + "/Passwords/Password").Get(), "");
    EXPECT_EQ(Field(s1 + "/Passwords/Repeat").Get(), "");
    EXPECT_EQ(Field(s1 + "/Email").Get(), "player@example.com");
    EXPECT_TRUE(IsOpen());
}

// Fields are filled on two steps before the second set-up, so it has to clear the step that is
// showing as well as the one that is not.
TEST_F(AccountContentsTest, RecoveryRestartsOnEachSetUpAndEmptiesThePasswordsOnItsSecondStep) {
    Open(ContentType::Recovery, ContentType::All);
    const std::string r = kR;
    Type(r + "Step1/Username", "player");
    Click(r + "Step1/btn_next");
    Type(r + "Step2/Code", "C0DE");
    Type(r + "Step2/Passwords/Password", "abc12345");

    // Set up again: the first step, empty fields, the title.
    auto* recovery = popup->ContentOf(ContentType::Recovery);
    // Called on the content directly while the popup stays open, so the popup's own opening takes
    // no part in the reset.
    auto setup = recovery->SetupAsync({});
    Step();
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_TRUE(Shown(r + "Step1"));
    EXPECT_FALSE(Shown(r + "Step2"));
    EXPECT_FALSE(NextOn(r + "Step1"));
    EXPECT_EQ(Field(r + "Step1/Username").Get(), "");
    EXPECT_EQ(Field(r + "Step2/Code").Get(), "");
    EXPECT_EQ(popup->textTitle->text(), "Recover password");

    // Next is refused until the user name passes.
    Click(r + "Step1/btn_next");
    // The click falls on a button that is not interactable, so the step does not change.
    EXPECT_TRUE(Shown(r + "Step1"));
    Type(r + "Step1/Username", "player");
    Click(r + "Step1/btn_next");
    ASSERT_TRUE(Shown(r + "Step2"));
    // The password typed on the earlier visit is gone.
    EXPECT_EQ(Field(r + "Step2/Passwords/Password").Get(), "");
    EXPECT_FALSE(NextOn(r + "Step2"));

    // Previous on the first step leaves no current step; the content stays.
    Click(r + "Step2/btn_previous");
    EXPECT_TRUE(Shown(r + "Step1"));
    // Called on the content rather than through a button, while its first step is the current one.
    auto back = recovery->PreviousStepAsync({});
    Step();
    ASSERT_TRUE(back.IsCompletedSuccessfully());
    // There is no step before the first, so the current step becomes null; the popup neither
    // closes nor switches to another content.
    EXPECT_EQ(Current(ContentType::Recovery), nullptr);
    EXPECT_TRUE(Shown("Content/Recovery"));
    EXPECT_TRUE(IsOpen());
}

// Compares two ways of ending: recovery hands over to the sign-in content, while the password
// change stays on screen with no current step.
TEST_F(AccountContentsTest, FinishingRecoveryLandsOnSignInAndChangePasswordOnNoStep) {
    Open(ContentType::Recovery, ContentType::All);
    const std::string r = kR;
    Type(r + "Step1/Username", "player");
    Click(r + "Step1/btn_next");
    Type(r + "Step2/Code", "C0DE");
    Type(r + "Step2/Passwords/Password", "abc12345");
    Type(r + "Step2/Passwords/Repeat", "abc12345");
    Click(r + "Step2/btn_next");
    Click(r + "Step3/btn_next");
    EXPECT_EQ(popup->Current(), ContentType::Login);
    EXPECT_TRUE(Shown("Content/Login"));
    EXPECT_FALSE(Shown("Content/Recovery"));
    // The finished content has let go of its last step, so nothing of the old run remains current
    // behind the sign-in.
    EXPECT_EQ(Current(ContentType::Recovery), nullptr);
    EXPECT_EQ(popup->textTitle->text(), "Sign in");

    auto change = popup->SwitchAsync(ContentType::ChangePassword, {});
    Step(2);
    ASSERT_TRUE(change.IsCompletedSuccessfully());
    const std::string p = "Content/ChangePassword/";
    EXPECT_EQ(popup->textTitle->text(), "Change password");
    EXPECT_FALSE(NextOn(p + "Step1"));
    // Three letters and no digit are refused, while the longer text typed next, with letters and
    // digits, lets the player go on.
    Type(p + "Step1/Current", "abc");
    EXPECT_FALSE(NextOn(p + "Step1"));
    Type(p + "Step1/Current", "abc12345");
    Click(p + "Step1/btn_next");
    Click(p + "Step2/btn_next");
    EXPECT_TRUE(Shown("Content/ChangePassword"));
    // Next on the last step ends the run without switching content, so the last step's objects are
    // still shown.
    EXPECT_EQ(Current(ContentType::ChangePassword), nullptr);
    // With no current step, neither button moves anything: the second step stays visible and the
    // current step stays null.
    Click(p + "Step2/btn_previous");
    Click(p + "Step2/btn_next");
    EXPECT_TRUE(Shown(p + "Step2"));
    EXPECT_EQ(Current(ContentType::ChangePassword), nullptr);
    EXPECT_TRUE(IsOpen());
}

}  // namespace
}  // namespace Game::Accounts::Screens
