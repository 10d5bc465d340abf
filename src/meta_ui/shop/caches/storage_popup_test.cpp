// The storage popup from its shipped layout on the real popup controller, opened as the drawer opens
// it and driven through the pointer: the filters, the new marks and the refresh after an opening.
#include "meta_ui/shop/caches/storage_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta_ui/shop/caches/cache_operations.h"
#include "meta_ui/shop/caches/storage_operations.h"
#include "meta_ui/shop/popups/economy_info_popup.h"
#include "meta_ui/shop/testing/cache_fixture.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CacheType;
using RetentionLayer::EquipmentType;
using RetentionLayer::StandardChestsType;
using Inventory = RetentionLayer::Economy::Inventories::API;

class StoragePopupTest : public Testing::CacheFixture {
protected:
    // Reads the states behind the cells in grid order, so a comparison checks order and count as
    // well as kinds.
    static std::vector<ResourceType> Listed(StoragePopup& popup) {
        std::vector<ResourceType> out;
        for (const auto& state : popup.containerEconomy->ElementStates()) out.push_back(state->resource.type);
        return out;
    }
    void Filter(StoragePopup& popup, const std::string& toggle) {
        // Toggles are found by node name. A name that matches none taps nothing and reports
        // nothing, so callers have to check the outcome.
        for (auto* element : popup.storageToggleControl->elements)
            if (element->gameObject().name() == toggle) TapNode(element->gameObject(), 4);
    }
    static bool Empty(StoragePopup& popup) { return popup.goEmpty->activeSelf(); }
    static bool DotLit() {
        return RetentionLayer::Notification::NotiSystem::Inventories::HasNotiProperty().Value();
    }
    // Returns the cell of the first cache listed, or null when the list has none.
    StorageEconomyElement* CacheCell(StoragePopup& popup) {
        for (const auto& state : popup.containerEconomy->ElementStates())
            if (state->resource.type == ResourceType::Cache)
                return dynamic_cast<StorageEconomyElement*>(CellOf(*popup.containerEconomy, state->index));
        return nullptr;
    }
    // Gives one row per filter: ring materials, golden chests and random caches, which makes three
    // rows whatever the amounts.
    void StockEveryKind() {
        Inventory::AddResource(Resource::EquipEnhanceMaterials(EquipmentType::Ring, 4));
        Inventory::AddResource(Resource::EquipmentStandardChest(StandardChestsType::Golden, 2));
        GiveCaches(CacheType::Random, 2);
    }
};

TEST_F(StoragePopupTest, CurrenciesAloneShowThePlaceholder) {
    // Nothing in the starting wallet belongs in the storage, so the popup opens with an empty
    // list.
    ASSERT_FALSE(StorageOperations::GetResources().size());
    auto* popup = OpenStorage();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Empty(*popup));
    EXPECT_TRUE(popup->containerEconomy->ElementStates().empty());
    EXPECT_EQ(popup->textTitlePopup->text(), "Storage");
}

