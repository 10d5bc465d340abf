// The upgrade store and the upgrade dialog from their shipped layouts, reached through the real
// merchant's upgrade flow on a new run, through the real popup controller and the scripted pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/entities/item_entity.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/testing/merchant_day_fixture.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

class UpgradeStorePopupsTest : public Testing::MerchantDayFixture {
protected:
    // The base UI setup is called directly so that the merchant day can be opened with the popups
    // this flow passes through.
    void SetUp() override {
        UiFixture::SetUp();
        OpenMerchantDay({PopupIndex::MerchantStore, PopupIndex::BlacksmithStore, PopupIndex::UpgradeItem,
                         PopupIndex::ItemResult});
    }
    // The lookup's result is not checked, so T must match the index and the controller must know
    // the popup.
    template <class T>
    T& Get(PopupIndex index) {
        T* popup = nullptr;
        controller->TryGetPopup(index, popup);
        return *popup;
    }
    MerchantStorePopup& Store() { return Get<MerchantStorePopup>(PopupIndex::MerchantStore); }
    BlacksmithStorePopup& Smith() { return Get<BlacksmithStorePopup>(PopupIndex::BlacksmithStore); }
    UpgradeItemPopup& Upgrade() { return Get<UpgradeItemPopup>(PopupIndex::UpgradeItem); }
    // Goes in through the merchant store because its upgrade button is what opens this popup. The
    // assertion ends this helper, not the test that called it.
    void OpenSmith() {
        EnterStore();
        Tap(*Store().settings.btnUpgrade);
        Run(1.0);
        ASSERT_TRUE(Stacked(PopupIndex::BlacksmithStore));
    }
    // If the cell has its own shade effect, that effect alone decides. Otherwise one child image
    // with a raised colour intensity is enough to call the cell dark.
    static bool Dark(Widgets::ItemIconElement* cell) {
        if (auto* shade = cell->ShadeEffect()) return shade->colorIntensity() > 0;
        for (auto* image : cell->gameObject().GetComponentsInChildren<platform::Image>(true))
            if (auto* effect = image->gameObject().GetComponent<platform::UIEffect>();
                effect && effect->colorIntensity() > 0)
                return true;
        return false;
    }
    // Works on a copy, so removing and sorting do not disturb the popup's own badge list. Inactive
    // badges are dropped, and sorting by x gives the order on screen instead of the order in the
    // pool. An entry reads like "Common 70%".
    std::vector<std::string> BadgesLeftToRight() {
        auto badges = Smith().RateBadges();
        std::erase_if(badges, [](auto* b) { return !b->gameObject().activeSelf(); });
        std::sort(badges.begin(), badges.end(),
                  [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
        std::vector<std::string> out;
        for (auto* b : badges)
            out.push_back(platform::EnumName(b->BadgeState().rarity) + " " + b->textValue->text());
        return out;
    }
};

TEST_F(UpgradeStorePopupsTest, TheMerchantsUpgradeButtonOpensTheStoreWithItsRatesHighestRarityFirst) {
    OpenSmith();
    const auto& rates = merchant->Upgrades()->GetSuccessRates();
    std::vector<std::string> expected;
    // Walking the rates backwards puts the highest rarity first. With an empty label the line is
    // "<#FFD490>:</color> 62.5%"; the first 19 characters, 9 for the tag and 10 up to the number,
    // are cut to leave "62.5%".
    for (auto it = rates.rbegin(); it != rates.rend(); ++it)
        expected.push_back(platform::EnumName(it->first) + " " +
                           UpgradeItemPopup::SuccessRateLine("", it->second).substr(19));
    // Sizes are asserted before front() and back() are used. Finding the name at position 0 with
    // rfind means that the entry starts with it.
    ASSERT_EQ(BadgesLeftToRight().size(), rates.size());
    EXPECT_EQ(BadgesLeftToRight().front().rfind(platform::EnumName(rates.rbegin()->first), 0), 0u);
    EXPECT_EQ(BadgesLeftToRight().back().rfind("Common", 0), 0u);
    EXPECT_EQ(BadgesLeftToRight(), expected);
    // One cell per held item, named after it; an offer the purse can pay shows normally.
    const auto& offers = merchant->Upgrades()->goods();
    auto cells = Smith().Cells();
    ASSERT_EQ(cells.size(), offers.size());
    ASSERT_FALSE(cells.empty());
    // Cells and offers are compared index by index, so this also checks that the cells keep the
    // order of the offers.
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->gameObject().name(), offers[i].item.ItemEntity->configId.ToString());
        EXPECT_EQ(Dark(cells[i]), offers[i].goodsState == GoodsState::CannotAfford ||
                                      offers[i].goodsState == GoodsState::OutOfStock);
    }
}

