// The merchant's store from its shipped layout, opened by the real merchant of a new run through the
// real popup controller, stepped on a fine clock and tapped with the scripted pointer.
#include "stage_event_ui/merchant_store_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/testing/merchant_day_fixture.h"
#include "widgets/currency_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

// The tests reach the store the way a player does: they open it, tap its parts and step the clock,
// then compare the merchant's own goods and purse with what the widgets show. What the store reads
// on opening, such as gems, extra rerolls or the membership flag, is set before EnterStore.
// Anything changed later needs a refresh or CloseAndReopen to show. After each tap a Run gives the
// purchase, refresh or motion time to happen, and its length decides whether a motion is caught
// half way or finished.
class MerchantStorePopupTest : public Testing::MerchantDayFixture {
protected:
    // UiFixture's set-up is called by name, so a SetUp placed in MerchantDayFixture would be
    // skipped here.
    void SetUp() override {
        UiFixture::SetUp();
        OpenMerchantDay({PopupIndex::MerchantStore, PopupIndex::BlacksmithStore, PopupIndex::UpgradeItem});
    }
    // The lookup result is not tested, so this may be called only once the store has been created.
    MerchantStorePopup& Popup() {
        MerchantStorePopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::MerchantStore, popup);
        return *popup;
    }
    // Items come first in the goods index: with six items, 5 is the last item and 6 the first
    // perk.
    MerchantElement& Cell(int32_t index) { return *Popup().GetMerchantElement(index); }
    void TapBuy(int32_t index) { Tap(*Cell(index).settings.btnBuy); }
    platform::Transform& Stamp(int32_t index) { return Cell(index).settings.btnSoldOut->transform(); }
    std::string Line(platform::Text* text) { return text->text(); }
    // Activity is read through the whole hierarchy, so a part also counts as hidden when one of
    // its parents is switched off.
    bool Shown(platform::Component* part) { return part->gameObject().activeInHierarchy(); }
    bool Shown(platform::GameObject* part) { return part->activeInHierarchy(); }
    // The same merchant is selected again, so goods sold on the first visit are still sold on the
    // second. A failed assertion here leaves only this helper, and the calling test goes on.
    void CloseAndReopen() {
        Tap(*Popup().settings.btnHide);
        Run(0.5);
        ASSERT_FALSE(Stacked(PopupIndex::MerchantStore));
        store = merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {});
        Run(1.0);
    }
};

TEST_F(MerchantStorePopupTest, ShowsSixItemsThenThreePerksWithTheirPricesAndTheRunsPurse) {
    // Without gems every perk is beyond the purse, which the red price of cell 6 depends on below.
    SetGems(0);
    EnterStore();
    ASSERT_TRUE(Stacked(PopupIndex::MerchantStore));
    const auto& states = Popup().ItemStates();
    ASSERT_EQ(states.size(), 9u);
    const auto& items = merchant->Items()->goods();
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[static_cast<size_t>(i)].itemIndex, i);
        EXPECT_EQ(states[static_cast<size_t>(i)].goodsType, i < 6 ? GoodsType::Item : GoodsType::Perk);
        auto& cell = Cell(i);
        ASSERT_TRUE(cell.CellState());
        EXPECT_EQ(cell.CellState()->itemIndex, i);
        EXPECT_EQ(Shown(cell.settings.itemIcon), i < 6);
        EXPECT_EQ(Shown(cell.settings.perkIcon), i >= 6);
        if (i < 6) {
            EXPECT_EQ(cell.CellState()->itemId, items[static_cast<size_t>(i)].item->configId);
            EXPECT_TRUE(cell.settings.itemIcon->state().IsShowRanking());
        }
    }
    // Coins pay for every item, no gems for none of the perks: the prices read in their states.
    EXPECT_NE(Cell(0).settings.currency->settings.textValue->text().find("#FFFCDC"), std::string::npos);
    EXPECT_NE(Cell(6).settings.currency->settings.textValue->text().find("#FF5752"), std::string::npos);
    // The test sets no coins, so 300 is what the day starts with; later sums such as 300 - price
    // build on it.
    EXPECT_EQ(Popup().settings.currentCoin->state().resource.amount, 300);
    EXPECT_EQ(Popup().settings.currentPerkGem->state().resource.amount, 0);
}

