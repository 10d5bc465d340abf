// The cache openings on the real popups: the shipped cache tables (or rows written for a case),
// the wallet's own amounts, and the shared random source scripted value by value.
#include "meta_ui/shop/caches/cache_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/testing/cache_fixture.h"
#include "platform/console.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CacheType;
using RetentionLayer::CurrencyType;
using RetentionLayer::EquipmentType;

// Shorthand for expected gold. The tests compare the amount separately as well, so those checks
// hold whatever the equality of Resource covers.
Resource CacheGold(int32_t n) {
    return Resource::Currency(CurrencyType::Gold, n);
}
Resource CacheDiamonds(int32_t n) {
    return Resource::Currency(CurrencyType::Diamond, n);
}

// Works through the same path as a player: the popup is opened from the wallet's stock and its own
// buttons are tapped. The wallet readers go back to the inventory on each call, so a test takes
// its baseline before opening and compares afterwards.
class CacheOperationsTest : public Testing::CacheFixture {
protected:
    // The cache popup as the storage opens it, for all the caches of a kind the wallet holds.
    CachePopup* ShowCache(CacheType kind) {
        // The amount is read from the wallet at the moment of opening, so the chooser's upper
        // limit equals what the test gave. Giving 7 caches makes a chooser that runs from 1 to 7.
        const Resource cache =
            Resource::Cache(kind, Owned(ResourceType::Cache, Id(static_cast<int32_t>(kind))));
        if (kind == CacheType::Random)
            CacheOperations::ShowRandomCachePopup(cache);
        else
            CacheOperations::ShowSelectableCachePopup(cache);
        Step(30);
        // A refused opening leaves something other than the cache popup on top, and the null
        // result is how the tests recognise it. Callers that expect a popup must assert on it
        // before use.
        return Top() == Index::Cache ? Loaded<CachePopup>(Index::Cache) : nullptr;
    }
    void PressOpen(CachePopup& popup) { TapNode(popup.btnOpen->gameObject(), 30); }
    // The chooser starts at 1, so opening n caches takes n - 1 taps: four taps select five. Zero
    // taps leave it as it is.
    void PressPlus(CachePopup& popup, int times) {
        for (int i = 0; i < times; ++i) TapNode(popup.progressControl->btnIncrease->gameObject());
    }
    int32_t Caches(CacheType kind) { return Owned(ResourceType::Cache, Id(static_cast<int32_t>(kind))); }
    int32_t GoldOwned() {
        return Owned(ResourceType::Currency, Id(static_cast<int32_t>(CurrencyType::Gold)));
    }
    int32_t DiamondsOwned() {
        return Owned(ResourceType::Currency, Id(static_cast<int32_t>(CurrencyType::Diamond)));
    }
};

