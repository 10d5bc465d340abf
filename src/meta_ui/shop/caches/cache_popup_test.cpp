// The cache popup from its shipped layout on the real popup controller, driven through the pointer:
// the three looks, the entry grid's selection and the amount chooser.
#include "meta_ui/shop/caches/cache_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta_ui/shop/caches/cache_operations.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/testing/cache_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CacheType;

// Opens the cache popup through CacheOperations, as the shop does, and drives it with taps on real
// cells and buttons. The helpers find cells afresh on each call, because a cell shows whichever
// entry the list has put in it.
class CachePopupTest : public Testing::CacheFixture {
protected:
    // Gives the stock before opening, then returns the loaded popup. Tests check the result for
    // null before using it.
    CachePopup* Show(CacheType kind, int32_t owned) {
        GiveCaches(kind, owned);
        const Resource cache = Resource::Cache(kind, owned);
        if (kind == CacheType::Random)
            CacheOperations::ShowRandomCachePopup(cache);
        else
            CacheOperations::ShowSelectableCachePopup(cache);
        // Thirty frames at 60 a second are 0.5 s, longer than the 0.2 s change of look, so tests
        // start from a settled panel.
        Step(30);
        return Loaded<CachePopup>(Index::Cache);
    }
    // A failed assertion here leaves only this helper, so the test itself goes on without the tap.
    void TapEntry(CachePopup& popup, int32_t index, int frames = 2) {
        auto* cell = CellOf(*popup.containerCache, index);
        ASSERT_NE(cell, nullptr) << "entry " << index << " is not on screen";
        TapNode(cell->gameObject(), frames);
    }
    // Also false when no cell shows the entry, so an expected false does not prove that the cell
    // is on screen.
    static bool Marked(CachePopup& popup, int32_t index) {
        auto* cell = dynamic_cast<CacheElement*>(CellOf(*popup.containerCache, index));
        return cell && cell->selections.at(0)->activeSelf();
    }
    static float PanelHeight(const CachePopup& popup) { return popup.rectContent->sizeDelta().y; }
    void Press(platform::Button* button, int times) {
        for (int i = 0; i < times; ++i) TapNode(button->gameObject());
    }
};

// Walks the selectable cache through no pick, a pick, another pick and the pick taken back,
// checking panel height and marks after each tap.
TEST_F(CachePopupTest, PickingEntriesMovesBetweenTheSelectableLooksWithAMotionOnceShown) {
    auto* popup = Show(CacheType::Selectable, 5);
    ASSERT_NE(popup, nullptr);
    // The setup's look came at once.
    EXPECT_EQ(popup->CurrentStyle(), Style::SelectionCache);
    EXPECT_FLOAT_EQ(PanelHeight(*popup), 1212);
    EXPECT_EQ(popup->rectContent->sizeDelta().x, 1020);
    EXPECT_EQ(popup->textDesc->text(), "Open to receive a random rewards below");
    EXPECT_TRUE(popup->textTip->gameObject().activeSelf());
    EXPECT_FALSE(popup->progressControl->rectContainer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(platform::AsRect(&popup->containerCache->gameObject())->rect().height, 660);
    // With the tip shown the visible list is 660 - 60 - 50 = 550 high; the random look, which
    // hides the tip, loses only the 60.
    EXPECT_FLOAT_EQ(popup->containerCache->rectScrollView->rect().height, 660 - 60 - 50);

    struct Tap {
        int32_t entry;
        Style style;
        float height;
        std::vector<bool> marks;  // entries 0..5
    };
    // A tap on another entry moves the mark and keeps the look; a second tap on the marked entry
    // clears it and brings the first look back.
    const Tap taps[] = {
        {2, Style::SelectedCache, 1460, {false, false, true, false, false, false}},
        {5, Style::SelectedCache, 1460, {false, false, false, false, false, true}},
        {5, Style::SelectionCache, 1212, {false, false, false, false, false, false}},
    };
    float before = PanelHeight(*popup);
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.entry);
        // Only three frames pass, about 0.05 s, so that a change of height is caught halfway.
        TapEntry(*popup, t.entry, 3);
        EXPECT_EQ(popup->CurrentStyle(), t.style);
        // The second tap goes from 1460 to 1460, so there is no motion to catch and the halfway
        // checks are skipped.
        if (t.height != before) {
            // Part of the way after three frames, there after 0.2 s.
            EXPECT_NE(PanelHeight(*popup), t.height);
            EXPECT_NE(PanelHeight(*popup), before);
        }
        // With the three frames of the tap this makes 13, about 0.217 s, just past the 0.2 s
        // motion.
        Step(10);
        EXPECT_FLOAT_EQ(PanelHeight(*popup), t.height);
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Marked(*popup, i), t.marks[static_cast<size_t>(i)]) << i;
        before = t.height;
        if (t.entry == 2) {
            // Rows made again: the cell that now shows the picked entry becomes the grid's highlight.
            auto& grid = *popup->containerCache;
            // Clearing the highlight first means that only the rebuilt row can set it again, so
            // the check below cannot pass on a leftover pointer.
            grid.ForceSetElementHighlight(nullptr);
            grid.settings.scroller->ReloadData(0);
            Step(2);
            EXPECT_EQ(grid.ElementHighlight(),
                      static_cast<::Game::Widgets::IElementHighlight*>(CellOf(grid, 2)));
            EXPECT_TRUE(Marked(*popup, 2));
        }
    }
    // The last tap took the pick back, so the shared selector and the popup's own index must both
    // return to -1.
    EXPECT_EQ(CacheOperations::ImmediateSelectable()->CurrentSelection(), -1);
    EXPECT_EQ(popup->ResourceIndex(), -1);

    // The look already shown is not applied again, whatever was changed since.
    popup->textDesc->SetText("kept");
    popup->SetupUIStyle(Style::SelectionCache);
    EXPECT_EQ(popup->textDesc->text(), "kept");
    // Hiding forgets the pick.
    TapEntry(*popup, 1);
    EXPECT_EQ(CacheOperations::ImmediateSelectable()->CurrentSelection(), 1);
    EXPECT_EQ(popup->textDesc->text(), "$Select and claim 1 reward from the following list");
    // The selector belongs to CacheOperations and not to the popup, so a pick left in it would
    // outlast the hidden popup.
    Hide(Index::Cache);
    EXPECT_EQ(CacheOperations::ImmediateSelectable()->CurrentSelection(), -1);
}