TEST_F(UpgradeStorePopupsTest, ARefreshKeepsTheBadgesAndDarkensWhatCanNoLongerBePaid) {
    OpenSmith();
    const auto before = BadgesLeftToRight();
    // The badge pointers are kept besides their texts: equal texts alone would also pass if the
    // refresh had built new badges.
    const auto pool = Smith().RateBadges();
    SetCoins(0);
    auto refresh = merchant->RefreshViewAsync(true);
    Run(0.1);
    EXPECT_EQ(BadgesLeftToRight(), before);
    EXPECT_EQ(Smith().RateBadges(), pool);
    // With no coins there must be no offer left to buy. That is asserted first, so the next loop
    // can expect darkness of all cells without looking at their offers.
    for (const auto& offer : merchant->Upgrades()->goods()) ASSERT_NE(offer.goodsState, GoodsState::CanBuy);
    for (auto* cell : Smith().Cells()) EXPECT_TRUE(Dark(cell)) << cell->gameObject().name();
    SetCoins(1000);
    auto again = merchant->RefreshViewAsync(true);
    Run(0.1);
    const auto& offers = merchant->Upgrades()->goods();
    // The offer is found through the index stored in the cell's state, so the check does not
    // depend on the order of the cells after the refresh.
    for (auto* cell : Smith().Cells())
        EXPECT_EQ(Dark(cell),
                  offers[static_cast<size_t>(cell->state().Index())].goodsState != GoodsState::CanBuy);
}

TEST_F(UpgradeStorePopupsTest, TappingAnItemOpensTheDialogAtItsRankAndTheNextWithTheRate) {
    // Coins are set before the store opens, so that the first offer is already affordable when its
    // state is worked out.
    SetCoins(1000);
    OpenSmith();
    auto cells = Smith().Cells();
    ASSERT_FALSE(cells.empty());
    const auto& offer = merchant->Upgrades()->goods()[0];
    ASSERT_EQ(offer.goodsState, GoodsState::CanBuy);
    Tap(*cells[0]);
    Run(1.0);
    ASSERT_TRUE(Stacked(PopupIndex::UpgradeItem));
    auto& dialog = Upgrade();
    // The rank comes from the offer's own item, and the right card must stand exactly one above
    // it.
    const int32_t rank = offer.item.ItemEntity->rank;
    EXPECT_EQ(dialog.settings.fromItem->selectionToken().rank, rank);
    EXPECT_EQ(dialog.settings.toItem->selectionToken().rank, rank + 1);
    EXPECT_EQ(dialog.settings.textDes->text(),
              UpgradeItemPopup::SuccessRateLine("Success rate", offer.item.SuccessRate));
    EXPECT_EQ(dialog.settings.currencyElement->state().resource.amount, offer.GetFinalCost().amount);
    // Both cards flew in from the upgrade button.
    EXPECT_FLOAT_EQ(dialog.settings.toItem->settings.rectContent->localScale().x, 1.0f);
}

TEST_F(UpgradeStorePopupsTest, TwoQuickPressesStartTwoAttemptsAndTheServicePaysForOne) {
    SetCoins(1000);
    OpenSmith();
    Tap(*Smith().Cells()[0]);
    Run(1.0);
    const int32_t coins = Coins();
    const int32_t cost = Upgrade().PopupState()->cost.amount;
    // The first press goes through the pointer and is given a single time step. The second calls
    // the handler directly, so it arrives while the first attempt is still running.
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&Upgrade().settings.btnUpgrade->gameObject())));
    Run(kDt);
    Upgrade().OnClickUpgrade();
    Run(3.0);
    // Both presses reach the service, yet one exchange is counted. The coins are compared with "at
    // least" because a failed attempt may refund part of the price: at a cost of 100, one payment
    // leaves 900 or more of 1000, while two without a refund would leave 800.
    EXPECT_EQ(merchant->Upgrades()->CurrentExchangeTimes(), 1);
    EXPECT_GE(Coins(), coins - cost);
}

TEST_F(UpgradeStorePopupsTest, FailedPanelsComeFromAPoolThatGrowsOnlyWhileTheyOverlap) {
    SetCoins(1000);
    OpenSmith();
    Tap(*Smith().Cells()[0]);
    Run(1.0);
    auto& dialog = Upgrade();
    // Called on the dialog directly, so the pool is tested without depending on the chance of an
    // upgrade failing.
    auto first = dialog.ShowFailedPanel();
    ASSERT_EQ(dialog.FailedPanels().size(), 1u);
    Run(1.5);  // faded out: free again
    dialog.ShowFailedPanel();
    ASSERT_EQ(dialog.FailedPanels().size(), 1u);
    // A second while the first still shows: a new one, drawn above it.
    dialog.ShowFailedPanel();
    ASSERT_EQ(dialog.FailedPanels().size(), 2u);
    // The last child is drawn on top. New panels are appended to the pool, so index 1 is the one
    // just made.
    auto* parent = dialog.settings.rectPanel;
    EXPECT_EQ(parent->gameObject().children().back().get(), &dialog.FailedPanels()[1]->gameObject());
    // The refund: "Return" and the amount in green, the perk's icon without a count.
    dialog.OnShowReturnPanel({3021, Resource::GameCurrency(CurrencyType::Coin, 12)});
    Run(0.1);
    ASSERT_EQ(dialog.ReturnPanels().size(), 1u);
    auto* refund = dialog.ReturnPanels()[0];
    EXPECT_EQ(refund->currencyText->text(), "Return <#99E357>12");
    EXPECT_EQ(refund->perkIcon->state().ConfigId(), Id(3021));
    EXPECT_EQ(parent->gameObject().children().back().get(), &refund->gameObject());
}

}  // namespace
}  // namespace Game::StageEventPopups
