/*
 * Checks text measuring, rich text parsing, nested layout groups and the content size fitter
 * through the UI fixture. The expected numbers rest on the fixture's font metrics, where a
 * character is half the font size wide and a line is as tall as the font size. Text results are
 * read straight after a setter, while group and fitter results need Step or a forced rebuild
 * first.
 */
#include "platform/ui/layout_group.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

class LayoutTest : public testing::UiFixture {};

TEST_F(LayoutTest, TextPreferredSizesAreCurrentRightAfterASet) {
    GameObject* o = Node("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 10});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(20);  // 10 units a character, 20 a line
    text->SetText("aaaa bbbb cc");
    // All 12 characters count, 12 * 10 = 120, although the node is only 100 wide: the preferred
    // width ignores wrapping, the preferred height does not.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 120);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40);  // "aaaa bbbb" then "cc"
    text->SetMargins(5, 1, 5, 2);
    // Margins are part of the preferred size: 120 + 5 + 5 across and 40 + 1 + 2 down.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 130);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 43);  // "aaaa bbbb" just fits the 90 left
    text->SetText("x\n<size=40>yy</size>");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 50);  // "yy" at 40 is 40 wide, plus margins
    // Each line is as tall as its own font size, 20 and then 40, plus 3 of vertical margins.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20 + 40 + 3);
}

