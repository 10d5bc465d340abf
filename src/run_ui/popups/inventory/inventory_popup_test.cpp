// The inventory popup from its shipped row, through the real popup controller, tapped with the
// scripted pointer: merged icons, the rarity filter and the click report.
#include "run_ui/popups/inventory/inventory_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "kit/audio/g_audio.h"
#include "kit/ui/interaction_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/inventory/inventory_layout_readers.h"
#include "widgets/container_item.h"
#include "widgets/item_icon_element.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::RunUI {
namespace {

using Navigation::Popup::PopupIndex;
using State = GameSystem::InventoryPopupState;

// Gives the toggles a player to call when they click, without any sound.
struct SilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Opens the popup from the shipped data and drives it as a player would. Step lets tasks and
// tweens advance, and clicks collects what the popup reports to its opener.
class InventoryPopupTest : public platform::testing::UiFixture,
                           protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());  // the toggles click
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        // The rarity filter looks items up by id, so the tables have to be installed before a
        // popup opens.
        Config::Loader::Install(std::make_shared<Config::TableSet>(*Config::Loader::BuildSet(store)));
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        RegisterInventoryLayoutReaders();
        // A fatal assertion inside a helper returns from that helper only; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({PopupIndex::Inventory}));
    }
    void TearDown() override {
        // The root closes first, while the tables, audio and readers it may still use are in
        // place. Those are global, so they are reset to keep one test from affecting the next.
        CloseShippedRoot();
        Config::Loader::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    static std::shared_ptr<ItemEntity> Item(int32_t id, int32_t rank) {
        return std::make_shared<ItemEntity>(EntityId::Empty, Id(id), EntityId::Empty, rank);
    }
    // Without withClick the state carries an empty callback, which is how the tests cover an
    // opener that does not listen.
    void Open(ItemList items, bool withClick = true) {
        auto state = std::make_shared<State>();
        state->popupTitle = "Machine items";
        state->items = std::move(items);
        if (withClick) state->itemClicked = [this](int32_t index, Id id) { clicks.emplace_back(index, id); };
        state->isShowIconMachine = true;
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::Inventory, state, {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    InventoryPopup* Popup() {
        InventoryPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::Inventory, popup);
        return popup;
    }
    // The icons on screen, in the grid's order: (id, amount) each.
    std::vector<Widgets::ItemIconElement*> Icons() {
        // The search under the grid can also return icons that are switched off, so only those
        // active in the hierarchy count as shown.
        std::vector<Widgets::ItemIconElement*> shown;
        for (auto* icon : Popup()
                              ->settings.containerItem->gameObject()
                              .GetComponentsInChildren<Widgets::ItemIconElement>())
            if (icon->gameObject().activeInHierarchy()) shown.push_back(icon);
        return shown;
    }
    std::vector<std::pair<int32_t, int32_t>> Shown() {
        std::vector<std::pair<int32_t, int32_t>> list;
        for (auto* icon : Icons())
            list.emplace_back(icon->state().ConfigId().MainId(), icon->state().Amount());
        return list;
    }
    void Tap(platform::Component& part) {
        // Going through the pointer, and not calling the handler directly, also tests that the
        // part can be hit and is wired up.
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject())));
        Step(3);
    }
    void TapRarity(Rarity rarity) {
        // The toggles are indexed by the numeric value of the rarity, so their order in the layout
        // has to follow the enum.
        Tap(*Popup()->settings.toggleControl->toggleFilters[static_cast<size_t>(rarity)]);
    }

    platform::ScriptedPointer pointer;
    std::vector<std::pair<int32_t, Id>> clicks;
};

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(InventoryPopupTest, EqualItemsMergeIntoOneIconThatReportsTheFirstIndex) {
    // 1001 at rank 1 twice (places 1 and 3), 1001 at rank 2 once, 1002 once.
    Open({Item(1002, 1), Item(1001, 1), Item(1001, 2), Item(1001, 1)});
    EXPECT_EQ(Popup()->settings.textTitle->text(), "Machine items");
    EXPECT_TRUE(Popup()->settings.iconMachineItem->activeSelf());
    // The item at place 3 joins the icon made at place 1, giving amount 2, while rank 2 stays
    // apart. The icons keep the order in which each first appears.
    EXPECT_EQ(Shown(), (Pairs{{1002, 1}, {1001, 2}, {1001, 1}}));
    const auto& base = Popup()->BaseItemStates();
    ASSERT_EQ(base.size(), 3u);
    EXPECT_EQ(base[1].Index(), 1);
    EXPECT_EQ(base[1].Rank(), 1);
    EXPECT_EQ(base[2].Index(), 2);
    EXPECT_EQ(base[2].Rank(), 2);

    // The second icon stands for places 1 and 3 and must report 1, the first of them.
    Tap(*Icons()[1]);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 1);
    EXPECT_EQ(clicks[0].second, Id(1001));
}