TEST_F(CachePopupTest, TheChooserScalesEveryEntryAndWritesTheAmount) {
    // Three entries with different amounts make each product below recognisable. The table has to
    // be in place before the popup is opened, since the entries are read from it.
    InstallCacheTables("", "1,0~0~3~1;0~1~5~1;3~0~2~7~1,,,,0\n");
    auto* popup = Show(CacheType::Selectable, 9);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CellTexts(*popup->containerCache), (std::vector<std::string>{"3", "5", "7"}));
    // The chooser is hidden until an entry is picked, so this tap has to come before the button
    // presses.
    TapEntry(*popup, 1);
    Press(popup->progressControl->btnIncrease, 3);
    EXPECT_EQ(popup->progressControl->Value(), 4);
    // The chooser went from 1 to 4 in three presses, giving 3 * 4 = 12, 5 * 4 = 20 and 7 * 4 = 28.
    // Entries that are not picked are scaled too.
    EXPECT_EQ(CellTexts(*popup->containerCache), (std::vector<std::string>{"12", "20", "28"}));
    EXPECT_EQ(popup->textProgress->text(), "Amount Opened: <#5E9033>4");
    // The grid's own states carry the multiplier for rows set up later.
    for (const auto& state : popup->containerCache->ElementStates())
        EXPECT_EQ(dynamic_cast<const CacheElement::State&>(*state).multiplier, 4);
}

