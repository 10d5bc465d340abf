/*
 * Builds the three kinds of row from their layouts, sets them up and checks their texts,
 * positions, heights and visibility. Expected values are rebuilt from the texts' own preferred
 * heights, so no font measurement is written down here. The set-up tasks are dropped instead of
 * awaited, which relies on the rows doing their layout before any wait. A row that began to wait
 * earlier would fail these checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/rows_layout_readers.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/rows/ui_tooltip_element.h"

namespace Game::RunUI {
namespace {

using GameSystem::KeywordData;
using GameSystem::SubKeywordClick;

class RowsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Make instantiates layouts, so the readers are registered before each test's body runs.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterRowsLayoutReaders();
    }
    template <class Row>
    Row* Make(const char* address) {
        auto* row = platform::LayoutLoader::Instantiate(address, canvasObject)->GetComponent<Row>();
        EXPECT_NE(row, nullptr);
        platform::AsRect(&row->gameObject())->SetAnchoredPosition({0, -400});
        // Initialization attaches the button's listener; without it the click test would record no
        // call. Row types not derived from KeywordElement, such as UITooltipElement, skip this at
        // compile time.
        if constexpr (std::is_base_of_v<KeywordElement, Row>) (void)row->InitializeAsync({});
        return row;
    }
    // The same sum as RefreshElementSize, taken from the live components. For a status row it
    // gives the bottom of the description, before any stack line is added.
    static float DescriptionBottom(const KeywordElement& row) {
        const auto* d = row.settings.textDescription;
        return std::abs(platform::AsRect(&d->gameObject())->anchoredPosition().y) + d->preferredHeight();
    }
};

TEST_F(RowsTest, AKeywordRowIsLaidOutAsItsSetUpStartsAndItsButtonHandsOnWhereItIs) {
    auto* row = Make<KeywordElement>("layouts/rows/keyword_element");
    const KeywordData data(Id(7), "Burn", "Deals damage at the start of every turn until it runs out.");
    (void)row->SetupAsync(std::make_shared<const KeywordElement::State>(data, SubKeywordClick()), {});
    // No wait: the row's size is final at once.
    EXPECT_EQ(row->settings.textTitle->text(), "Burn");
    const float title = row->settings.textTitle->preferredHeight();
    EXPECT_FLOAT_EQ(platform::AsRect(&row->settings.textDescription->gameObject())->anchoredPosition().y,
                    -title);
    EXPECT_FLOAT_EQ(row->Size, DescriptionBottom(*row));
    EXPECT_GT(row->Size, title);
    EXPECT_FLOAT_EQ(row->settings.rectContent->sizeDelta().y, row->Size);
    // An empty callback converts to false, which hides the button.
    EXPECT_FALSE(row->settings.btnSubTooltip->gameObject().activeSelf());

    struct Call {
        KeywordData data;
        platform::Vector3 position;
        platform::Vector2 size;
    };
    std::vector<Call> calls;
    // The second set-up of the same row keeps the keyword but brings a callback, so the button
    // goes from hidden to shown.
    SubKeywordClick click = [&](const KeywordData& d, platform::Vector3 p, platform::Vector2 s) {
        calls.push_back({d, p, s});
    };
    (void)row->SetupAsync(std::make_shared<const KeywordElement::State>(data, click), {});
    Step();
    ASSERT_TRUE(row->settings.btnSubTooltip->gameObject().activeSelf());
    platform::ScriptedPointer pointer;
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&row->settings.btnSubTooltip->gameObject())));
    Step(2);
    // Stops the test here on a wrong count, since calls[0] is read below. Exactly one call also
    // shows that the listener was attached once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data, data);
    // The position comes from the content's rect but the size from the row's own, so the two
    // checks look at different objects.
    EXPECT_EQ(calls[0].position, row->settings.rectContent->position());
    EXPECT_EQ(calls[0].size, platform::AsRect(&row->gameObject())->sizeDelta());
}

TEST_F(RowsTest, StackLinesShowFromOneUpAndOnlyThenChangeTheSize) {
    const std::string stack = LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "stack");
    const std::string maxStack =
        LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "max-stack");
    struct Case {
        int32_t current, max;
        bool currentShown, maxShown;
    };
    for (const Case c : {Case{0, 0, false, false}, Case{2, 0, true, false}, Case{0, 5, false, true},
                         Case{3, 9, true, true}}) {
        // Names the failing case by its two stacks, such as "2/0".
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        auto* row = Make<StatusKeywordElement>("layouts/rows/status_keyword_element");
        const auto& s = row->statusSettings;
        (void)row->SetupAsync(
            std::make_shared<const StatusKeywordElement::State>(
                KeywordData(Id(3), "Shield", "Blocks the next hit."), c.current, c.max, SubKeywordClick()),
            {});
        const float bottom = DescriptionBottom(*row);
        // The divider is placed under the description even when it stays hidden.
        EXPECT_FLOAT_EQ(s.rectDivide->anchoredPosition().y, -bottom);
        EXPECT_EQ(s.rectDivide->gameObject().activeSelf(), c.currentShown || c.maxShown);
        EXPECT_EQ(s.textCurrentStack->gameObject().activeSelf(), c.currentShown);
        EXPECT_EQ(s.textMaxStack->gameObject().activeSelf(), c.maxShown);
        const float divide = bottom + s.rectDivide->sizeDelta().y;
        float lines = 0;
        if (c.currentShown) {
            EXPECT_EQ(s.textCurrentStack->text(), stack + std::to_string(c.current));  // no separator
            EXPECT_FLOAT_EQ(platform::AsRect(&s.textCurrentStack->gameObject())->anchoredPosition().y,
                            -divide);
            lines = divide + s.textCurrentStack->preferredHeight();
        }
        if (c.maxShown) {
            EXPECT_EQ(s.textMaxStack->text(), maxStack + ": " + std::to_string(c.max));
            // Without a current-stack line, the maximum moves up into its place right under the
            // divider.
            const float top = c.currentShown ? lines : divide;
            EXPECT_FLOAT_EQ(platform::AsRect(&s.textMaxStack->gameObject())->anchoredPosition().y, -top);
            lines = top + s.textMaxStack->preferredHeight();
        }
        // Zero means that no line was shown: Size then stays what the base row made it, without
        // the extra 25.
        EXPECT_FLOAT_EQ(row->Size, lines == 0 ? bottom : lines + 25);
    }
}

TEST_F(RowsTest, ATextRowEndsEveryLineWithABreak) {
    auto* row = Make<UITooltipElement>("layouts/rows/ui_tooltip_element");
    (void)row->SetupAsync(Quendar::Core::Utils::TooltipElement::State({"a", "b"}), {});
    EXPECT_EQ(row->textContents->text(), "a\nb\n");
    // Measured on the whole text, with its closing break included.
    EXPECT_FLOAT_EQ(row->Height, row->textContents->preferredHeight());
    EXPECT_GT(row->Height, 0);
}

}  // namespace
}  // namespace Game::RunUI
