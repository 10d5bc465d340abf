/*
 * Runs both tooltips from their real layouts against small link tables installed for each test.
 * The keyword tests open layers through SetupAsync and row clicks, then compare layer ranges,
 * active rows, frames and positions; the intent test checks the row stack under the copy. Expected
 * positions are computed from the rows' own Size, so they hold whatever height the layout gives a
 * row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/link_keyword_config.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/tooltips/enemy_intent_tooltip.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"

namespace Game::RunUI {
namespace {

using GameSystem::KeywordData;
using platform::Vector2;
using Layer = KeywordTooltip::LayerState;

// A rejected record set is reported as a failure, but the table is still returned and the test
// goes on.
std::shared_ptr<Config::LinkKeywordConfig> Links(std::vector<Config::LinkKeywordRecord> rows) {
    auto table = std::make_shared<Config::LinkKeywordConfig>();
    EXPECT_FALSE(table->SetRecords(std::move(rows)).IsErr());
    return table;
}

class TooltipsTest : public platform::testing::UiFixture {
protected:
    // The readers have to be registered before a test instantiates a layout, and the tables
    // installed before a tooltip looks up a keyword.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterTooltipsLayoutReaders();
        auto set = std::make_shared<Config::TableSet>();
        // 10 links 11 and 12; 11 only back to what 10 shows; 12 on to 13; 20 to four keywords.
        set->GeneralLinkKeywordConfig = Links({{Id(10), {11, 12}},
                                               {Id(11), {10, 12}},
                                               {Id(12), {13}},
                                               {Id(13), {12, 14, 15}},
                                               {Id(20), {10, 21, 22, 23, 24}},
                                               {Id(30), {}}});
        // Intents have a table of their own; the links of 11, 12 and 13 still come from the
        // general one.
        set->IntentLinkKeywordConfig = Links({{Id(104), {11, 12, 13}}});
        Config::Loader::Install(set);
    }
    void TearDown() override {
        // The tables are installed globally, so they are reset to keep them out of the next test.
        Config::Loader::ResetForTesting();
        UiFixture::TearDown();
    }
    KeywordTooltip* MakeKeywordTooltip() {
        auto* made = platform::LayoutLoader::Instantiate(kKeywordTooltipAddress, canvasObject);
        auto* tooltip = made->GetComponent<KeywordTooltip>();
        // Caches the canvas rect, without which the side columns would be measured against a width
        // of 0.
        tooltip->Initialize();
        return tooltip;
    }
    static platform::RectTransform& R(platform::Component* c) { return *platform::AsRect(&c->gameObject()); }
    // A world point on the canvas from its anchored place under the centred, stretched row parent.
    platform::Vector2 World(float ax, float ay) const { return {540 + ax, 2160 + ay}; }
    // Rows in pool order, so index 0 is the bottom layer's base. It reads each row's own flag: an
    // empty result means the rows themselves were switched off, not merely their parent.
    static std::vector<StatusKeywordElement*> Active(const KeywordTooltip& t) {
        std::vector<StatusKeywordElement*> out;
        for (auto* row : t.keywordElements())
            if (row->gameObject().activeSelf()) out.push_back(row);
        return out;
    }
    static int ActiveHighlights(const KeywordTooltip& t) {
        int n = 0;
        for (auto* f : t.highlightElements()) n += f->activeSelf() ? 1 : 0;
        return n;
    }
};

// Follows one layer from opening to closing: range, mask, frame, stacking, buttons, and then what
// a mask tap puts back.
TEST_F(TooltipsTest, AKeywordWithTwoLinksStacksThemOverTheCopyAndAMaskTapClosesIt) {
    auto* tooltip = MakeKeywordTooltip();
    const KeywordData tapped(Id(10), "Burn", "Hurts every turn.");
    (void)tooltip->SetupAsync(
        std::make_shared<const KeywordTooltip::State>(tapped, World(300, -1200), Vector2{420, 100}, nullptr),
        {});

    // One base row and two links: rows 0 to 2, with 3 as the exclusive end.
    EXPECT_EQ(tooltip->layerStates(), (std::vector<Layer>{{10, 0, 3}}));
    ASSERT_EQ(tooltip->LayerMarkIndex(), 1);
    EXPECT_EQ(tooltip->maskList()[0]->gameObject().name(), "=== Mask: 0");
    const auto rows = Active(*tooltip);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(ActiveHighlights(*tooltip), 1);
    EXPECT_EQ(tooltip->highlightElements()[0]->parent(), &rows[0]->gameObject());
    EXPECT_EQ(rows[0]->gameObject().name(), "Keyword: 10_Base");
    EXPECT_EQ(rows[1]->gameObject().name(), "Keyword: 11_Sub");
    // World(300, -1200) is the world point (840, 960); setting it on the row must give the
    // anchored place back.
    const Vector2 base = R(rows[0]).anchoredPosition();
    EXPECT_NEAR(base.x, 300, 0.01);
    EXPECT_NEAR(base.y, -1200, 0.01);
    EXPECT_EQ(R(rows[0]).sizeDelta(), (Vector2{420, 100}));
    const float s1 = rows[1]->Size, s2 = rows[2]->Size;
    EXPECT_FLOAT_EQ(R(rows[1]).anchoredPosition().x, base.x);
    // Rows go upwards, each raised by its own Size plus the spacing of 24.
    EXPECT_FLOAT_EQ(R(rows[1]).anchoredPosition().y, base.y + s1 + 24);
    EXPECT_FLOAT_EQ(R(rows[2]).anchoredPosition().y, base.y + s1 + 24 + s2 + 24);
    // 11 leads only to what 10 shows; 12 leads on to 13.
    EXPECT_FALSE(rows[1]->settings.btnSubTooltip->gameObject().activeSelf());
    // 13 is neither 10 nor one of 10's links, so 12 gets a button.
    EXPECT_TRUE(rows[2]->settings.btnSubTooltip->gameObject().activeSelf());
    // The base row is set up with an empty callback.
    EXPECT_FALSE(rows[0]->settings.btnSubTooltip->gameObject().activeSelf());

    // A tap on the mask, away from the rows, through the pointer.
    auto* mask = tooltip->maskList()[0];
    const auto corners = R(mask).GetWorldCorners();
    platform::ScriptedPointer pointer;
    pointer.Click({corners[0].x + 20, corners[0].y + 20});
    // Steps the fixture so that the click is handled before the checks.
    Step(2);
    EXPECT_TRUE(Active(*tooltip).empty());
    EXPECT_TRUE(tooltip->layerStates().empty());
    EXPECT_EQ(ActiveHighlights(*tooltip), 0);
    // The frame must not stay under the pooled row it surrounded.
    EXPECT_EQ(tooltip->highlightElements()[0]->parent(), &tooltip->settings.rectHighlight->gameObject());
    EXPECT_EQ(tooltip->LayerMarkIndex(), 0);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

// Opens 10, then 12, then 13, and closes them again, checking that the layers' ranges stay
// adjacent and that one pop removes one layer.
TEST_F(TooltipsTest, DeeperLayersTakeTheNextRowsLeaveOutWhatIsShownAndPopOneAtATime) {
    auto* tooltip = MakeKeywordTooltip();
    (void)tooltip->SetupAsync(std::make_shared<const KeywordTooltip::State>(
                                  KeywordData::ToData(10), World(300, -1200), Vector2{420, 100}, nullptr),
                              {});
    // 12's links without 10 and what 10 links: 13.
    EXPECT_EQ(tooltip->FilterCurrentLinkKeys({10, 11, 12, 13, 13}), (std::vector<int32_t>{13, 13}));
    // Pool row 2 shows 12, the second link of 10.
    auto* second = Active(*tooltip)[2];
    second->OnClickSubTooltip();
    // 12 links to 13 alone, which survives the filter, so the layer takes two rows, 3 and 4.
    EXPECT_EQ(tooltip->layerStates(), (std::vector<Layer>{{10, 0, 3}, {12, 3, 5}}));
    // 13 links 12, 14 and 15; 12 is the top layer's own key and 13 what it links.
    Active(*tooltip).back()->OnClickSubTooltip();
    // Of 13's links 12, 14 and 15, the first is dropped as the top key; base plus two links fill
    // rows 5 to 7.
    EXPECT_EQ(tooltip->layerStates(), (std::vector<Layer>{{10, 0, 3}, {12, 3, 5}, {13, 5, 8}}));
    EXPECT_EQ(tooltip->LayerMarkIndex(), 3);
    EXPECT_EQ(ActiveHighlights(*tooltip), 3);
    // The layers hold 3, 2 and 3 rows.
    EXPECT_EQ(Active(*tooltip).size(), 8u);

    platform::ConsoleCapture console;
    // 13 is already the top key, so the call returns before the zero position is used.
    tooltip->OnClickSubKeyword(KeywordData::ToData(13), {}, {420, 100});
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Log, "This keyword has been shown"));
    EXPECT_EQ(tooltip->layerStates().size(), 3u);

    tooltip->PopLayer();
    EXPECT_EQ(tooltip->layerStates(), (std::vector<Layer>{{10, 0, 3}, {12, 3, 5}}));
    // The 3 and 2 rows of the lower layers stay as they were.
    EXPECT_EQ(Active(*tooltip).size(), 5u);
    EXPECT_EQ(ActiveHighlights(*tooltip), 2);
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    tooltip->PopLayer();
    // The third pop empties the stack, and that is what hides the tooltip.
    tooltip->PopLayer();
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

// Checks the column choice first on a probe rect, then the resulting row positions for a split
// layer and for a layer with room on the left.
TEST_F(TooltipsTest, ADeeperLayerStandsBesideTheCopyOrAboveItInTwoColumnsWithoutRoom) {
    auto* tooltip = MakeKeywordTooltip();
    (void)tooltip->SetupAsync(std::make_shared<const KeywordTooltip::State>(
                                  KeywordData::ToData(10), World(0, -1500), Vector2{420, 100}, nullptr),
                              {});
    // The anchored x of the rect and the number of links, then the expected column x and overflow
    // flag.
    struct Case {
        float ax;
        int32_t count;
        float x;
        bool overflow;
    };
    // W 1080, w 420: the left column fits from ax 114, the right one up to -114.
    platform::GameObject* probe = platform::GameObject::Instantiate(
        &Active(*tooltip)[0]->gameObject(), &tooltip->settings.rectKeyword->gameObject());
    auto& rect = *platform::AsRect(probe);
    // At 300 the left edge is 300 - 654 = -354, inside -540. At -300 the left fails and the right
    // edge is 354, inside 540. At 0 both edges are at 654 from the centre, so it overflows:
    // several links shift by half of 444, a single one stays.
    for (const Case c : {Case{300, 2, 300 - 444, false}, Case{-300, 2, -300 + 444, false},
                         Case{0, 4, -222, true}, Case{0, 1, 0, true}}) {
        rect.SetAnchoredPosition({c.ax, -700});
        const auto [p, overflow] = tooltip->GetSubKeywordPosition(rect, c.count);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.ax;
        // The rect is 100 high, so the result is 76 lower, at -776.
        EXPECT_FLOAT_EQ(p.y, -700 - (100 - 24));
        EXPECT_EQ(overflow, c.overflow);
    }
    // The probe sits under the row parent but not in the pool, so it has to be removed by hand.
    platform::GameObject::Destroy(probe);

    // No room on either side with four links: two columns, the second half on the right.
    tooltip->OnClickSubKeyword(KeywordData::ToData(20), {540, 1000, 0}, {420, 100});
    // A reference into the layer stack, valid until the PopLayer below removes that entry.
    const auto& top = tooltip->layerStates().back();
    // Four of 20's five links remain; with the base that makes rows 3 to 7.
    ASSERT_EQ(top, (Layer{20, 3, 8}));  // 10 is left out
    const auto& pool = tooltip->keywordElements();
    auto* base = pool[3];
    const Vector2 b = R(base).anchoredPosition();
    const float py = b.y - (R(base).rect().height - 24);
    // Half of four is two: rows 4 and 5 go left, 6 and 7 right, with the columns 444 apart.
    EXPECT_FLOAT_EQ(R(pool[4]).anchoredPosition().x, b.x - 222);
    EXPECT_FLOAT_EQ(R(pool[5]).anchoredPosition().x, b.x - 222);
    EXPECT_FLOAT_EQ(R(pool[6]).anchoredPosition().x, b.x + 222);
    EXPECT_FLOAT_EQ(R(pool[7]).anchoredPosition().x, b.x + 222);
    EXPECT_FLOAT_EQ(R(pool[4]).anchoredPosition().y, b.y + pool[4]->Size + 24);
    // The right column starts afresh from the base instead of continuing above row 5.
    EXPECT_FLOAT_EQ(R(pool[6]).anchoredPosition().y, py + base->Size + pool[6]->Size);
    EXPECT_FLOAT_EQ(R(pool[7]).anchoredPosition().y, py + base->Size + pool[6]->Size + pool[7]->Size + 24);
    tooltip->PopLayer();

    // Room on the left: one column at the copy's x - 444, its lowest row level with the copy's bottom.
    tooltip->OnClickSubKeyword(KeywordData::ToData(12), {840, 1000, 0}, {420, 100});
    // The popped layer's rows are free again, so the new base is once more row 3. World x 840 is
    // anchored 300, where the left column fits.
    const Vector2 c = R(pool[3]).anchoredPosition();
    EXPECT_FLOAT_EQ(R(pool[4]).anchoredPosition().x, c.x - 444);
    // The start drops by the base's Size plus 24, then rises by the row's own Size plus 24.
    EXPECT_FLOAT_EQ(R(pool[4]).anchoredPosition().y, c.y - (pool[3]->Size + 24) + pool[4]->Size + 24);
}

// No table has 99, so setup must end before any layer or mask exists.
TEST_F(TooltipsTest, AKeywordWithoutARecordShowsNothingAndSaysSo) {
    auto* tooltip = MakeKeywordTooltip();
    platform::ConsoleCapture console;
    (void)tooltip->SetupAsync(
        std::make_shared<const KeywordTooltip::State>(KeywordData::ToData(99), Vector2{}, Vector2{}, nullptr),
        {});
    // Compares the whole list, so a second error would fail too.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"Config: 99 not found"}));
    EXPECT_TRUE(tooltip->layerStates().empty());
    EXPECT_EQ(tooltip->LayerMarkIndex(), 0);
}

// Tries an unknown intent first, then a known one on the same tooltip, so the second setup also
// has to bring back the container the first one hid.
TEST_F(TooltipsTest, TheIntentTooltipListsTheIntentsLinksUnderItsCopy) {
    auto* made = platform::LayoutLoader::Instantiate(kEnemyIntentTooltipAddress, canvasObject);
    auto* tooltip = made->GetComponent<EnemyIntentTooltip>();
    tooltip->Initialize();
    platform::ConsoleCapture console;
    (void)tooltip->SetupAsync(
        std::make_shared<const EnemyIntentTooltip::State>(KeywordData::ToData(999), Vector2{540, 1000}), {});
    EXPECT_FALSE(tooltip->rectContainer->activeSelf());
    // Unlike the keyword tooltip, an intent without a record is not reported as an error.
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 0u);
    EXPECT_EQ(tooltip->LayerMarkIndex(), 0);

    (void)tooltip->SetupAsync(
        std::make_shared<const EnemyIntentTooltip::State>(KeywordData::ToData(104), Vector2{540, 1000}), {});
    ASSERT_TRUE(tooltip->rectContainer->activeSelf());
    EXPECT_EQ(tooltip->LayerMarkIndex(), 1);
    const auto& rows = tooltip->keywordElements();
    // One row each for 11, 12 and 13.
    ASSERT_EQ(rows.size(), 3u);
    auto* copy = tooltip->settings.currentIntent;
    const Vector2 b = R(copy).anchoredPosition();
    // The first row is 30 below the copy's Size and later ones are 20 apart, going down rather
    // than up as in the keyword tooltip.
    float y = b.y - (copy->Size + 30);
    for (auto* row : rows) {
        EXPECT_TRUE(row->gameObject().activeSelf());
        EXPECT_EQ(R(row).anchoredPosition(), (Vector2{b.x, y}));
        y -= row->Size + 20;
    }
    EXPECT_TRUE(rows[0]->settings.btnSubTooltip->gameObject().activeSelf());  // 11 has links of its own
    // Called directly instead of through a tap; removing the one mask brings the index to zero, so
    // the object is switched off.
    tooltip->OnHide();
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::RunUI
