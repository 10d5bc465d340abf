// The validated fields of the shipped manage-account layout, typed into through the keyboard and
// read back from the frame, the mark and the message line they show.
#include "accounts/screens/base_input_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/screens/password_input_group.h"
#include "accounts/screens/testing/manage_account_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

using Check = BaseInputField::InputCheck;

// The layout's message colours.
std::string Coloured(const std::string& text, bool isError) {
    // The tag is compared to the letter, with the layout's own colours rather than the field's
    // defaults: E0 is 224 of 255, about 0.88, while errorColor starts at 0.9 red.
    return std::string("<color=") + (isError ? "#E05050FF" : "#52C46AFF") + ">" + text + "</color>";
}

// Drives fields of a real layout and reads back only what a player could see, so the tests below
// hold for the layout's wiring as well as for the field's code. Look folds that into three values
// that can be compared.
class BaseInputFieldTest : public Testing::ManageAccountFixture {
protected:
    // What the field shows: the frame's sprite, the mark (none when hidden) and the message.
    struct Look {
        bool errorFrame = false;
        std::optional<bool> errorMark;  // none: the mark is hidden
        std::optional<std::string> message;
    };
    static Look LookOf(const BaseInputField& f) {
        Look look;
        look.errorFrame = f.imgBackground->sprite() == f.errorFrame;
        // Without this check a frame showing some third sprite, or none, would pass for the normal
        // frame, since errorFrame is just false for anything but the error sprite.
        EXPECT_TRUE(look.errorFrame || f.imgBackground->sprite() == f.normalFrame);
        // Three outcomes fit in the optional: none when the mark is inactive, true for the error
        // mark, false for a visible mark of another sprite, which is how a check mark reads.
        if (f.imgCheck->gameObject().activeSelf()) look.errorMark = f.imgCheck->sprite() == f.errorMark;
        if (f.textDescription->gameObject().activeSelf()) look.message = f.textDescription->text();
        return look;
    }
    static constexpr const char* kEmail = "Content/Login/Email";
    static constexpr const char* kPassword = "Content/Login/Password";
    static constexpr const char* kSignUp = "Content/SignUp/Step1/";
};

// Runs a table of check sets against a single field. Each row replaces the field's checks and
// minimum, ends an edit and compares the whole look, so rows also show that nothing of the
// previous outcome lingers.
TEST_F(BaseInputFieldTest, EachEndedEditChecksInTheFixedOrderAndShowsTheFirstFailure) {
    Open();
    struct Case {
        Check checks;
        int minimum;
        std::string typed;  // "\b" leaves the field empty
        std::optional<std::string> failure;
    };
    const std::string empty = "This field cannot be empty";
    const std::string mix = "Must contains number and character";
    const std::string mail = "Mail is invalid";
    // Rows with two checks prove the order of the flag values. "a@b" breaks both Minimum (3
    // characters of 10) and Mail, and the length message wins because 4 runs before 16; likewise
    // empty text reports Empty (2) before Minimum (4).
    const std::vector<Case> cases = {
        {Check::Empty | Check::Minimum, 6, "\b", empty},
        {Check::Empty | Check::Minimum, 6, "abcde", "Cannot less than 6 characters"},
        {Check::Empty | Check::Minimum, 6, "abcdef", std::nullopt},
        {Check::Minimum, 6, "\b", "Cannot less than 6 characters"},
        // Characters, not bytes: five accented letters are five.
        {Check::Minimum, 6, "ééééé", "Cannot less than 6 characters"},
        {Check::NumbersAndCharacters, 0, "letters", mix},
        {Check::NumbersAndCharacters, 0, "123456", mix},
        {Check::NumbersAndCharacters, 0, "abc123", std::nullopt},
        {Check::NumbersAndCharacters, 0, "!?.,", std::nullopt},
        {Check::NumbersAndCharacters, 0, "é1", std::nullopt},
        {Check::NumbersAndCharacters, 0, "éà", mix},
        {Check::NumbersAndCharacters, 0, "\b", mix},
        {Check::Mail, 0, "player@example.c", mail},
        {Check::Mail, 0, "play er@example.com", mail},
        {Check::Mail, 0, "Player@Example.COM", std::nullopt},
        {Check::Mail, 0, "first+tag@example.com", std::nullopt},
        {Check::Mail, 0, "first%tag@example.com", std::nullopt},
        {Check::Mail, 0, "plàyer@example.com", mail},
        {Check::Minimum | Check::Mail, 10, "a@b", "Cannot less than 10 characters"},
        {Check::Empty | Check::Mail, 0, "\b", empty},
    };
    BaseInputField& field = Field(kEmail);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\" against " + platform::EnumName(c.checks));
        // Set before typing, because the checks are read when the edit ends; changing them alone
        // would leave the previous look in place.
        field.inputCheck = c.checks;
        field.minimumCharacter = c.minimum;
        Type(kEmail, c.typed);
        const Look look = LookOf(field);
        EXPECT_EQ(look.errorFrame, c.failure.has_value());
        // A hidden mark equals neither true nor false, so this also demands that a mark is visible
        // after every edit, the passing ones included.
        EXPECT_EQ(look.errorMark, c.failure.has_value());
        EXPECT_EQ(look.message, c.failure ? std::optional(Coloured(*c.failure, true)) : std::nullopt);
        // Asks the field again without an edit: the outcome comes from the current text and must
        // match what was shown. A passing text has no Message.
        EXPECT_EQ(field.IsInputValid().Message, c.failure);
    }
}