TEST_F(InventoryPopupTest, TheRarityFilterNarrowsClearsAndResetsOnReopening) {
    // 1001 Uncommon, 1002 Epic, 1003 Common, 1004 Epic.
    Open({Item(1001, 1), Item(1002, 1), Item(1003, 1), Item(1004, 1)});
    TapRarity(Rarity::Epic);
    EXPECT_EQ(Shown(), (Pairs{{1002, 1}, {1004, 1}}));
    EXPECT_TRUE(Popup()->settings.toggleControl->HasFilter());
    // Filters add up: with Epic and Mythic both on, the Epic items stay, and no Mythic item is
    // there to join them.
    TapRarity(Rarity::Mythic);
    EXPECT_EQ(Shown(), (Pairs{{1002, 1}, {1004, 1}}));
    TapRarity(Rarity::Epic);  // Mythic alone matches nothing
    EXPECT_TRUE(Shown().empty());
    TapRarity(Rarity::Mythic);  // the last one off: no filter, every icon in the list's order
    EXPECT_EQ(Shown(), (Pairs{{1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}}));

    TapRarity(Rarity::Common);
    EXPECT_EQ(Shown(), (Pairs{{1003, 1}}));
    // The popup is closed with Common still on, so that the next opening has a filter to clear.
    auto hidden = controller->HidePopupAsync(PopupIndex::Inventory);
    Step(30);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    Open({Item(1003, 1), Item(1002, 1)});
    EXPECT_FALSE(Popup()->settings.toggleControl->HasFilter());
    // The stored filter and the look of the toggles are checked apart, since one could be cleared
    // without the other.
    for (auto* toggle : Popup()->settings.toggleControl->toggleFilters) EXPECT_FALSE(toggle->toggle->isOn());
    // Had the Common filter survived, 1002, which is Epic, would be missing here.
    EXPECT_EQ(Shown(), (Pairs{{1003, 1}, {1002, 1}}));
}

TEST_F(InventoryPopupTest, AnEmptyListShowsItsTitleAndAClickWithoutCallbackDoesNothing) {
    Open({}, false);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Popup()->settings.textTitle->text(), "Machine items");
    controller->HidePopupAsync(PopupIndex::Inventory).Forget();
    Step(30);
    // This time there is an icon to tap but no callback; the tap must report nothing and leave the
    // popup on top.
    Open({Item(1005, 3)}, false);
    Tap(*Icons()[0]);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::Inventory);
}

TEST_F(InventoryPopupTest, TheCloseButtonHidesIt) {
    Open({Item(1001, 1)});
    Tap(*Popup()->settings.btnHide);
    Step(30);
    EXPECT_NE(controller->GetTopPopup(), PopupIndex::Inventory);
    // The hidden popup is still held by the controller, so it can be fetched and found inactive.
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
}

TEST(InventoryPopupStateTest, EqualByTitleItemsCallbackTargetAndFlag) {
    auto item = std::make_shared<ItemEntity>(EntityId::Empty, Id(1001), EntityId::Empty, 1);
    State a;
    a.popupTitle = "T";
    a.items = {item};
    a.itemClicked = [](int32_t, Id) {};
    State b = a;
    EXPECT_EQ(a, b);
    // Equal states must hash alike, or a hashed container could not find one by the other.
    EXPECT_EQ(std::hash<State>{}(a), std::hash<State>{}(b));
    // Both entities have the same ids and rank, so only a comparison by object identity tells them
    // apart.
    b.items = {
        std::make_shared<ItemEntity>(EntityId::Empty, Id(1001), EntityId::Empty, 1)};  // another entity
    EXPECT_FALSE(a == b);
    b = a;
    // Every lambda expression has a type of its own, so this callback has another target type than
    // the first although both do nothing.
    b.itemClicked = [](int32_t, Id) {};
    EXPECT_FALSE(a == b);
    b = a;
    b.isShowIconMachine = true;
    EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace Game::RunUI