// Checks both ends of the range, first with a single cache, where nothing can be chosen, then with
// seven.
TEST_F(CachePopupTest, TheChooserStaysWithinOneAndTheStock) {
    {
        SCOPED_TRACE("one cache");
        auto* popup = Show(CacheType::Random, 1);
        ASSERT_NE(popup, nullptr);
        auto& chooser = *popup->progressControl;
        EXPECT_FALSE(chooser.slider->interactable());
        // With one cache the range starts at 0 instead of 1, so that the value 1 fills the bar; a
        // range of 1..1 would have no length.
        EXPECT_FLOAT_EQ(chooser.slider->minValue(), 0);
        EXPECT_FLOAT_EQ(chooser.slider->value(), chooser.slider->maxValue());
        Press(chooser.btnIncrease, 2);
        EXPECT_EQ(chooser.Value(), 1);
        Press(chooser.btnDecrease, 2);
        EXPECT_EQ(chooser.Value(), 1);
        Hide(Index::Cache);
        // Spends the single cache so that the second half starts with no stock.
        RetentionLayer::Economy::Inventories::API::Spend(Resource::Cache(CacheType::Random, 1));
    }
    SCOPED_TRACE("seven caches");
    auto* popup = Show(CacheType::Random, 7);
    auto& chooser = *popup->progressControl;
    EXPECT_TRUE(chooser.slider->interactable());
    EXPECT_FLOAT_EQ(chooser.slider->minValue(), 1);
    Press(chooser.btnDecrease, 1);
    EXPECT_EQ(chooser.Value(), 1);
    // Seven presses from 1 would reach 8, so the last one has to be stopped at the stock of 7.
    Press(chooser.btnIncrease, 7);
    EXPECT_EQ(chooser.Value(), 7);
    EXPECT_FLOAT_EQ(chooser.slider->value(), 7);
    // A drag to a third of the bar: 3 of 1..7.
    const auto corners = platform::AsRect(&chooser.slider->gameObject())->GetWorldCorners();
    // Corners 0 and 2 are opposite ones, so their mean y keeps the drag on the middle line of the
    // bar.
    const platform::Vector2 left{corners[0].x, (corners[0].y + corners[2].y) / 2};
    const platform::Vector2 third{corners[0].x + (corners[2].x - corners[0].x) / 3, left.y};
    pointer.Drag(left, third);
    Step(2);
    // The range is 6 long, so a third of it is 2, and 1 + 2 = 3. The drag has to reach the slider,
    // the chooser's value and the text alike.
    EXPECT_FLOAT_EQ(chooser.slider->value(), 3.0f);
    EXPECT_EQ(chooser.Value(), 3);
    EXPECT_EQ(popup->textProgress->text(), "Amount Opened: <#5E9033>3");
}

// A tap on a random cache's entry opens the info popup on top and leaves the grid without a
// selection, since the entry is drawn and not chosen.
TEST_F(CachePopupTest, ARandomCacheShowsChancesAndExplainsEntriesWithoutSelectingThem) {
    auto* popup = Show(CacheType::Random, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentStyle(), Style::RandomCache);
    EXPECT_FLOAT_EQ(PanelHeight(*popup), 1520);
    EXPECT_FALSE(popup->textTip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup->containerCache->rectScrollView->rect().height, 720 - 60);
    auto* first = dynamic_cast<CacheElement*>(CellOf(*popup->containerCache, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->rectRate->activeSelf());
    EXPECT_EQ(first->textRate->text(), "30.000 %");
    EXPECT_FLOAT_EQ(popup->containerCache->settings.cellSize, 275);

    // The longer wait lets the info popup open and become the top one before it is checked.
    TapEntry(*popup, 0, 30);
    EXPECT_EQ(Top(), Index::EconomyInfo);
    auto info = std::dynamic_pointer_cast<EconomyInfoPopupState>(popups->GetTopPopupState());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->resource, (*CacheOperations::Resources())[0].resource);
    EXPECT_FALSE(popup->containerCache->IsSelection());
    EXPECT_FALSE(Marked(*popup, 0));
    Hide(Index::EconomyInfo);
    // No holding controller: a finished hold reaches nobody.
    EXPECT_EQ(first->btnHolding->advance.type, Quendar::Core::Utils::InteractionType::SinglePress);
    // Calls the handler directly, past the button's interaction type, so that the cell's own
    // handling of a missing controller is tested.
    first->OnHolding(-1);
    Step(30);
    EXPECT_EQ(Top(), Index::Cache);
}

// A selectable entry needs both gestures: a tap picks it, so its explanation is reached by
// holding, and the button takes HoldOrPress instead of SinglePress.
TEST_F(CachePopupTest, AHoldOnASelectableEntryExplainsIt) {
    auto* popup = Show(CacheType::Selectable, 2);
    ASSERT_NE(popup, nullptr);
    auto* cell = dynamic_cast<CacheElement*>(CellOf(*popup->containerCache, 3));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->btnHolding->advance.type, Quendar::Core::Utils::InteractionType::HoldOrPress);
    EXPECT_FLOAT_EQ(popup->containerCache->settings.cellSize, 210);
    Hold(cell->gameObject(), 24);  // 0.4 s
    Step(30);
    auto info = std::dynamic_pointer_cast<EconomyInfoPopupState>(popups->GetTopPopupState());
    ASSERT_NE(info, nullptr);
    // Entry 3 is held rather than the first one, so an index that stayed at 0 would be noticed.
    EXPECT_EQ(info->resource, (*CacheOperations::Resources())[3].resource);
}

}  // namespace
}  // namespace Game::MetaUI::Shop