// Fixes the order inside one ended edit: the field draws its own outcome first and publishes
// second, so what a subscriber draws is what stays on screen.
TEST_F(BaseInputFieldTest, TheFieldShowsItsOutcomeBeforeTheSubscriberRunsWhichMayOverwriteIt) {
    Open();
    BaseInputField& field = Field(kEmail);
    std::vector<Look> seen;
    auto subscription = field.EditResult().Subscribe([&](const BaseInputField::Result& result) {
        seen.push_back(LookOf(field));
        EXPECT_TRUE(result.IsErr());
        // Called from inside the handler on purpose. SetupUI publishes nothing, so the handler
        // runs once for the edit, which the size check after typing confirms.
        field.SetupUI("shown by the screen", false, true);
    });
    Type(kEmail, "not-an-address");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, Coloured("Mail is invalid", true));
    EXPECT_EQ(LookOf(field).message, Coloured("shown by the screen", false));
    // False here means a visible check mark, not a missing one: the handler passed isError false
    // together with the mark.
    EXPECT_EQ(LookOf(field).errorMark, false);
}

TEST_F(BaseInputFieldTest, AnEmptyMessageHidesTheLineAndAFieldWithoutMarksNeverShowsOne) {
    Open();
    BaseInputField& field = Field(kEmail);
    // An error with an empty message still turns the frame and the mark; only the message line is
    // hidden.
    field.SetupUI(std::string(), true, true);
    Look look = LookOf(field);
    EXPECT_TRUE(look.errorFrame);
    EXPECT_EQ(look.errorMark, true);
    EXPECT_EQ(look.message, std::nullopt);

    // Takes the mark away for failed and passing edits alike, while frame and message go on as
    // before; both cases follow.
    field.showCheckMark = false;
    Type(kEmail, "bad");
    look = LookOf(field);
    EXPECT_TRUE(look.errorFrame);
    EXPECT_EQ(look.errorMark, std::nullopt);
    EXPECT_EQ(look.message, Coloured("Mail is invalid", true));
    Type(kEmail, "player@example.com");
    EXPECT_EQ(LookOf(field).errorMark, std::nullopt);
}

TEST_F(BaseInputFieldTest, ThePairEnablesNextWhenTheTextsMatchEvenOverAFailedPassword) {
    Open(ContentType::SignUp);
    const std::string password = std::string(kSignUp) + "Passwords/Password";
    const std::string repeat = std::string(kSignUp) + "Passwords/Repeat";
    auto* next = At(std::string(kSignUp) + "btn_next")->GetComponent<Widgets::ButtonGeneral>();
    ASSERT_FALSE(next->Btn()->interactable());

    Type(password, "abc12345");
    // Differs from the password in the last character only and keeps its length and its mix of
    // letters and digits, so the mismatch is what this edit reports.
    Type(repeat, "abc1234x");
    EXPECT_EQ(LookOf(Field(repeat)).message, Coloured(std::string(PasswordInputGroup::ERROR_CODE), true));
    EXPECT_EQ(LookOf(Field(repeat)).errorMark, true);
    EXPECT_FALSE(next->Btn()->interactable());

    Type(repeat, "abc12345");
    Look look = LookOf(Field(repeat));
    EXPECT_FALSE(look.errorFrame);
    EXPECT_EQ(look.errorMark, false);
    EXPECT_EQ(look.message, std::nullopt);
    EXPECT_TRUE(next->Btn()->interactable());

    // An invalid password leaves Next as it was; the repetition matching it turns Next on.
    Type(password, "short");
    EXPECT_EQ(LookOf(Field(password)).message, Coloured("Cannot less than 8 characters", true));
    EXPECT_TRUE(next->Btn()->interactable());
    // Differs from "short", so the comparison turns Next off again, which the failed password
    // alone had not done.
    Type(repeat, "nomatch1");
    EXPECT_FALSE(next->Btn()->interactable());
    Type(password, "alsoshort");  // letters only: fails, Next stays off
    EXPECT_FALSE(next->Btn()->interactable());
    // Equal texts are enough to turn Next on, although "alsoshort" failed the password field's own
    // check just before.
    Type(repeat, "alsoshort");
    EXPECT_TRUE(next->Btn()->interactable());
}

TEST_F(BaseInputFieldTest, APasswordStartsHiddenAndTheEyeShowsAndHidesItsText) {
    Open();
    BaseInputField& field = Field(kPassword);
    Type(kPassword, "abc123");
    ASSERT_NE(field.toggle, nullptr);
    EXPECT_EQ(field.Get(), "abc123");
    // Masking touches only the drawn text: six typed characters give six stars, while Get still
    // returns them as typed.
    EXPECT_EQ(field.inputField->textComponent()->text(), "******");
    EXPECT_FALSE(field.toggle->toggle->isOn());
    EXPECT_EQ(field.toggle->icon->sprite(), field.toggle->sprites[0]);

    Click(std::string(kPassword) + "/Frame/Eye", 1);
    EXPECT_TRUE(field.toggle->toggle->isOn());
    EXPECT_EQ(field.toggle->icon->sprite(), field.toggle->sprites[1]);
    EXPECT_EQ(field.inputField->textComponent()->text(), "abc123");

    // A set-up hides it again and empties it.
    field.Setup();
    EXPECT_EQ(field.Get(), "");
    EXPECT_FALSE(field.toggle->toggle->isOn());
    EXPECT_EQ(field.toggle->icon->sprite(), field.toggle->sprites[0]);
    // Setup has to put the masking back on the control as well as reset the eye; the two
    // characters typed next must show as two stars.
    EXPECT_EQ(field.inputField->contentType(), platform::InputField::ContentType::Password);
    Type(kPassword, "x1");
    EXPECT_EQ(field.inputField->textComponent()->text(), "**");
}

}  // namespace
}  // namespace Game::Accounts::Screens