TEST_F(StoragePopupTest, TheFiltersKeepOneKindAndASecondTapReturnsToAll) {
    StockEveryKind();
    auto* popup = OpenStorage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Listed(*popup), (std::vector<ResourceType>{ResourceType::Progression, ResourceType::Gacha,
                                                         ResourceType::Cache}));
    const struct {
        const char* toggle;
        const char* title;
        std::vector<ResourceType> listed;
        StorageToggleType type;
    } filters[] = {
        {"Usables", "Usables", {ResourceType::Cache}, StorageToggleType::Cache},
        {"Materials", "Materials", {ResourceType::Progression}, StorageToggleType::EquipmentMaterial},
        {"Currency", "Currency", {ResourceType::Gacha}, StorageToggleType::Gacha},
    };
    const auto all = popup->storageToggleControl->textTitleAll;
    // The filters follow one another without a return to all kinds. Each must therefore pick from
    // the full list: picking Materials out of the Usables result would leave nothing.
    for (const auto& f : filters) {
        SCOPED_TRACE(f.toggle);
        Filter(*popup, f.toggle);
        EXPECT_EQ(popup->textTitlePopup->text(), f.title);
        EXPECT_EQ(Listed(*popup), f.listed);
        EXPECT_EQ(popup->ToggleType(), f.type);
        EXPECT_FALSE(Empty(*popup));
        EXPECT_EQ(all->color(), popup->storageToggleControl->disabledColor);
    }
    // Currency was the loop's last filter, so this is the second tap on the same toggle and
    // releases it.
    Filter(*popup, "Currency");
    EXPECT_EQ(popup->textTitlePopup->text(), "Storage");
    EXPECT_EQ(Listed(*popup).size(), 3u);
    EXPECT_EQ(popup->ToggleType(), StorageToggleType::None);
    EXPECT_EQ(all->color(), popup->storageToggleControl->selectionColor);
    // The throw happens at the call, so no task has to be awaited. It needs the open popup; before
    // the show the same call would just complete.
    EXPECT_THROW((void)popup->SetupFilteredEconomyAsync(StorageToggleType::None), platform::Exception);

    // A kind the storage does not hold.
    Hide(Index::Storage);
    // Spends all four materials, which removes their row. Chests and caches remain, so the
    // placeholder below must come from the filtered list and not from the whole storage.
    Inventory::Spend(Resource::EquipEnhanceMaterials(EquipmentType::Ring, 4));
    popup = OpenStorage();
    Filter(*popup, "Materials");
    EXPECT_TRUE(Empty(*popup));
    EXPECT_TRUE(Listed(*popup).empty());
}

TEST_F(StoragePopupTest, AFilterBeforeTheShowChangesNothing) {
    StockEveryKind();
    // The popup is loaded and set up by hand and ShowAsync is never called, which leaves its open
    // flag false.
    auto view = popups->GetPopupAsync(Index::Storage, {});
    Step();
    auto* popup = Loaded<StoragePopup>(Index::Storage);
    ASSERT_NE(popup, nullptr);
    auto setup =
        popup->SetupAsync(std::make_shared<StoragePopup::State>(StorageOperations::GetResources(),
                                                                &Inventory::GetNotiCaches(), nullptr),
                          {});
    Step(2);
    // A title that the popup itself would not write, so any change made by the ignored filter
    // would show.
    popup->textTitlePopup->SetText("Before");
    auto filtered = popup->SetupFilteredEconomyAsync(StorageToggleType::Cache);
    EXPECT_TRUE(filtered.IsCompletedSuccessfully());
    EXPECT_EQ(popup->textTitlePopup->text(), "Before");
    EXPECT_EQ(Listed(*popup).size(), 3u);
    EXPECT_EQ(popup->ToggleType(), StorageToggleType::None);
}

TEST_F(StoragePopupTest, ANewCachesMarkGoesAtItsTapAndClosingClearsEveryMarkAndTheDot) {
    StockEveryKind();
    // A second new kind makes it possible to tell clearing one mark by a tap from clearing the
    // rest by closing.
    GiveCaches(CacheType::Selectable, 1);
    EXPECT_TRUE(DotLit());
    auto* popup = OpenStorage();
    ASSERT_NE(popup, nullptr);
    auto* cell = CacheCell(*popup);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->noti->activeSelf());
    // Not a cache: no mark.
    EXPECT_FALSE(
        dynamic_cast<StorageEconomyElement*>(CellOf(*popup->containerEconomy, 0))->noti->activeSelf());

    // The tap hides the mark, opens the cache popup and clears the entry for Random alone.
    // Selectable is still new, so the dot stays lit.
    TapNode(cell->gameObject(), 30);
    EXPECT_FALSE(cell->noti->activeSelf());
    EXPECT_EQ(Top(), Index::Cache);
    EXPECT_FALSE(Inventory::GetNotiCaches().at(CacheType::Random));
    EXPECT_TRUE(Inventory::GetNotiCaches().at(CacheType::Selectable));
    EXPECT_TRUE(DotLit());
    EXPECT_FALSE(popup->containerEconomy->IsSelection()) << "the storage's pick is let go";

    Hide(Index::Cache);
    // Closing the storage is what clears the mark of the kind that was never tapped, and the dot
    // with it.
    Hide(Index::Storage);
    EXPECT_FALSE(Inventory::GetNotiCaches().at(CacheType::Selectable));
    EXPECT_FALSE(DotLit());
    popup = OpenStorage();
    // Looks at the rebuilt states and not at the cells, so it proves that the marks map itself was
    // cleared.
    for (const auto& state : popup->containerEconomy->ElementStates())
        EXPECT_FALSE(dynamic_cast<const StorageEconomyElement::State&>(*state).hasNoti);
}