// Scripts the random values so that they land exactly on the borders between weights, where a
// wrong comparison would pick another entry.
TEST_F(CacheOperationsTest, EachDrawWalksTheWeightsABoundaryGoingToTheLaterEntry) {
    struct Case {
        const char* name;
        std::string row;
        std::vector<float> values;
        std::vector<Resource> shown;
    };
    // In the first case the running totals are 1, 1 and 2. Values 0 and 0.5 fall in the first
    // entry and give 10 gold each, so 20. Value 1 passes both the first entry and the zero-width
    // middle one, and value 2 equals the total; both end on the third entry, 5 materials each, so
    // 10.
    const Case cases[] = {
        // Weights 1, 0, 1: the middle entry is never drawn, on its boundary either.
        {"[1, 0, 1]",
         "0,0~0~10~1;0~1~20~0;3~0~0~5~1,,,,10\n",
         {0, 1, 2, 0.5f},
         {CacheGold(20), Resource::EquipEnhanceMaterials(EquipmentType::Weapon, 10)}},
        // Weights 1, 0 at r = the total: the last entry, weight 0 and all.
        {"[1, 0]", "0,0~0~10~1;0~1~20~0,,,,10\n", {1}, {CacheDiamonds(20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallCacheTables(c.row, "");
        // One cache more than there are draws, so the popup stays open after the opening and can
        // be hidden at the end of the case.
        GiveCaches(CacheType::Random, static_cast<int32_t>(c.values.size()) + 1);
        const int32_t diamonds = DiamondsOwned();
        auto* popup = ShowCache(CacheType::Random);
        ASSERT_NE(popup, nullptr);
        // One scripted value for each cache opened. The list being empty after the press shows
        // that each draw took one value and that none was left over.
        draws->assign(c.values.begin(), c.values.end());
        PressPlus(*popup, static_cast<int>(c.values.size()) - 1);
        PressOpen(*popup);
        EXPECT_TRUE(draws->empty());
        EXPECT_EQ(RewardsShown(), c.shown);
        for (size_t i = 0; i < c.shown.size() && i < RewardsShown().size(); ++i)
            EXPECT_EQ(RewardsShown()[i].amount, c.shown[i].amount);
        // Only the three-entry case shows two rewards. Its middle entry is the diamonds, so an
        // unchanged diamond balance confirms that the zero weight was not drawn. The other case
        // does win diamonds and must skip this check.
        if (c.shown.size() == 2) {
            EXPECT_EQ(DiamondsOwned(), diamonds);
        }
        Hide(Index::ObtainReward);
        Hide(Index::Cache);
        RetentionLayer::Economy::Inventories::API::Spend(Resource::Cache(CacheType::Random, 100));
    }
}

// Follows one opening of several caches from the chooser to the refreshed popup, checking the
// wallet, the reward list and the service's own remaining amount at each stage.
TEST_F(CacheOperationsTest, FiveRandomCachesAreFiveGrantsOneSpendAndOneMergedRewardList) {
    GiveCaches(CacheType::Random, 7);
    // Balances are taken before the opening because the wallet may already hold some of either
    // currency; the checks below are on the difference.
    const int32_t gold = GoldOwned(), diamonds = DiamondsOwned();
    auto* popup = ShowCache(CacheType::Random);
    ASSERT_NE(popup, nullptr);
    // Out of 100 on the shipped record 0: gold, gold, diamonds, gold and the last entry (a key).
    draws->assign({0, 10, 40, 29.9f, 100});
    PressPlus(*popup, 4);
    EXPECT_EQ(popup->progressControl->Value(), 5);
    PressOpen(*popup);
    const Resource key = Resource::EquipmentStandardChest(RetentionLayer::StandardChestsType::Silver, 1);
    bool hasClose = false;
    const auto shown = RewardsShown(&hasClose);
    // Five draws shrink to three lines because equal rewards are merged: three gold draws of 1000
    // become 3000, next to 30 diamonds and one key. The order is that of the first draw of each.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], CacheGold(3000));
    EXPECT_EQ(shown[0].amount, 3000);
    EXPECT_EQ(shown[1].amount, 30);
    EXPECT_EQ(shown[1], CacheDiamonds(30));
    EXPECT_EQ(shown[2], key);
    EXPECT_TRUE(hasClose) << "two caches are left, so closing the rewards refreshes the popup";
    EXPECT_EQ(GoldOwned(), gold + 3000);
    EXPECT_EQ(DiamondsOwned(), diamonds + 30);
    EXPECT_EQ(Owned(key.type, key.id), 1);
    EXPECT_EQ(Caches(CacheType::Random), 2);
    // The service already holds the reduced amount, 7 - 5 = 2, while the rewards are still on
    // screen. The popup itself catches up when they close.
    EXPECT_EQ(CacheOperations::ConfirmableRandom()->Selected().amount, 2);
    EXPECT_TRUE(OnStack(Index::Cache));

    // Closing the rewards: the chooser restarts at 1 over the two left, the stock follows; the look
    // and the list stay.
    PressPlus(*popup, 0);
    // Hiding the reward popup is what sets off the refresh of the cache popup below it, so the
    // checks on the chooser and stock must come after this line.
    Hide(Index::ObtainReward);
    EXPECT_EQ(Top(), Index::Cache);
    EXPECT_EQ(popup->progressControl->Value(), 1);
    EXPECT_EQ(popup->progressControl->MaxValue(), 2);
    EXPECT_EQ(popup->progressControl->slider->maxValue(), 2);
    EXPECT_EQ(popup->PopupState()->currentCache.amount, 2);
    EXPECT_EQ(popup->containerInfo->settings.textItemStock->text(),
              std::string(ContainerInfo::kStockPrefix) + "2");
    EXPECT_EQ(popup->CurrentStyle(), Style::RandomCache);
    // The refreshed state still points at the same shared list, so the grid's entries remain valid
    // without being set up again.
    EXPECT_EQ(popup->PopupState()->resources, CacheOperations::Resources());
    EXPECT_EQ(popup->PopupState()->itemHoldingController, nullptr);
}

// Runs both kinds through the case where the whole stock is spent, because each has its own open
// service but both must end without a cache popup.
TEST_F(CacheOperationsTest, OpeningTheLastCachesClosesThePopupFirstAndShowsTheRewardsWithoutRefresh) {
    for (CacheType kind : {CacheType::Random, CacheType::Selectable}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GiveCaches(kind, 3);
        auto* popup = ShowCache(kind);
        ASSERT_NE(popup, nullptr);
        // A selectable cache needs a picked entry before the open button does anything; a random
        // one can be opened straight away.
        if (kind == CacheType::Selectable) TapNode(CellOf(*popup->containerCache, 1)->gameObject(), 4);
        // Five taps from 1 would reach 6, but the stock is 3, so the surplus taps must be absorbed
        // by the chooser.
        PressPlus(*popup, 5);
        EXPECT_EQ(popup->progressControl->Value(), 3) << "+ stops at the stock";
        PressOpen(*popup);
        // Starts as true so that the false expected below has to come from the helper and not from
        // the initial value.
        bool hasClose = true;
        EXPECT_FALSE(RewardsShown(&hasClose).empty());
        EXPECT_FALSE(hasClose);
        EXPECT_FALSE(OnStack(Index::Cache));
        EXPECT_EQ(Caches(kind), 0);
        Hide(Index::ObtainReward);
        // Closing the rewards must not bring the cache popup back, since there is no cache left to
        // show in it.
        EXPECT_FALSE(OnStack(Index::Cache));
    }
}

// Entry 0 is worth 3 gold and three taps choose 4 caches, so the result is a single line of 3 * 4
// = 12 gold, and 6 - 4 = 2 caches remain.
TEST_F(CacheOperationsTest, ASelectableEntryOpenedNTimesIsOneResourceOfNTimesItsAmount) {
    InstallCacheTables("", "1,0~0~3~1;0~1~5~1,,,,0\n");
    GiveCaches(CacheType::Selectable, 6);
    const int32_t gold = GoldOwned();
    auto* popup = ShowCache(CacheType::Selectable);
    ASSERT_NE(popup, nullptr);
    TapNode(CellOf(*popup->containerCache, 0)->gameObject(), 4);
    PressPlus(*popup, 3);
    PressOpen(*popup);
    const auto shown = RewardsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CacheGold(12));
    EXPECT_EQ(shown[0].amount, 12);
    EXPECT_EQ(GoldOwned(), gold + 12);
    EXPECT_EQ(Caches(CacheType::Selectable), 2);
    Hide(Index::ObtainReward);
    // Refreshed in the look for a picked entry, with the chooser over what is left.
    EXPECT_EQ(popup->CurrentStyle(), Style::SelectedCache);
    EXPECT_EQ(popup->progressControl->MaxValue(), 2);
    EXPECT_EQ(CacheOperations::ImmediateSelectable()->CurrentSelection(), -1);
}

// Goes through the ways an opening can be turned down, one after another on the same stock, and
// calls the same check after the groups so that a partial spend or grant shows up.
TEST_F(CacheOperationsTest, RefusedOpeningsChangeNothing) {
    GiveCaches(CacheType::Random, 5);
    GiveCaches(CacheType::Selectable, 5);
    const int32_t gold = GoldOwned();
    // Five of each kind stay in the wallet throughout, which is also what makes 6 the first amount
    // above the stock in the calls below.
    auto unchanged = [&] {
        EXPECT_EQ(Caches(CacheType::Random), 5);
        EXPECT_EQ(Caches(CacheType::Selectable), 5);
        EXPECT_EQ(GoldOwned(), gold);
        EXPECT_NE(Top(), Index::ObtainReward);
    };

    // The open button with nothing picked, and indices the list does not have.
    auto* popup = ShowCache(CacheType::Selectable);
    // The open button is greyed at this point but still has its action, so pressing it reaches the
    // service and gives the first of the four messages.
    ASSERT_NE(popup, nullptr);
    PressOpen(*popup);
    auto select = CacheOperations::ConfirmSelectable();
    // No options at all, the popup's own value for nothing picked, and 6, which is one past the
    // last index of the six shipped entries. Together with the button press that makes four
    // messages.
    for (const std::vector<int32_t>& options : {std::vector<int32_t>{}, {-1, 1}, {6, 1}}) {
        (void)select->SelectAsync(options, {});
        Step(2);
    }
    EXPECT_EQ(Toasts(), std::vector<std::string>(4, "Not selected!"));
    unchanged();
    // Amounts below 1 or above the stock, from either service.
    {
        platform::ConsoleCapture console;
        // Index 0 is valid here, so the amount is the sole reason for refusal: zero, one above the
        // stock of 5, and negative.
        for (const std::vector<int32_t>& options : {std::vector<int32_t>{0, 0}, {0, 6}, {0, -2}}) {
            (void)select->SelectAsync(options, {});
            Step(2);
        }
        Hide(Index::Cache);
        ShowCache(CacheType::Random);
        // -1 is the index the popup itself sends when no entry was tapped.
        for (const std::vector<int32_t>& options : {std::vector<int32_t>{-1, 0}, {-1, 6}}) {
            (void)CacheOperations::ConfirmableRandom()->SelectAsync(options, {});
            Step(2);
        }
        // Three refusals from the selectable service and two from the random one. They go to the
        // console as errors, unlike a missing pick, which is shown to the player.
        EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 5u);
    }
    unchanged();
    Hide(Index::Cache);

    // A cache kind without a record opens nothing; a record gone before the open button is "Key
    // not found".
    toasts->shown.clear();
    InstallCacheTables("3,0~0~10~1,,,,10\n", "2,0~0~10~1,,,,0\n");
    EXPECT_EQ(ShowCache(CacheType::Random), nullptr);
    EXPECT_EQ(ShowCache(CacheType::Selectable), nullptr);
    EXPECT_EQ(Toasts(), std::vector<std::string>(2, "Can't find record"));
    InstallCacheTables("", "");
    popup = ShowCache(CacheType::Random);
    ASSERT_NE(popup, nullptr);
    // The table is replaced while the popup is open, so the record that was there at the opening
    // cannot be found at the press.
    InstallCacheTables("3,0~0~10~1,,,,10\n", "");
    PressOpen(*popup);
    EXPECT_EQ(Toasts().back(), "Key not found");
    unchanged();
    Hide(Index::Cache);

    // A record with an empty pool: logged, nothing spent.
    InstallCacheTables("0,,,,,10\n", "");
    popup = ShowCache(CacheType::Random);
    ASSERT_NE(popup, nullptr);
    // The opening itself succeeds with an empty list; the refusal comes later, when a draw is
    // attempted.
    EXPECT_TRUE(CacheOperations::Resources()->empty());
    platform::ConsoleCapture console;
    PressOpen(*popup);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Cache record 0 has no entry to draw"));
    unchanged();
}

TEST_F(CacheOperationsTest, TheEntryListIsOneObjectRefilledAtEachOpening) {
    GiveCaches(CacheType::Random, 2);
    GiveCaches(CacheType::Selectable, 2);
    const auto list = CacheOperations::Resources();
    auto* popup = ShowCache(CacheType::Random);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PopupState()->resources, list);
    ASSERT_EQ(list->size(), 9u);
    // Rates are shares of the total weight: 30 out of 100 gives 0.3 for the first shipped entry.
    EXPECT_FLOAT_EQ((*list)[0].randomRate, 0.3f);
    // Holding the first service keeps it alive, so a later one cannot reuse its address and make
    // the final comparison of pointers meaningless.
    const auto firstRandom = CacheOperations::ConfirmableRandom();
    Hide(Index::Cache);
    popup = ShowCache(CacheType::Selectable);
    EXPECT_EQ(CacheOperations::Resources(), list);
    EXPECT_EQ(list->size(), 6u);
    // Selectable entries have no chance to show. The negative rate is what makes a cell hide its
    // rate label.
    EXPECT_FLOAT_EQ((*list)[0].randomRate, -1);
    // The service has two base classes, so the cast picks the holding one before the addresses are
    // compared.
    EXPECT_EQ(popup->PopupState()->itemHoldingController.get(),
              static_cast<IItemHoldingController*>(CacheOperations::ImmediateSelectable().get()));
    Hide(Index::Cache);
    ShowCache(CacheType::Random);
    EXPECT_NE(CacheOperations::ConfirmableRandom(), firstRandom) << "a new service per opening";
}

}  // namespace
}  // namespace Game::MetaUI::Shop