TEST_F(MerchantStorePopupTest, BuyingTheLastUnitPopsTheStampOnceAndReopeningShowsItStill) {
    EnterStore();
    // Price and inventory size are taken before the purchase, as the later checks measure the
    // change from them.
    const int32_t price = merchant->Items()->goods()[1].GetFinalCost().amount;
    const auto held = run->player->Inventory().Items().size();
    // Opening: no stamp, nothing pending.
    EXPECT_FALSE(Shown(Cell(1).settings.btnSoldOut));
    // A second press while the first purchase is under way: one purchase, charged once.
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&Cell(1).settings.btnBuy->gameObject())));
    // A single clock step delivers the click but should leave the purchase running. With a longer
    // run the direct call below could meet a cell already sold out, which is a different case.
    Run(kDt);
    Cell(1).OnClickBuy();
    Run(0.05);
    EXPECT_EQ(Coins(), 300 - price);
    EXPECT_EQ(run->player->Inventory().Items().size(), held + 1);
    // The refresh found it sold out: the stamp grows from nothing to full in 0.4 s.
    ASSERT_TRUE(Shown(Cell(1).settings.btnSoldOut));
    EXPECT_FALSE(Shown(Cell(1).settings.btnBuy));
    // At most 0.05 s of the 0.4 s motion has passed, so the scale must still be below one.
    EXPECT_LT(Stamp(1).localScale().x, 1.0f);
    // Together with the 0.05 s before, this makes 0.5 s, past the end of the stamp's 0.4 s.
    Run(0.45);
    EXPECT_FLOAT_EQ(Stamp(1).localScale().x, 1.0f);
    // Another refresh (a second purchase) leaves the sold cell's stamp alone.
    TapBuy(0);
    // The wait is long enough for the refresh and too short for a stamp to finish. If the refresh
    // replayed cell 1's motion, its scale would be caught below one.
    Run(0.05);
    EXPECT_FLOAT_EQ(Stamp(1).localScale().x, 1.0f);
    EXPECT_LT(Stamp(0).localScale().x, 1.0f);
    // Opened again: the stamps stand at once, with no motion pending.
    CloseAndReopen();
    for (int32_t i : {0, 1}) {
        EXPECT_TRUE(Shown(Cell(i).settings.btnSoldOut));
        EXPECT_FLOAT_EQ(Stamp(i).localScale().x, 1.0f);
    }
    // A refresh after reopening leaves both stamps standing.
    TapBuy(2);
    Run(0.05);
    EXPECT_FLOAT_EQ(Stamp(1).localScale().x, 1.0f);
    // The stamp's own tap only says so.
    toasts->shown.clear();
    Tap(*Cell(1).settings.btnSoldOut);
    // The list was emptied just before the tap, so the count covers that tap alone.
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].Description, "Item sold out !!!");
}

TEST_F(MerchantStorePopupTest, APerkIsBoughtByItsPlaceAmongThePerksAndARefusalToastsItsMessage) {
    SetGems(50);
    EnterStore();
    // The perk is noted before the purchase to show later that buying marks the offer and does not
    // replace it.
    const int32_t perk = merchant->Perks()->goods()[1].item;
    // Index 7 less the six items gives perk 1, the second one.
    TapBuy(7);
    Run(0.1);
    EXPECT_EQ(merchant->Perks()->goods()[1].goodsState, GoodsState::OutOfStock);
    // The neighbour must stay on sale; an index shifted by one would sell this perk instead.
    EXPECT_EQ(merchant->Perks()->goods()[0].goodsState, GoodsState::CanBuy);
    EXPECT_EQ(merchant->Perks()->CurrentExchangeTimes(), 1);
    EXPECT_EQ(merchant->Perks()->goods()[1].item, perk);
    EXPECT_TRUE(Shown(Cell(7).settings.btnSoldOut));
    // Perk cells never carry the sale mark.
    EXPECT_FALSE(Shown(Cell(6).settings.objectSale));
    // An item the purse cannot pay: the merchant's message as a toast, nothing bought.
    SetCoins(0);
    TapBuy(0);
    Run(0.1);
    ASSERT_FALSE(toasts->shown.empty());
    EXPECT_EQ(toasts->shown.back().Description, "Cannot buy item");
    // Only a sale is ruled out here; whether the item now reads as affordable or not is left open.
    EXPECT_NE(merchant->Items()->goods()[0].goodsState, GoodsState::OutOfStock);
}

