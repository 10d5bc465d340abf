/*
 * Builds a picker with four buttons and a text field, then drives it by direct calls, pointer
 * clicks and queued key input. Each set-up goes through SetUpRange, whose callback collects the
 * reported values in order, so the tests check the number, the field's text and the reports
 * against each other.
 */
#include "widgets/number_selection_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game::Widgets {
namespace {

class NumberSelectionControlTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::GameObject* root =
            Node("Picker", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100});
        control = root->AddComponent<NumberSelectionControl>();
        auto button = [&](const char* name, float x) {
            platform::GameObject* b =
                Node(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {80, 80});
            b->AddComponent<platform::Image>();
            return b->AddComponent<platform::Button>();
        };
        // The x offsets are what the tests pass to Click to choose a button: -300 minimum, -200
        // minus one, 200 plus one and 300 maximum. Moving a button means changing those calls as
        // well.
        control->settings.btnDecreaseMax = button("Min", -300);
        control->settings.btnDecrease = button("Minus", -200);
        control->settings.btnIncrease = button("Plus", 200);
        control->settings.btnIncreaseMax = button("Max", 300);
        platform::GameObject* f =
            Node("Field", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80});
        f->AddComponent<platform::Image>();
        field = f->AddComponent<platform::InputField>();
        control->settings.textNumber = field;
        field->SetTextComponent(
            Node("Text", f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Text>());
        // Neither call suspends, so the tasks are already complete here without a frame step.
        ASSERT_TRUE(control->InitializeAsync({}).IsCompletedSuccessfully());
        ASSERT_TRUE(control->InitializeAsync({}).IsCompletedSuccessfully());  // bound once all the same
    }
    void SetUpRange(int32_t min, int32_t max) {
        // Cleared before the set-up, so the first entry is the report of the starting value.
        reports.clear();
        auto setup = control->SetupAsync({min, max, [this](int32_t v) { reports.push_back(v); }}, {});
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    void Click(float x) {
        // The picker's centre lies at (540, 1080) in pointer coordinates, so x is an offset from
        // it and 0 hits the field.
        pointer.Click({540 + x, 1080});
        Step();
    }

    NumberSelectionControl* control = nullptr;
    platform::InputField* field = nullptr;
    platform::ScriptedPointer pointer;
    std::vector<int32_t> reports;
};

TEST_F(NumberSelectionControlTest, EveryValueIsClampedWrittenAndReported) {
    struct Case {
        int32_t min, max, value, expected;
    };
    const Case cases[] = {
        {1, 10, 0, 1},
        {1, 10, 11, 10},
        {1, 10, 5, 5},
        // A minimum above the maximum: below it the minimum, from it up the maximum.
        {10, 1, 5, 10},
        {10, 1, 10, 1},
        {10, 1, 20, 1},
    };
    for (const Case& c : cases) {
        SetUpRange(c.min, c.max);
        control->ChangeCurrentValue(c.value);
        EXPECT_EQ(control->CurrentNumber(), c.expected) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(field->text(), std::to_string(c.expected));
        // The set-up has already reported once, so the last entry is the one that belongs to this
        // change. For 1 to 10 with value 11 the list is 1, 10.
        EXPECT_EQ(reports.back(), c.expected);
    }
}

TEST_F(NumberSelectionControlTest, ButtonsAndTypingGoThroughTheClamp) {
    SetUpRange(1, 10);
    EXPECT_EQ(reports, std::vector<int32_t>{1});  // the set-up starts at the minimum
    EXPECT_EQ(field->text(), "1");

    Click(-200);  // decrease at 1 stays 1, still reported
    EXPECT_EQ(reports, (std::vector<int32_t>{1, 1}));
    Click(200);
    Click(300);
    Click(-300);
    // In order: the set-up, the decrease held at 1, the increase to 2, the jump to 10 and the jump
    // back to 1.
    EXPECT_EQ(reports, (std::vector<int32_t>{1, 1, 2, 10, 1}));

    Click(0);  // focus the field
    // Fatal on failure, because the typing below relies on the field having focus.
    ASSERT_TRUE(field->isFocused());
    reports.clear();
    platform::InputSystem::Main().QueueText("25");
    Step();
    EXPECT_EQ(field->text(), "10");  // corrected at once
    EXPECT_EQ(control->CurrentNumber(), 10);
    // Two characters queued together still give two reports. The "2" replaces the old "1", as
    // appending it would have made 12 and a first report of 10; the "5" then makes 25, which is
    // clamped to 10.
    EXPECT_EQ(reports, (std::vector<int32_t>{2, 10}));

    platform::InputSystem::Main().QueueText("x");  // letters put the number back, unreported
    Step();
    EXPECT_EQ(field->text(), "10");
    // The first backspace turns "10" into "1", which is reported. The second empties the field,
    // which is no number, so "1" is put back silently and the list grows by one entry, not two.
    platform::InputSystem::Main().QueueText("\b\b");  // "1" is a number; "" is not
    Step();
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(reports, (std::vector<int32_t>{2, 10, 1}));
}

}  // namespace
}  // namespace Game::Widgets