TEST_F(LayoutTest, RichTextTagsAndUnknownTagsAsText) {
    auto spans = ParseRichText("a<color=#FF0000>b</color><#00FF0080>c<sprite name=icon_Attack><foo>d",
                               Color::white(), 10, true);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_EQ(spans[1].color, Color::red());
    EXPECT_EQ(spans[2].text, "c");
    // The eight-digit form carries alpha in its last two digits: 0x80 is 128.
    EXPECT_NEAR(spans[2].color.a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(spans[3].isSprite);
    EXPECT_EQ(spans[3].spriteName, "icon_Attack");
    EXPECT_EQ(spans[4].text, "<foo>d");  // unknown: shown as typed, in the colour left open
    EXPECT_EQ(spans[4].color, spans[2].color);
    // Tag names also match in capitals.
    EXPECT_EQ(ParseRichText("<COLOR=#0000FF>x", Color::white(), 10, true)[0].color, Color::blue());
    // With the last argument false, tags are not parsed and stay in the text.
    EXPECT_EQ(ParseRichText("<b>x", Color::white(), 10, false)[0].text, "<b>x");
    // A tag never shows more than the text's own opacity: a clear text stays clear.
    const auto clear = ParseRichText("<color=#FDD478>New", {1, 1, 1, 0}, 10, true);
    ASSERT_EQ(clear.size(), 1u);
    // The tag's colour is taken, but the alpha stays at the 0 of the base colour.
    EXPECT_EQ(clear[0].color.a, 0);
    EXPECT_NEAR(clear[0].color.r, 0xFD / 255.0f, 1e-6);
}

TEST_F(LayoutTest, MaxVisibleCharactersAndAlignmentShapeTheRuns) {
    GameObject* o = Node("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(10);
    text->SetText("abcdef");
    text->SetAlignment(TextAnchor::MiddleCenter);
    ASSERT_EQ(text->Runs().size(), 1u);
    // Six characters are 30 wide and 10 tall, so centring in 100 by 100 leaves (100 - 30) / 2 = 35
    // and (100 - 10) / 2 = 45.
    EXPECT_FLOAT_EQ(text->Runs()[0].x, 35);
    EXPECT_FLOAT_EQ(text->Runs()[0].y, 45);
    text->SetMaxVisibleCharacters(2);
    EXPECT_EQ(text->Runs()[0].text, "ab");
}

TEST_F(LayoutTest, AlignAndLineHeightTagsPutTwoPartsOnOneLine) {
    GameObject* o = Node("Title", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(10);
    text->SetParseEscapes(true);
    // The quest on the left, its count on the right of the same line (the break is the two
    // characters backslash and n).
    text->SetText("<align=left>Kill<line-height=0>\\n<align=right>(1/3)<line-height=1em>");
    ASSERT_EQ(text->Runs().size(), 2u);
    EXPECT_EQ(text->Runs()[0].text, "Kill");
    EXPECT_FLOAT_EQ(text->Runs()[0].x, 0);
    EXPECT_FLOAT_EQ(text->Runs()[0].y, 0);
    EXPECT_EQ(text->Runs()[1].text, "(1/3)");
    // Five characters of 5 make 25, set against the right edge of 200. The zero line height keeps
    // the second part at y 0, so the preferred height is that of one line.
    EXPECT_FLOAT_EQ(text->Runs()[1].x, 200 - 25);
    EXPECT_FLOAT_EQ(text->Runs()[1].y, 0);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 10);

    // Without the escape option the pair is text; a line height in units spaces the lines.
    text->SetParseEscapes(false);
    // The backslash and n no longer break the line, so one line is left.
    EXPECT_EQ(text->lineCount(), 1);
    text->SetText("a<line-height=25>\nb</line-height>\nc");
    ASSERT_EQ(text->Runs().size(), 3u);
    // The 25 applies to the break before "b"; the closing tag restores the font's 10, which puts
    // "c" at 35 and the bottom at 45.
    EXPECT_FLOAT_EQ(text->Runs()[1].y, 25);
    EXPECT_FLOAT_EQ(text->Runs()[2].y, 35);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 45);
    text->SetText("<align=middle>x");  // not a value we know: shown as text
    EXPECT_EQ(text->Runs()[0].text, "<align=middle>x");
}

TEST_F(LayoutTest, NestedGroupsWaitForTheRebuildAndThenPlaceChildren) {
    GameObject* row = Node("Row", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->settings().padding = {10, 10, 5, 5};
    h->settings().spacing = 20;
    h->settings().childControlWidth = true;
    h->settings().childControlHeight = true;
    h->settings().childForceExpandWidth = false;
    h->settings().childForceExpandHeight = true;
    GameObject* a = Node("A", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    a->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    GameObject* column = Node("Column", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->settings().childControlWidth = v->settings().childControlHeight = true;
    v->settings().childForceExpandWidth = v->settings().childForceExpandHeight = false;
    v->settings().spacing = 4;
    for (const char* t : {"abcd", "ab"}) {
        GameObject* label = Node(t, column, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(t);
    }
    GameObject* hidden = Node("Hidden", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    hidden->SetActive(false);

    // Adding components and changing options only requests a layout; no rect moves until the pass
    // runs.
    EXPECT_EQ(R(a).sizeDelta(), Vector2(0, 0));  // not rebuilt yet
    Step();
    EXPECT_FLOAT_EQ(R(a).rect().width, 100);
    // The row is 100 tall with 5 of padding above and below; forced height expansion stretches the
    // child over the remaining 90.
    EXPECT_FLOAT_EQ(R(a).rect().height, 90);
    EXPECT_NEAR(R(a).GetWorldCorners()[0].x, 10, 1e-3);
    EXPECT_FLOAT_EQ(R(column).rect().width, 40);  // widest label
    // Left padding 10, the first child's 100 and the spacing of 20 put the column at 130.
    EXPECT_NEAR(R(column).GetWorldCorners()[0].x, 130, 1e-3);
    // Two labels of 20 and one spacing of 4.
    EXPECT_FLOAT_EQ(v->preferredHeight(), 44);
    GameObject* second = column->GetChild(1);
    // World y runs upward: the column's top is at 100 - 5 = 95, and the second label starts 20 + 4
    // below it.
    EXPECT_NEAR(R(second).GetWorldCorners()[1].y, 95 - 24, 1e-3);  // below the first label and the spacing
    EXPECT_FLOAT_EQ(R(hidden).sizeDelta().x, 50);                  // inactive children are ignored

    h->settings().reverseArrangement = true;
    // Writing through settings() does not mark the layout dirty, so the test does it before
    // rebuilding.
    h->SetDirty();
    ForceRebuildLayoutImmediate(&R(row));
    EXPECT_NEAR(R(column).GetWorldCorners()[0].x, 10, 1e-3);
}

TEST_F(LayoutTest, ContentSizeFitterSizesToPreferred) {
    GameObject* o = Node("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(10);
    text->SetWordWrap(false);
    text->SetText("hello");
    auto* fitter = o->AddComponent<ContentSizeFitter>();
    fitter->settings().horizontalFit = fitter->settings().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // The node starts at 0 by 0, so the whole size comes from the fitter: five characters of 5,
    // and one line of 10.
    EXPECT_EQ(R(o).sizeDelta(), Vector2(25, 10));
}

}  // namespace
}  // namespace platform