// The total is extraReroll + 1. With one extra reroll the line goes from 2 of 2 to 1 of 2 to 0 of
// 2, and the advert mark appears as soon as no more than one is left.
TEST_F(MerchantStorePopupTest, TheRerollLineCountsDownInGreenToARedZeroAndMarksTheAdvert) {
    struct Case {
        int32_t extraReroll;
        int32_t taps;
        std::string count;
        bool advert;
    };
    const Case cases[] = {
        {0, 0, "<#9CE357>1</color>", true},   // the only reroll is the advert's
        {1, 0, "<#9CE357>2</color>", false},  // one free first
        {1, 1, "<#9CE357>1</color>", true},
        {1, 2, "<#FF5752>0</color>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The third case spends a reroll and the fourth still expects to start from two, so every
        // EnterStore has to begin with none used.
        run->merchant.extraReroll = c.extraReroll;
        EnterStore();
        for (int32_t i = 0; i < c.taps; ++i) {
            Tap(*Popup().settings.btnWatchAd);
            Run(0.2);
        }
        const std::string line = Line(Popup().settings.remainingRerollChargesText);
        // Count and total are searched for separately, so the markup between them is not fixed by
        // this test.
        EXPECT_NE(line.find(c.count), std::string::npos) << line;
        EXPECT_NE(line.find("/" + std::to_string(c.extraReroll + 1)), std::string::npos) << line;
        EXPECT_EQ(Shown(Popup().settings.imgAd), c.advert);
        // The store is closed again so that the next case opens it afresh with its own total.
        Tap(*Popup().settings.btnHide);
        Run(0.5);
    }
    // The last case's second reroll went through the advert stand-in.
    EXPECT_FALSE(ads->shown.empty());
}

TEST_F(MerchantStorePopupTest, TheUpgradeLineLeavesItsRestInTheLightColour) {
    EnterStore();
    const std::string line = Line(Popup().settings.remainingUpgradeChargesText);
    // Both tags are matched as one string: nothing may stand between the green count and the light
    // part.
    EXPECT_NE(line.find("<#9CE357>3</color><#FFFCDC>"), std::string::npos) << line;
    EXPECT_NE(line.find("3"), std::string::npos);
}

TEST_F(MerchantStorePopupTest, TheMembershipHidesWhileOutOfStockAndARefreshKeepsItSo) {
    Membership().canBeUnlocked = false;
    EnterStore();
    EXPECT_FALSE(Shown(Popup().settings.btnBuyGoldMemberShip));
    // It becomes available mid-visit: a refresh (a purchase) does not bring the button back.
    Membership().canBeUnlocked = true;
    // The purchase serves only to make the merchant refresh the open store.
    TapBuy(0);
    Run(0.1);
    EXPECT_FALSE(Shown(Popup().settings.btnBuyGoldMemberShip));
    CloseAndReopen();
    // Opening decides the button's visibility anew, now from the flag raised during the last
    // visit.
    EXPECT_TRUE(Shown(Popup().settings.btnBuyGoldMemberShip));
}

TEST_F(MerchantStorePopupTest, UnlockingTheMembershipPaysFiftyThenMarksTheItemsOnSale) {
    Membership().canBeUnlocked = true;
    EnterStore();
    auto& popup = Popup();
    auto* tooltip = popup.settings.goldMembershipTooltipElement;
    // Despite its name, textInactive carries both wordings; the same text reads "Active" after the
    // unlock.
    EXPECT_EQ(popup.settings.btnBuyGoldMemberShip->settings.textInactive->text(),
              "<#828A92>Inactive</color>");
    EXPECT_FALSE(tooltip->IsShowing());
    Tap(*popup.settings.btnBuyGoldMemberShip->settings.btnGoldMembership);
    ASSERT_TRUE(tooltip->IsShowing());
    ASSERT_TRUE(Shown(tooltip->settings.btnUnlock));
    EXPECT_NE(tooltip->settings.description->text().find("<#9ce357>50%</color>"), std::string::npos);
    // This is the price before the membership, needed to work out the halved one.
    const int32_t price = merchant->Items()->goods()[0].GetFinalCost().amount;
    Tap(*tooltip->settings.btnUnlock);
    Run(0.5);
    // The membership costs 50, so 300 - 50 leaves 250.
    EXPECT_EQ(Coins(), 250);
    EXPECT_TRUE(Membership().isUnlocked);
    // The merchant's refresh: "Active", the badge swings, every item on sale at half, no perk.
    EXPECT_EQ(popup.settings.btnBuyGoldMemberShip->settings.textInactive->text(), "<#9ce357>Active</color>");
    EXPECT_TRUE(popup.settings.btnBuyGoldMemberShip->Shake() != nullptr);
    EXPECT_FALSE(tooltip->IsShowing());
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Shown(Cell(i).settings.objectSale), i < 6) << i;
    // Half prices round up: 25 becomes (25 + 1) / 2 = 13, while 24 becomes 12.
    EXPECT_EQ(Cell(0).CellState()->cost.amount, (price + 1) / 2);
    // Owned: the panel offers no unlock.
    Tap(*popup.settings.btnBuyGoldMemberShip->settings.btnGoldMembership);
    EXPECT_TRUE(tooltip->IsShowing());
    EXPECT_FALSE(Shown(tooltip->settings.btnUnlock));
    // The button toggles the panel, so a second tap closes it.
    Tap(*popup.settings.btnBuyGoldMemberShip->settings.btnGoldMembership);
    EXPECT_FALSE(tooltip->IsShowing());
}

