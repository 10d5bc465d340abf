/*
 * Exercises the text field from both sides: clicks and queued keyboard text handled during Step,
 * and direct calls from code. The fixture builds a field holding "7" with a label and a hint, plus
 * a separate image to press when a test needs to leave the field. Listeners log each change and
 * each ended edit, so tests compare the exact order of reports and not just the final text.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

class InputFieldTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* node =
            Node("Field", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {300, 80});
        node->AddComponent<Image>();
        field = node->AddComponent<InputField>();
        label = Node("Text", node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Text>();
        hint = Node("Hint", node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Text>();
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        // Silent, and made before the listeners are added, so `changes` starts out empty.
        field->SetTextWithoutNotify("7");
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // The offsets 200 and -400 put the two centres 600 apart, like the clicks at y = 1280 and
        // y = 680.
        Node("Elsewhere", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {100, 100})
            ->AddComponent<Image>();
    }
    // Goes through the input system, so the text arrives only if the field has focus; the field's
    // own Type skips that condition.
    void Type(const std::string& text) {
        InputSystem::Main().QueueText(text);
        Step();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    ScriptedPointer pointer;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, AClickFocusesAndTypingReplacesThenEditsTheText) {
    Type("9");  // not focused: the keyboard goes elsewhere
    EXPECT_EQ(field->text(), "7");
    EXPECT_FALSE(hint->gameObject().activeSelf());

    pointer.Click({540, 1280});
    Step();
    ASSERT_TRUE(field->isFocused());
    Type("25");  // the whole text was selected by the focus
    EXPECT_EQ(field->text(), "25");
    EXPECT_EQ(label->text(), "25");
    // Each character is an edit of its own, so the intermediate "2" is reported too.
    EXPECT_EQ(changes, (std::vector<std::string>{"2", "25"}));
    Type("\bé\b\b\b");  // backspaces take whole characters and stop at empty
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->gameObject().activeSelf());
    // The five keys add four reports: "2", "2é", "2" and "". The last backspace finds the text
    // empty and changes nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"2", "25", "2", "2é", "2", ""}));

    pointer.Click({540, 680});  // a press elsewhere ends the edit
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{""});
    // The field has lost focus, so this text must not reach it.
    Type("3");
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, CodeSetsWithOrWithoutAReportAndTheLimitCountsCharacters) {
    field->SetText("7");  // unchanged: no report
    field->SetText("12");
    field->SetTextWithoutNotify("34");
    // The silent set to "34" is missing here, though the label below does show it.
    EXPECT_EQ(changes, std::vector<std::string>{"12"});
    EXPECT_EQ(label->text(), "34");

    field->SetCharacterLimit(3);
    // Only the first "é" fits. "34é" is three characters but four bytes, so a limit in bytes would
    // have refused it.
    field->Type("ééé");
    EXPECT_EQ(field->text(), "34é");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");

    // The click still lands on the field, but ActivateInputField returns early when it is not
    // interactable.
    field->SetInteractable(false);
    pointer.Click({540, 1280});
    Step();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, APasswordFieldMasksItsTextAndRedrawsOnSubmitAfterATypeChange) {
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(label->text(), "7");  // not redrawn until submitted
    field->Submit();
    EXPECT_EQ(label->text(), "*");
    field->Type("é2");  // one mark per character, the real text kept
    EXPECT_EQ(field->text(), "7é2");
    // Three marks for a text of four bytes.
    EXPECT_EQ(label->text(), "***");

    field->SetContentType(InputField::ContentType::Standard);
    field->Submit();
    EXPECT_EQ(label->text(), "7é2");
    // Listeners get the real text even while the label shows the mask, as in the first submit.
    EXPECT_EQ(submitted, (std::vector<std::string>{"7", "7é2"}));
    EXPECT_EQ(std::static_pointer_cast<InputField>(field->Clone())->contentType(),
              InputField::ContentType::Standard);
}

}  // namespace
}  // namespace platform