TEST_F(StoragePopupTest, AnEntryThatIsNoCacheIsExplainedAndATapThatClearsAPickOpensNothing) {
    StockEveryKind();
    auto* popup = OpenStorage();
    ASSERT_NE(popup, nullptr);
    // Rows run materials 0, chests 1, caches 2, so this taps the golden chests.
    TapNode(CellOf(*popup->containerEconomy, 1)->gameObject(), 30);
    EXPECT_EQ(Top(), Index::EconomyInfo);
    auto info = std::dynamic_pointer_cast<EconomyInfoPopupState>(popups->GetTopPopupState());
    ASSERT_NE(info, nullptr);
    // The popup explains the whole stack, with its amount of 2, and not a single chest.
    EXPECT_EQ(info->resource, Resource::EquipmentStandardChest(StandardChestsType::Golden, 2));
    EXPECT_FALSE(popup->containerEconomy->IsSelection());
    Hide(Index::EconomyInfo);
    // What the grid reports when the picked entry is tapped again.
    StorageOperations::OnClickResource(-1, Resource::Free, nullptr);
    Step(30);
    EXPECT_EQ(Top(), Index::Storage);
}

TEST_F(StoragePopupTest, OpeningEveryCacheOfAKindTakesItsRowAwayAndTheRefreshListsAllKinds) {
    StockEveryKind();
    auto* popup = OpenStorage();
    ASSERT_NE(popup, nullptr);
    // A filter chosen in an earlier showing is not what a refresh after a new opening applies.
    Filter(*popup, "Usables");
    Hide(Index::Storage);
    // The new opening runs SetupAsync, which resets the filter and lists all three rows but does
    // not write the title.
    popup = OpenStorage();
    EXPECT_EQ(popup->ToggleType(), StorageToggleType::None);
    EXPECT_EQ(Listed(*popup).size(), 3u);
    EXPECT_EQ(popup->textTitlePopup->text(), "Usables") << "the setup keeps the title it showed last";
    auto* cache = OpenCacheFromStorage(CacheType::Random);
    ASSERT_NE(cache, nullptr);
    // One prepared draw for each of the two random caches opened below.
    draws->assign({0, 0});  // gold twice
    // Raises the amount so that both caches are opened together; with one left, the row would not
    // disappear.
    TapNode(cache->progressControl->btnIncrease->gameObject());
    TapNode(cache->btnOpen->gameObject(), 30);
    EXPECT_EQ(Top(), Index::ObtainReward);
    // The storage lies under the reward popup and has already been relisted without the cache row.
    EXPECT_EQ(Listed(*popup), (std::vector<ResourceType>{ResourceType::Progression, ResourceType::Gacha}));
    // The refresh goes through SetupAllEconomyAsync, which does write the title, so the old
    // Usables text is replaced.
    EXPECT_EQ(popup->textTitlePopup->text(), "Storage");
}

}  // namespace
}  // namespace Game::MetaUI::Shop