TEST_F(MerchantStorePopupTest, AnUnaffordableMembershipShowsARedPriceAShorterPanelAndOnlyAToast) {
    Membership().canBeUnlocked = true;
    SetCoins(300);
    EnterStore();
    // This pointer is used again after CloseAndReopen, so the test relies on one panel object
    // serving both visits.
    auto* tooltip = Popup().settings.goldMembershipTooltipElement;
    // The first visit, with 300 coins, gives the height of the panel with its unlock button as the
    // measure for the second.
    const float withButton = tooltip->settings.rectContent->rect().height;
    // 20 coins are less than the price of 50, and the purse must change before the store reopens
    // and sizes the panel.
    SetCoins(20);
    CloseAndReopen();
    EXPECT_EQ(merchant->GetGoldMemberShipFeatureState(), GoodsState::CannotAfford);
    EXPECT_FALSE(Shown(tooltip->settings.btnUnlock));
    // The button is hidden but its rect can still be read. If it were 100 high, the panel would
    // have to be 100 + 50 = 150 shorter.
    const float button = platform::AsRect(&tooltip->settings.btnUnlock->gameObject())->rect().height;
    EXPECT_FLOAT_EQ(tooltip->settings.rectContent->rect().height,
                    withButton - button - GoldMembershipTooltipElement::BTN_PADDING);
    EXPECT_NE(tooltip->settings.currencyElement->settings.textValue->text().find("#FF5752"),
              std::string::npos);
    // Only the type is compared, so the amount of 1 has no meaning.
    EXPECT_EQ(tooltip->settings.currencyElement->state().resource.type,
              Resource::Currency(CurrencyType::Coin, 1).type);
    toasts->shown.clear();
    // The handler is called directly because the hidden button cannot be tapped.
    Popup().OnClickBuyGoldMemberShip();
    Run(0.1);
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(
        toasts->shown[0].Description,
        LocalizeUtility::GetLocalizeString("RetentionUILocalize", "merchant_gold_membership_not_available"));
    EXPECT_FALSE(Membership().isUnlocked);
    EXPECT_EQ(Coins(), 20);
}

TEST_F(MerchantStorePopupTest, AHiddenStoreIgnoresTapsOnItsCells) {
    EnterStore();
    // The reference is taken while the store is open and used after it closes.
    auto& cell = Cell(0);
    Tap(*Popup().settings.btnHide);
    Run(0.5);
    // Hiding empties the cell's state, which leaves a late press without goods to buy.
    EXPECT_FALSE(cell.CellState());
    const int32_t coins = Coins();
    cell.OnClickBuy();
    Run(0.1);
    EXPECT_EQ(Coins(), coins);
}

}  // namespace
}  // namespace Game::StageEventPopups
