/*
 * Exercises item icons, perk and curse tiles, the grids that hold them and the description card on
 * a scene built in memory. The fixtures build on each other: each SetUp calls its base first, then
 * installs a table set that extends the previous one and registers more art, and TearDown undoes
 * the shared state in the opposite order. Set-ups load sprites over frames, so tests start one,
 * step the frame loop and then look at the widgets. Sprites share one placeholder picture and are
 * told apart by name. Several tests start two set-ups without a frame between them to see that the
 * later one wins.
 */
#include "widgets/item_description_element.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/item_widget_layout_readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <memory>
#include <string>
#include <vector>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
#include "kit/ui/advance_button.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Widgets {
namespace {

using State = ItemIconElementState;

// Items 1001 and 1002 (Common, the second consumed in battle) and 1003 (Mythic), their icons and
// the frames; an icon template of 100 x 100 with every part.
class ItemIconFixture : public platform::testing::UiFixture {
protected:
    // Installs the item table globally and registers the art by address. Rows keep their default
    // values except where a test needs a difference: the second is consumed in battle and the
    // third is Mythic.
    void SetUp() override {
        UiFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>();
        auto items = std::make_shared<Config::ItemConfig>();
        std::vector<Config::ItemRecord> rows(3);
        rows[0].id = Id(1001);
        rows[1].id = Id(1002);
        rows[2].id = Id(1003);
        rows[1].consumeType = ItemEntityConsumeType::Battle;
        rows[2].rarity = Rarity::Mythic;
        ASSERT_FALSE(items->SetRecords(rows).IsErr());
        set->ItemConfig = items;
        Config::Loader::Install(set);
        // All five addresses lead to the same picture file. The 70 x 70 region is the native size
        // that the icon test expects later.
        auto& catalogue = platform::AssetCatalogue::Main();
        for (const char* address :
             {"icon_item_1001", "icon_item_1002", "icon_item_1003", "ctn_item_C", "ctn_item_M"})
            catalogue.Register(
                {address, "sprite", "sprites/icon_item_placeholder.png", {{"region", {0, 0, 70, 70}}}});
    }
    // The tables are global, so they are dropped before the base fixture is taken down and do not
    // leak into the next test.
    void TearDown() override {
        Config::Loader::ResetForTesting();
        UiFixture::TearDown();
    }
    // Builds the icon by hand with every reference set. The picture starts at 80 x 80, which lets
    // a test see it change to the sprite's native size. The star slot is 240 wide, room for five
    // stars of 48, and its fill grows from the left edge.
    ItemIconElement* MakeIcon(platform::GameObject* parent = nullptr) {
        auto* root = Node("ItemIcon", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        auto* content = Node("Content", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* frame = Node("Frame", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* picture = Node("Icon", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80});
        auto* amount = Node("Amount", content, {1, 0}, {1, 0}, {1, 0}, {}, {60, 30});
        auto* stars = Node("Stars", content, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {240, 48});
        auto* fill = Node("Fill", stars, {0, 0}, {0, 1}, {0, 0.5f}, {}, {48, 0});
        auto* icon = root->AddComponent<ItemIconElement>();
        icon->settings._content = &R(content);
        icon->settings._canvasGroup = root->AddComponent<platform::CanvasGroup>();
        icon->settings._imageRarity = frame->AddComponent<platform::Image>();
        icon->settings._imageIcon = picture->AddComponent<platform::Image>();
        icon->settings._btnOnClick = root->AddComponent<Quendar::Core::Utils::AdvanceButton>();
        root->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0});  // the click target
        icon->itemSettings.textAmount = amount->AddComponent<platform::Text>();
        icon->itemSettings.starSlot = stars;
        icon->itemSettings.starFill = &R(fill);
        return icon;
    }
    // A click on the icon through the pointer, handled at the next frame's input poll.
    void Click(platform::Component* icon) {
        platform::ScriptedPointer pointer;
        pointer.Click(platform::ScriptedPointer::CenterOf(R(&icon->gameObject())));
        Step(2);
    }
};

// The two states differ in index (0 and 7) and amount (2 and 3) and still count as equal, with
// equal hashes. Merging adds the amounts, 2 + 3 = 5, and keeps the left state's index 0;
// subtracting gives 3 - 2 = 1.
TEST(ItemIconStateTest, EqualityLeavesIndexAndAmountOutAndMergesAddAmounts) {
    // One callback is shared by both states because the callback is part of the comparison.
    IBaseIcon::ClickCallback click = [](int32_t, Id, int32_t) {};
    const State two(0, Id(1001), 1, 2, true, click);
    const State three(7, Id(1001), 1, 3, true, click);
    EXPECT_EQ(two, three);
    EXPECT_EQ(two.Hash(), three.Hash());
    const State sum = two + three;
    EXPECT_EQ(sum.Amount(), 5);
    EXPECT_EQ(sum.Index(), 0);
    EXPECT_EQ((three - two).Amount(), 1);
    struct Case {
        const char* name;
        State other;
    };
    // Each case changes one compared field; the amount of 3 does not matter to equality. The last
    // case has a callback with the same empty body, which still differs because it is another
    // callback object.
    for (const Case& c : {Case{"rank", State(0, Id(1001), 2, 3, true, click)},
                          Case{"id", State(0, Id(1002), 1, 3, true, click)},
                          Case{"stars", State(0, Id(1001), 1, 3, false, click)},
                          Case{"callback", State(0, Id(1001), 1, 3, true,
                                                 IBaseIcon::ClickCallback([](int32_t, Id, int32_t) {}))}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(two, c.other);
        // Adding unequal states has to throw. All four cases expect the same message, even those
        // where the id is equal and another field differs.
        try {
            (void)(two + c.other);
            ADD_FAILURE() << "merged";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
            EXPECT_STREQ(e.what(), "Cannot merge states with different ids");
        }
    }
}

class ItemIconTest : public ItemIconFixture {};

// Runs one icon through several states in turn, so each case also shows that the look of the
// previous one was replaced.
TEST_F(ItemIconTest, TheIconShowsAmountStarsSpriteAndFrame) {
    ItemIconElement* icon = MakeIcon();
    struct Case {
        int32_t id, rank, amount;
        bool showRanking;
        const char* amountText;  // null: hidden
        float stars;             // 0: hidden
        const char* frame;
    };
    // The stars' fill is 48 x (rank + 1): 48 at rank 0 and 144 at rank 2. The last case asks for
    // the ranking but has an amount of 1, so "x1" is shown and the stars are hidden; the third has
    // the ranking off.
    for (const Case& c :
         {Case{1001, 0, 0, true, nullptr, 48, "ctn_item_C"},
          Case{1001, 2, -1, true, nullptr, 144, "ctn_item_C"}, Case{1001, 2, 3, false, "x3", 0, "ctn_item_C"},
          Case{1003, 0, 1, true, "x1", 0, "ctn_item_M"}}) {
        SCOPED_TRACE(c.id * 100 + c.rank);
        auto setup = icon->SetupAsync(State(0, Id(c.id), c.rank, c.amount, c.showRanking), {});
        // The set-up finishes after its sprites have loaded, which takes frames.
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        EXPECT_EQ(icon->itemSettings.textAmount->gameObject().activeSelf(), c.amountText != nullptr);
        if (c.amountText) {
            EXPECT_EQ(icon->itemSettings.textAmount->text(), c.amountText);
        }
        // The slot is expected on exactly when the case gives a width above 0, and the fill is
        // measured just for those.
        EXPECT_EQ(icon->itemSettings.starSlot->activeSelf(), c.stars > 0);
        if (c.stars > 0) {
            EXPECT_FLOAT_EQ(icon->itemSettings.starFill->rect().width, c.stars);
        }
        EXPECT_EQ(icon->settings._imageRarity->sprite()->name, c.frame);
        EXPECT_EQ(icon->settings._imageIcon->sprite()->name, "icon_item_" + std::to_string(c.id));
    }
    // The picture began at 80 x 80 in MakeIcon and has taken the size of the sprite's region.
    EXPECT_EQ(icon->settings._imageIcon->rectTransform().sizeDelta(),
              (platform::Vector2{70, 70}));  // native size

    // An id without row: the icon's set-up fails (the table logged the miss).
    platform::ConsoleCapture console;
    // The task is faulted without a single step: the row is looked up before anything is waited
    // for. The console capture starts before this call so that it sees the table's message.
    auto missing = icon->SetupAsync(State(0, Id(4242), 0, 1, true), {});
    EXPECT_TRUE(missing.IsFaulted());
    bool logged = false;
    for (const auto& text : console.Texts(platform::ConsoleLevel::Error))
        logged = logged || text.find("Key 4242 not found in") != std::string::npos;
    EXPECT_TRUE(logged);
}

// If a late sprite were written without a check, the icon would end on item 1001, whose load
// finishes after that of 1002.
TEST_F(ItemIconTest, ARecycledIconEndsOnItsLatestSetUpWhenAnEarlierSpriteLoadsLast) {
    ItemIconElement* icon = MakeIcon();
    // The first item's sprite is not loaded yet and takes a frame; the second is already loaded.
    auto warm = LoadSpriteByAddress("icon_item_1002");
    Step(2);
    // No frame runs between the two calls, so the first is still waiting for its sprite when the
    // second takes the icon over.
    auto first = icon->SetupAsync(State(0, Id(1001), 0, 1, true), {});
    auto second = icon->SetupAsync(State(1, Id(1002), 0, 1, true), {});
    // Enough frames for the first item's sprite to arrive as well; checking earlier would not
    // prove that it was dropped.
    Step(3);
    EXPECT_EQ(icon->settings._imageIcon->sprite()->name, "icon_item_1002");
    EXPECT_EQ(icon->state().ConfigId(), Id(1002));
}

// A grid of 4 icons per row in a 600-high list; each row is 200 high.
class ContainerItemTest : public ItemIconFixture {
protected:
    // Builds a vertical list and its templates. With 600 of height and 200 per row, three rows
    // fill the view. The grid is initialised last, once its list, row template and empty look are
    // set.
    void SetUp() override {
        ItemIconFixture::SetUp();
        auto* view = Node("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 600});
        view->AddComponent<platform::Image>();
        view->AddComponent<platform::RectMask>();
        auto* scroll = view->AddComponent<platform::ScrollRect>();
        scroll->settings().horizontal = false;
        scroll->settings().inertia = false;
        scroll->SetContent(&R(Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {}, {})));
        list = view->AddComponent<platform::VirtualList>();
        list->SetScrollRect(scroll);
        // The row template starts without icons and holds an icon prefab from which the rows are
        // filled. Both templates are switched off so that they do not appear beside the rows made
        // from them.
        auto* rowNode = Node("Row", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 200});
        row = rowNode->AddComponent<ItemIconCollection>();
        row->container = &R(rowNode);
        row->elementPrefab = MakeIcon();
        row->elementPrefab->gameObject().SetActive(false);
        rowNode->SetActive(false);
        empty = Node("Empty", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
        grid = Node("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})
                   ->AddComponent<ContainerItem>();
        grid->grid.scroller = list;
        grid->grid.rowTemplate = row;
        grid->grid.emptyItem = empty;
        grid->grid.isSetupDynamicElement = true;
        (void)grid->InitializeAsync({});
    }
    // The cast relies on the list being filled from the grid's one row template, an
    // ItemIconCollection.
    std::vector<ItemIconCollection*> Rows() const {
        std::vector<ItemIconCollection*> rows;
        for (auto* v : list->ActiveCellViews()) rows.push_back(static_cast<ItemIconCollection*>(v));
        return rows;
    }
    // Rows keep spare icons switched off, so the active ones are counted instead of the size of
    // elements.
    static std::vector<ItemIconElement*> Shown(const ItemIconCollection* r) {
        std::vector<ItemIconElement*> out;
        for (auto* e : r->elements)
            if (e->gameObject().activeSelf()) out.push_back(e);
        return out;
    }
    // The index is the place in the list and the ids alternate between 1001 and 1002: entry 4 is
    // item 1001 with index 4.
    std::vector<State> Items(int n) const {
        std::vector<State> items;
        for (int i = 0; i < n; ++i) items.emplace_back(i, Id(1001 + i % 2), 0, 1, true);
        return items;
    }

    platform::VirtualList* list = nullptr;
    ItemIconCollection* row = nullptr;
    platform::GameObject* empty = nullptr;
    ContainerItem* grid = nullptr;
};

// An empty grid finishes without a frame, shows the empty look and has no rows. Five items then
// give two rows, 4 + 1, and hide the empty look again.
TEST_F(ContainerItemTest, RowsHoldCellPerRowCentredIconsAndTheEmptyLookShowsAlone) {
    auto setup = grid->SetupAsync(ContainerItemState(std::vector<State>{}, false, {}), {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());  // at once
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(Rows().empty());

    (void)grid->SetupAsync(ContainerItemState(Items(5), false, {}), {});
    Step(3);
    EXPECT_FALSE(empty->activeSelf());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0]->elements.size(), 4u);  // made up to cellPerRow, no more
    EXPECT_EQ(Shown(rows[0]).size(), 4u);
    // The second row has one item left for its places, so just one of its icons is on.
    EXPECT_EQ(Shown(rows[1]).size(), 1u);
    std::vector<float> xs;
    for (auto* e : rows[0]->elements) xs.push_back(R(&e->gameObject()).anchoredPosition().x);
    // Four icons of 100 with three gaps of 24 take 472. Centred, the row starts at -236, so the
    // first centre is at -186 and each next one is 124 further.
    EXPECT_EQ(xs, (std::vector<float>{-186, -62, 62, 186}));  // 100 wide, 24 apart
    // The index runs on over the rows: the first icon of the second row is entry 4.
    EXPECT_EQ(rows[1]->elements[0]->state().Index(), 4);
}

// Twelve items fill three rows of four, which is exactly the view, so the delay can be compared
// both along a row and from row to row.
TEST_F(ContainerItemTest, TheEntranceIsStaggeredUntilTheFirstScrollSnapsIt) {
    std::vector<State> items = Items(12);
    (void)grid->SetupAsync(ContainerItemState(items, true, {}), {});
    Step(2);
    auto rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    auto alpha = [](ItemIconElement* e) { return e->AlphaContent()->alpha(); };
    // Each row cell and each place in a row starts 0.05 s later: row cell 0's third icon and row
    // cell 2's first start together, 0.1 s after row cell 0's first.
    platform::FrameLoop::Main().RunFrames(15, 0.01);
    // After 15 frames of 0.01 s the three icons of row 0 have been fading for different times. The
    // strict order also shows that they are not finished, since completed fades would have equal
    // alphas.
    const float first = alpha(rows[0]->elements[0]), second = alpha(rows[0]->elements[1]);
    const float third = alpha(rows[0]->elements[2]), below = alpha(rows[2]->elements[0]);
    EXPECT_GT(third, 0);
    EXPECT_GT(second, third);
    EXPECT_GT(first, second);
    EXPECT_FLOAT_EQ(third, below);
    // One row further down costs the same delay as one place to the right, so these two start
    // together.
    EXPECT_FLOAT_EQ(alpha(rows[1]->elements[0]), second);
    // The third row does not count as showing while its entrance is still running.
    EXPECT_FALSE(rows[2]->IsShowing());

    // The first scroll: every row in view snaps, and the motion is over for later rows.
    list->scrollerScrollingChanged.Invoke(*list, true);
    // The scroll event is raised by hand and the checks follow without a frame, so the snap has to
    // happen within the event itself.
    EXPECT_FALSE(grid->IsMotion());
    for (auto* r : Rows())
        for (auto* e : Shown(r)) {
            // The entrance changes both the alpha and the content's position, so both must have
            // reached their end values.
            EXPECT_EQ(alpha(e), 1);
            EXPECT_EQ(e->RectContent()->anchoredPosition(), (platform::Vector2{0, 0}));
        }
}

// A static row reused for another row while its first sprite still loads ends on the second
// item, and hides the icons past the list's end.
TEST_F(ContainerItemTest, ARecycledStaticRowEndsOnItsLatestItems) {
    // This row gets its two icons by hand and is used without a grid or a prefab.
    auto* rowNode = Node("StaticRow", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 200});
    auto* staticRow = rowNode->AddComponent<ItemIconCollection>();
    for (int i = 0; i < 2; ++i) staticRow->elements.push_back(MakeIcon(rowNode));
    // Item 1002 is loaded beforehand, so the later set-up has its sprite at once while the earlier
    // one still waits for 1001.
    auto warm = LoadSpriteByAddress("icon_item_1002");
    Step(2);
    // Both set-ups read the same list. The second starts at item 1, so the first icon takes item 1
    // and the second would need item 2, which a list of two does not have.
    auto items = std::make_shared<const std::vector<State>>(
        std::vector<State>{State(0, Id(1001), 0, 1, true), State(1, Id(1002), 0, 1, true)});
    (void)staticRow->SetupAsync(ItemIconCollection::State::Static(items, 0, 0, false),
                                {});  // 1001 loads slowly
    (void)staticRow->SetupAsync(ItemIconCollection::State::Static(items, 1, 1, false), {});
    Step(3);
    EXPECT_EQ(staticRow->elements[0]->settings._imageIcon->sprite()->name, "icon_item_1002");
    EXPECT_EQ(staticRow->elements[0]->state().Index(), 1);
    EXPECT_FALSE(staticRow->elements[1]->gameObject().activeSelf());  // no third item
    // No entrance was asked for, so the row counts as showing after its set-up.
    EXPECT_TRUE(staticRow->IsShowing());
}

// Builds the grid's state from item entities instead of ready icon states: the index comes from
// the place in the list, the rank from the entity, and the amount is -1.
TEST_F(ContainerItemTest, EntitiesBecomeRankedIconsWithoutAmountsReportingTheClick) {
    // The callback records its arguments by reference into this local list, so the list has to
    // live until the click has been handled.
    std::vector<std::tuple<int32_t, Id, int32_t>> clicks;
    IBaseIcon::ClickCallback onClick = [&](int32_t i, Id id, int32_t rank) {
        clicks.emplace_back(i, id, rank);
    };
    // The entities have ranks 2 and 0, so the first icon is expected to show three stars.
    ItemList entities{std::make_shared<ItemEntity>(EntityId(1), Id(1001), EntityId::Empty, 2),
                      std::make_shared<ItemEntity>(EntityId(2), Id(1002), EntityId::Empty, 0)};
    ContainerItemState state(entities, false, onClick);
    ASSERT_EQ(state.items.size(), 2u);
    EXPECT_EQ(state.items[1].Index(), 1);
    EXPECT_EQ(state.items[0].Rank(), 2);
    EXPECT_EQ(state.items[0].Amount(), -1);
    EXPECT_TRUE(state.items[0].IsShowRanking());
    (void)grid->SetupAsync(state, {});
    Step(3);
    auto* icon = Rows()[0]->elements[0];
    // An amount of -1 hides the label and leaves room for the stars: 48 x (2 + 1) = 144.
    EXPECT_FALSE(icon->itemSettings.textAmount->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon->itemSettings.starFill->rect().width, 144);
    Click(icon);
    ASSERT_EQ(clicks.size(), 1u);
    // The click reports the icon's index, the item's id and the entity's rank, in that order.
    EXPECT_EQ(clicks[0], std::make_tuple(0, Id(1001), 2));
}

// Perks 1-9 (Common) with icons and frames; a tile template of 100 x 100.
class PerkTest : public ItemIconFixture {
protected:
    // Starts from a copy of the installed table set, so the items of the base fixture stay
    // available, and installs the copy with the perks added.
    void SetUp() override {
        ItemIconFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::PassiveRecord> rows;
        for (int32_t id = 1; id <= 9; ++id) {
            Config::PassiveRecord r;
            r.id = id;
            rows.push_back(r);
        }
        auto perks = std::make_shared<Config::PassiveConfig>();
        ASSERT_FALSE(perks->SetRecords(rows).IsErr());
        set->Passive.PerkConfig = perks;
        Config::Loader::Install(set);
        // Icons exist for perks 1 to 9 and for curse 5 alone. Tests use ids outside these, such as
        // perk 99 and curse 6, to see what happens without a row or an icon.
        auto& catalogue = platform::AssetCatalogue::Main();
        for (int32_t id = 1; id <= 9; ++id)
            catalogue.Register({"icon_perk_" + std::to_string(id), "sprite",
                                "sprites/icon_item_placeholder.png", nlohmann::json::object()});
        catalogue.Register(
            {"ctn_perk_C", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
        catalogue.Register(
            {"icon_curse_5", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
    }
    // Serves both tile types, since PerkIconElement and CurseIconElement name the members used
    // here alike. The root is anchored at the bottom left, unlike the centred item icon, so a grid
    // has to re-anchor it.
    template <class T>
    T* MakeTile(platform::GameObject* parent = nullptr) {
        auto* root = Node("Tile", parent, {0, 0}, {0, 0}, {0, 0}, {}, {100, 100});
        auto* content = Node("Content", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* tile = root->AddComponent<T>();
        tile->settings._content = &R(content);
        tile->settings._canvasGroup = root->AddComponent<platform::CanvasGroup>();
        tile->settings._imageRarity =
            Node("Frame", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Image>();
        tile->settings._imageIcon =
            Node("Icon", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Image>();
        tile->textAmount =
            Node("Amount", content, {1, 0}, {1, 0}, {1, 0}, {}, {60, 30})->AddComponent<platform::Text>();
        tile->settings._btnOnClick = root->AddComponent<Quendar::Core::Utils::AdvanceButton>();
        root->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0});  // the click target
        return tile;
    }
};

// The two states follow opposite rules. A perk compares the index but not the amount or the
// callback; a curse compares the amount and the callback but not the index.
TEST_F(PerkTest, TheTwoTileStatesCompareDifferently) {
    IBaseIcon::ClickCallback a = [](int32_t, Id, int32_t) {}, b = [](int32_t, Id, int32_t) {};
    const PerkIconElementState perk(0, 3, 1, a);
    EXPECT_EQ(perk.Rank(), -1);
    EXPECT_EQ(perk, PerkIconElementState(0, 3, 5, b));  // amount and callback left out
    EXPECT_NE(perk, PerkIconElementState(1, 3, 1, a));  // the index counts
    // Derived adds nothing to its base, so the runtime type is all that can make the two states
    // unequal. The cast makes the comparison go through the base type.
    struct Derived : PerkIconElementState {
        using PerkIconElementState::PerkIconElementState;
    };
    EXPECT_NE(perk,
              static_cast<const PerkIconElementState&>(Derived(0, 3, 1, a)));  // so does the runtime type
    const CurseIconElementState curse(0, 5, 1, a);
    EXPECT_EQ(curse.Rank(), -1);
    EXPECT_EQ(curse, CurseIconElementState(4, 5, 1, a));  // the index left out
    EXPECT_NE(curse, CurseIconElementState(0, 5, 2, a));
    EXPECT_NE(curse, CurseIconElementState(0, 5, 1, b));
    // States that compare equal must hash equal, so the index has to stay out of the hash too.
    EXPECT_EQ(curse.Hash(), CurseIconElementState(4, 5, 1, a).Hash());
}

// One perk tile takes all three cases in turn, then a curse tile is checked for its different
// timing and its hidden frame.
TEST_F(PerkTest, TilesShowAmountIconFrameOrNothingWithoutARow) {
    auto* perk = MakeTile<PerkIconElement>();
    struct Case {
        int32_t id, amount;
        const char* label;  // null: hidden
        bool pictures;
    };
    // The amount label is hidden at 0 and shown from 1. Perk 99 has no row and comes last, when
    // the tile already has pictures, so null sprites prove that the old ones were cleared. Its
    // label is still set and its set-up still succeeds.
    for (const Case& c : {Case{3, 0, nullptr, true}, Case{3, 1, "x1", true}, Case{99, 2, "x2", false}}) {
        SCOPED_TRACE(c.id * 10 + c.amount);
        auto setup = perk->SetupAsync(PerkIconElementState(0, c.id, c.amount), {});
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        EXPECT_EQ(perk->textAmount->gameObject().activeSelf(), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(perk->textAmount->text(), c.label);
        }
        EXPECT_EQ(perk->settings._imageIcon->sprite() != nullptr, c.pictures);
        EXPECT_EQ(perk->settings._imageRarity->sprite() != nullptr, c.pictures);
        if (c.pictures) {
            EXPECT_EQ(perk->settings._imageRarity->sprite()->name, "ctn_perk_C");
        }
    }

    // A curse tile: set up at once, its frame hidden, its icon later; a missing icon is logged.
    auto* curse = MakeTile<CurseIconElement>();
    // A curse tile finishes its set-up before its icon is loaded: the sprite is null right after
    // the call and present two frames later.
    auto setup = curse->SetupAsync(CurseIconElementState(0, 5, 1), {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_FALSE(curse->settings._imageRarity->gameObject().activeSelf());
    EXPECT_EQ(curse->settings._imageIcon->sprite(), nullptr);
    Step(2);
    ASSERT_NE(curse->settings._imageIcon->sprite(), nullptr);
    EXPECT_EQ(curse->settings._imageIcon->sprite()->name, "icon_curse_5");
    // Curse 6 has no registered icon. The failed load is logged and the tile keeps the icon of
    // curse 5 instead of going blank.
    platform::ConsoleCapture console;
    (void)curse->SetupAsync(CurseIconElementState(0, 6, 1), {});
    Step(2);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Load curse icon failed: icon_curse_6"));
    EXPECT_EQ(curse->settings._imageIcon->sprite()->name, "icon_curse_5");
}

// A recycled tile set up twice: the first tile's sprites are not loaded yet and take a frame, the
// second's are; the tile ends on the second either way.
TEST_F(PerkTest, ARecycledTileEndsOnItsLatestSetUpWhenAnEarlierSpriteLoadsLast) {
    // The base fixture registers curse 5 alone, and this test needs a second curse to switch to.
    platform::AssetCatalogue::Main().Register(
        {"icon_curse_7", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
    // These three loads warm the art of the later set-ups. The icons of perk 1 and curse 5 stay
    // cold, so they arrive after the tile has moved on.
    auto warmIcon = LoadSpriteByAddress("icon_perk_2");
    auto warmFrame = LoadSpriteByAddress("ctn_perk_C");
    auto warmCurse = LoadSpriteByAddress("icon_curse_7");
    Step(2);
    auto* perk = MakeTile<PerkIconElement>();
    auto first = perk->SetupAsync(PerkIconElementState(0, 1, 1), {});
    auto second = perk->SetupAsync(PerkIconElementState(0, 2, 1), {});
    Step(3);
    // A set-up that was overtaken still completes successfully; its result is dropped without an
    // error.
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_NE(perk->settings._imageIcon->sprite(), nullptr);
    EXPECT_EQ(perk->settings._imageIcon->sprite()->name, "icon_perk_2");
    // A perk without row clears the tile, and no earlier load fills it again.
    (void)perk->SetupAsync(PerkIconElementState(0, 3, 1), {});
    (void)perk->SetupAsync(PerkIconElementState(0, 99, 1), {});
    // The icon of perk 3 has time to arrive in these frames; the tile must stay empty all the
    // same.
    Step(3);
    EXPECT_EQ(perk->settings._imageIcon->sprite(), nullptr);
    EXPECT_EQ(perk->settings._imageRarity->sprite(), nullptr);

    // The same race for the curse tile: curse 5 is cold and curse 7 is warm.
    auto* curse = MakeTile<CurseIconElement>();
    (void)curse->SetupAsync(CurseIconElementState(0, 5, 1), {});
    (void)curse->SetupAsync(CurseIconElementState(0, 7, 1), {});
    Step(3);
    ASSERT_NE(curse->settings._imageIcon->sprite(), nullptr);
    EXPECT_EQ(curse->settings._imageIcon->sprite()->name, "icon_curse_7");
}

// Nine perks give three rows of 4 + 4 + 1 in a list 800 high, which has room for four rows of 200,
// so all of them are in view.
TEST_F(PerkTest, APerkGridBuildsCentredRowsWithTheStaggeredEntrance) {
    auto* view = Node("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 800});
    view->AddComponent<platform::Image>();
    view->AddComponent<platform::RectMask>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->settings().horizontal = false;
    scroll->SetContent(&R(Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {}, {})));
    auto* list = view->AddComponent<platform::VirtualList>();
    list->SetScrollRect(scroll);
    auto* rowNode = Node("Row", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 200});
    auto* row = rowNode->AddComponent<PerkIconCollection>();
    row->container = &R(rowNode);
    row->elementPrefab = MakeTile<PerkIconElement>();  // anchored bottom-left: the rows centre it
    row->elementPrefab->gameObject().SetActive(false);
    rowNode->SetActive(false);
    auto* grid = Node("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})
                     ->AddComponent<ContainerPerk>();
    grid->grid.scroller = list;
    grid->grid.rowTemplate = row;
    grid->grid.isSetupDynamicElement = true;
    (void)grid->InitializeAsync({});

    ContainerPerkState state;
    // Perk 1 alone gets a count of 1, so the first tile is the one with an "x1" label.
    for (int32_t id = 1; id <= 9; ++id) state.perks.emplace_back(Id(id), id == 1 ? 1 : 0);
    state.isShowMotion = true;
    (void)grid->SetupAsync(state, {});
    Step();
    auto views = list->ActiveCellViews();
    ASSERT_EQ(views.size(), 3u);
    std::vector<PerkIconCollection*> rows;
    for (auto* v : views) rows.push_back(static_cast<PerkIconCollection*>(v));
    for (auto* r : rows) EXPECT_EQ(r->elements.size(), 4u);  // made up to cellPerRow
    int shownInLast = 0;
    // The last row also has four tiles, but three of them have no perk and are off.
    for (auto* e : rows[2]->elements) shownInLast += e->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownInLast, 1);
    EXPECT_EQ(rows[2]->elements[0]->state().ConfigId(), Id(9));
    // The prefab was anchored at the bottom left, so the centred anchor shows that the row placed
    // the tile itself. The position is that of the item grid, since the tile is again 100 wide:
    // -236 + 50 = -186.
    EXPECT_EQ(R(&rows[0]->elements[0]->gameObject()).anchorMin(), (platform::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(R(&rows[0]->elements[0]->gameObject()).anchoredPosition().x, -186);
    EXPECT_EQ(rows[0]->elements[0]->textAmount->text(), "x1");

    // With twelve perks (three without row: empty tiles) row cell 2's fourth tile starts fading
    // 0.05 x 2 + 0.05 x 3 = 0.25 s after its set-up.
    for (int32_t id = 10; id <= 12; ++id) state.perks.emplace_back(Id(id), 0);
    (void)grid->SetupAsync(state, {});
    // The list has its new rows as soon as the set-up returns. Row 2, place 3 is entry 2 x 4 + 3 =
    // 11, which is the twelfth perk.
    auto* late = static_cast<PerkIconCollection*>(list->ActiveCellViews()[2])->elements[3];
    EXPECT_EQ(late->state().ConfigId(), Id(12));
    // 24 frames of 0.01 s reach 0.24 s, just before the delay of 0.25 s ends; two more reach 0.26
    // s, just after it.
    platform::FrameLoop::Main().RunFrames(24, 0.01);
    EXPECT_EQ(late->AlphaContent()->alpha(), 0);
    platform::FrameLoop::Main().RunFrames(2, 0.01);
    EXPECT_GT(late->AlphaContent()->alpha(), 0);
    // Perk 12 has no row, so its tile fades in without an icon.
    EXPECT_EQ(late->settings._imageIcon->sprite(), nullptr);
}

// An item card and a perk card of both styles over the test's own texts and art.
class DescriptionCardTest : public PerkTest {
protected:
    // Adds what a card needs beyond its icons: texts in a temporary folder, a curse table, a popup
    // controller that records, backgrounds, keyword icons and name outlines.
    void SetUp() override {
        PerkTest::SetUp();
        // The keys have the form the card builds from type, id and rank. Item 1001 has a second
        // description for rank 3, so a test can tell the two keys apart.
        Write(
            "Localization/en/ItemDescriptionLocalize.json",
            R"({"Item1001_name": "Stick", "Item1001_des": "Hits.", "Item1001-3_des": "Hits hard.", "Item1002_name": "Stone", "Item1002_des": "Rolls."})");
        Write(
            "Localization/en/PerkCurseDesLocalize.json",
            R"({"Perk3_name": "Luck", "Perk3_des": "Lucky.", "Curse5_name": "Gloom", "Curse5_des": "Gloomy."})");
        // From here on the asset store reads from the temporary folder, so the cards get the texts
        // written above.
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
        // Copied from the current set once more, which keeps both the items and the perks while
        // the curses are added.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto curses = std::make_shared<Config::PassiveConfig>();
        Config::PassiveRecord curse;
        curse.id = 5;
        ASSERT_FALSE(curses->SetRecords({curse}).IsErr());
        set->Passive.CurseConfig = curses;
        Config::Loader::Install(set);
        // The recorder stands in the popup port, so a click leaves an entry that tests can read;
        // the fixture keeps its own pointer for that.
        popups_ = std::make_shared<GameSystem::RecordingPopupController>();
        GameSystem::Port<GameSystem::IPopupController>::Install(popups_);
        auto& catalogue = platform::AssetCatalogue::Main();
        for (const char* a : {"ctn_item-descr_C", "ctn_item-descr_C_horizontal", "ctn_item-descr_Curse",
                              "icon_keyword_wood", "icon_keyword_sharp", "icon_keyword_heavy"})
            catalogue.Register({a, "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
        // The second style is the fixed outline of a curse's name. Both are registered so that the
        // name's material can be checked after loading.
        for (const char* style : {"NotoSans-Bold - Style_01", "NotoSans-Bold - Style_07"})
            catalogue.Register({style, "font_material",
                                std::string("Resources/Fonts & Materials/") + style + ".mat",
                                nlohmann::json::object()});
    }
    // An output stream does not create folders, so the parents are made first. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    // Builds a card of 900 x 400 with the references the tests use. The three icons share one
    // holder, and the card decides which of them is on. rectContent and alphaContent stay null.
    ItemDescriptionElement* MakeCard(ItemDescriptionUIStyle style) {
        auto* root = Node("Card", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 400});
        auto* card = root->AddComponent<ItemDescriptionElement>();
        auto& s = card->settings;
        s.uiStyle = style;
        s.rarityBackground = root->AddComponent<platform::Image>();
        s.nameText =
            Node("Name", root, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 60})->AddComponent<platform::Text>();
        auto* scrollNode = Node("Description", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        s.scrollRectDescription = scrollNode->AddComponent<platform::ScrollRect>();
        s.descriptionText =
            Node("Text", scrollNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Text>();
        s.rectDivide = &R(Node("Divide", root, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 4}));
        auto* iconHolder = Node("IconHolder", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {200, 200});
        s.rectIcon = &R(iconHolder);
        s.itemIconElement = MakeIcon(iconHolder);
        s.perkIconElement = MakeTile<PerkIconElement>(iconHolder);
        s.curseIconElement = MakeTile<CurseIconElement>(iconHolder);
        s.consumableIcon =
            Node("Consumable", root, {1, 1}, {1, 1}, {1, 1}, {}, {40, 40})->AddComponent<platform::Image>();
        s.rectMaterial = &R(Node("Materials", root, {0, 0}, {0, 0}, {0, 0}, {}, {60, 60}));
        s.rectTag = &R(Node("Tags", root, {1, 0}, {1, 0}, {1, 0}, {}, {60, 60}));
        // The template is switched off and is not part of the pool; the card makes its own copies
        // from it.
        auto* keyword = Node("Keyword", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {48, 48});
        s.keywordIconTemplate = keyword->AddComponent<platform::Image>();
        keyword->SetActive(false);
        (void)card->InitializeAsync({});
        return card;
    }
    // The stack is fixed at 2, which an item card is expected to show as its icon's amount.
    static SelectionToken ItemToken(int32_t id, int32_t rank, ItemEntityMaterial material,
                                    std::vector<std::string> tags) {
        return SelectionToken(SelectionToken::Type::Item, Id(id), rank, 2, material, std::move(tags), true);
    }
    // Lists the places of the keywords that are on, in pool order, which is the order they were
    // placed in: the material first, then the tags. It reads x for the vertical style and y for
    // the horizontal one.
    static std::vector<float> Placed(const ItemDescriptionElement* card, bool vertical) {
        std::vector<float> out;
        for (auto* k : card->keywordsElements())
            if (k->gameObject().activeSelf())
                out.push_back(vertical ? k->rectTransform().anchoredPosition().x
                                       : k->rectTransform().anchoredPosition().y);
        return out;
    }
    // The popup port is global like the tables, so it is reset before the base fixture is taken
    // down.
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        PerkTest::TearDown();
    }
    // What the information popups were opened for, in order: type, id and rank of the token.
    struct Shown {
        SelectionToken::Type type;
        Id id;
        int32_t rank;
        // Lets a whole list of records be compared in one expectation.
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    // Turns the recorder's entries into short records. An entry with another kind of state is left
    // out, so the caller's comparison then fails on the length. The list runs over the whole test
    // and over all its cards.
    std::vector<Shown> ShownPopups() const {
        std::vector<Shown> out;
        for (const auto& shown : popups_->shown) {
            EXPECT_EQ(shown.index, GameSystem::PopupIndex::ItemInformation);
            auto state = std::dynamic_pointer_cast<GameSystem::ItemInformationPopupState>(shown.state);
            if (!state) continue;
            EXPECT_EQ(state->InfoTag, GameSystem::InfoTag::ItemInformation);
            const auto& token = state->ItemState.SelectionToken;
            out.push_back({token.type, token.configId, token.rank});
        }
        return out;
    }
    platform::testing::TempFolder folder_;
    std::shared_ptr<GameSystem::RecordingPopupController> popups_;
};

// Sets one vertical card up three times: with material and tags, without either, and once more for
// the click. This shows both the layout and that nothing of an earlier set-up remains.
TEST_F(DescriptionCardTest, AnItemCardNamesDescribesAndLaysItsKeywordsOut) {
    auto* card = MakeCard(ItemDescriptionUIStyle::Vertical);
    EXPECT_EQ(card->CurrentIcon(), nullptr);  // nothing set up yet
    auto setup =
        card->SetupAsync(0, ItemToken(1001, 3, ItemEntityMaterial::Wood, {"Sharp", "", "Heavy"}), {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());  // at once
    Step(3);
    const auto& s = card->settings;
    EXPECT_EQ(s.nameText->text(), "<#FFFCDC>Stick");  // the colour tag left open
    // Rank 3 leads to the key "Item1001-3_des", the description written for that rank.
    EXPECT_EQ(s.descriptionText->text(), "Hits hard.");
    EXPECT_TRUE(s.rectDivide->gameObject().activeSelf());
    auto* scrollRect = &R(&s.scrollRectDescription->gameObject());
    EXPECT_EQ(scrollRect->offsetMin(), (platform::Vector2{320, 10}));
    EXPECT_EQ(scrollRect->offsetMax(), (platform::Vector2{-80, -80}));
    ASSERT_NE(s.nameText->fontSharedMaterial(), nullptr);
    EXPECT_EQ(s.rarityBackground->sprite()->name, "ctn_item-descr_C");
    EXPECT_TRUE(s.itemIconElement->gameObject().activeSelf());
    EXPECT_FALSE(s.perkIconElement->gameObject().activeSelf());
    EXPECT_EQ(s.itemIconElement->state().Amount(), 2);  // the stack
    EXPECT_EQ(card->CurrentIcon()->name, "icon_item_1001");
    EXPECT_FALSE(s.consumableIcon->gameObject().activeSelf());
    // Vertical: the material from x 85, the tags from x -85, the empty tag skipped.
    EXPECT_EQ(card->keywordsElements().size(), 4u);  // tags + 1
    // The second shown tag is at -85 - 52 = -137. The empty string between the two tags takes no
    // place, although the pool counted it.
    EXPECT_EQ(Placed(card, true), (std::vector<float>{85, -85, -137}));
    // One material gives 57 + 52 + 10 = 119, and two shown tags give 57 + 104 + 10 = 171.
    EXPECT_FLOAT_EQ(s.rectMaterial->rect().width, 119);
    EXPECT_FLOAT_EQ(s.rectTag->rect().width, 171);

    // A base item without material or tags: the empty material strip 67 wide, no tag strip; the
    // pool does not shrink.
    (void)card->SetupAsync(0, ItemToken(1001, 0, ItemEntityMaterial::None, {}), {});
    Step(3);
    EXPECT_EQ(s.descriptionText->text(), "Hits.");
    // With no icon the width is 57 + 0 + 10 = 67. The strip stays on because the material list
    // still holds its one entry, None.
    EXPECT_FLOAT_EQ(s.rectMaterial->rect().width, 67);
    EXPECT_TRUE(s.rectMaterial->gameObject().activeSelf());
    EXPECT_FALSE(s.rectTag->gameObject().activeSelf());
    EXPECT_EQ(card->keywordsElements().size(), 4u);
    EXPECT_TRUE(Placed(card, true).empty());

    // The icon's click reaches the information popup with the id and the clicked rank.
    (void)card->SetupAsync(0, ItemToken(1001, 2, ItemEntityMaterial::None, {}), {});
    Step(3);
    Click(s.itemIconElement);
    // The rank of 2 comes from the icon's latest state, not from the earlier set-ups with ranks 3
    // and 0.
    EXPECT_EQ(ShownPopups(), (std::vector<Shown>{{SelectionToken::Type::Item, Id(1001), 2}}));
}

TEST_F(DescriptionCardTest, HorizontalKeywordsPerkAndCurseCardsAndTheLatestSetUpWins) {
    auto* card = MakeCard(ItemDescriptionUIStyle::Horizontal);
    const auto& s = card->settings;
    (void)card->SetupAsync(0, ItemToken(1001, 0, ItemEntityMaterial::Wood, {"Sharp", "Heavy"}), {});
    Step(3);
    // One column in the order material, first tag, second tag: -40, -92 and -144, in steps of 52.
    EXPECT_EQ(Placed(card, false), (std::vector<float>{-40, -92, -144}));
    // The height is 40 + 3 x 52 = 196.
    EXPECT_FLOAT_EQ(s.rectMaterial->rect().height, 196);
    EXPECT_EQ(s.rarityBackground->sprite()->name, "ctn_item-descr_C_horizontal");

    // The consumable mark shows for a consumed item, and a perk card leaves it alone.
    s.consumableIcon->gameObject().SetActive(true);
    (void)card->SetupAsync(
        1,
        SelectionToken(SelectionToken::Type::Perk, Id(3), 0, 1, ItemEntityMaterial::None, std::nullopt, true),
        {});
    Step(3);
    EXPECT_EQ(s.nameText->text(), "<#FFFCDC>Luck");
    EXPECT_EQ(s.descriptionText->text(), "Lucky.");
    // Going from an item to a perk hides the divider and moves the column's right offset from -80
    // to -20.
    EXPECT_FALSE(s.rectDivide->gameObject().activeSelf());
    EXPECT_EQ(R(&s.scrollRectDescription->gameObject()).offsetMax(), (platform::Vector2{-20, -80}));
    EXPECT_TRUE(s.perkIconElement->gameObject().activeSelf());
    EXPECT_TRUE(s.consumableIcon->gameObject().activeSelf());
    // No keyword is left, so the height falls back to its start value of 40, although the pool
    // still holds three images.
    EXPECT_FLOAT_EQ(s.rectMaterial->rect().height, 40);
    Click(s.perkIconElement);
    // A perk's token carries no rank.
    EXPECT_EQ(ShownPopups(), (std::vector<Shown>{{SelectionToken::Type::Perk, Id(3), -1}}));

    // The curse card: white name, the curse outline, the curse background; clicks reach ShowCurse.
    auto* vertical = MakeCard(ItemDescriptionUIStyle::Vertical);
    (void)vertical->SetupAsync(0,
                               SelectionToken(SelectionToken::Type::Curse, Id(5), 0, 1,
                                              ItemEntityMaterial::None, std::nullopt, true),
                               {});
    Step(3);
    EXPECT_EQ(vertical->settings.nameText->text(), "<#FFFFFF>Gloom");
    EXPECT_EQ(vertical->settings.descriptionText->text(), "Gloomy.");
    ASSERT_NE(vertical->settings.nameText->fontSharedMaterial(), nullptr);
    EXPECT_EQ(vertical->settings.nameText->fontSharedMaterial()->name, "NotoSans-Bold - Style_07");
    EXPECT_EQ(vertical->settings.rarityBackground->sprite()->name, "ctn_item-descr_Curse");
    Click(vertical->settings.curseIconElement);
    // The first entry is the click on the perk card above; the recorder is shared by both cards.
    ASSERT_EQ(ShownPopups().size(), 2u);
    EXPECT_EQ(ShownPopups().back().type, SelectionToken::Type::Curse);
    EXPECT_EQ(ShownPopups().back().id, Id(5));

    // Two set-ups in one frame: the card ends on the second token.
    (void)card->SetupAsync(0, ItemToken(1001, 0, ItemEntityMaterial::None, {}), {});
    (void)card->SetupAsync(0, ItemToken(1002, 0, ItemEntityMaterial::None, {}), {});
    // Both set-ups run in the background at once here. The texts and the icon must be those of
    // item 1002, whichever load ends first.
    Step(3);
    EXPECT_EQ(s.nameText->text(), "<#FFFCDC>Stone");
    EXPECT_EQ(s.descriptionText->text(), "Rolls.");
    EXPECT_EQ(s.itemIconElement->settings._imageIcon->sprite()->name, "icon_item_1002");
    EXPECT_TRUE(s.consumableIcon->gameObject().activeSelf());  // 1002 is used up in battle

    // Another token type: "Type not supported", logged plainly; the card keeps its look.
    platform::ConsoleCapture console;
    // Only the type is changed, to a value that matches none of the three cases handled by the
    // card.
    SelectionToken odd = SelectionToken::Empty;
    odd.type = static_cast<SelectionToken::Type>(7);
    (void)card->SetupAsync(0, odd, {});
    // The overload without arguments passes the stored token's id, so the click meets the unknown
    // type as well.
    card->OnClickItemIcon();
    Step(2);
    // Three lines are expected: one from the text part, one from the icon part and one from the
    // click.
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Log),
              (std::vector<std::string>(3, "Type not supported")));
    EXPECT_EQ(s.nameText->text(), "<#FFFCDC>Stone");
}

// The shipped cards, read from their layouts, fill in and pass the icon's click on.
TEST_F(DescriptionCardTest, TheShippedCardsWorkFromTheirLayouts) {
    // The readers have to be registered before a layout is instantiated, as they are what lets it
    // create these widgets.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    RegisterItemWidgetLayoutReaders();
    // Puts a card from a layout on the fixture's canvas and initialises it, as MakeCard does for
    // the cards built by hand.
    auto make = [this](const char* address) {
        auto* card = platform::LayoutLoader::Instantiate(address, canvasObject)
                         ->GetComponent<ItemDescriptionElement>();
        (void)card->InitializeAsync({});
        return card;
    };
    auto* vertical = make("layouts/item_description_vertical");
    (void)vertical->SetupAsync(0, ItemToken(1001, 3, ItemEntityMaterial::Wood, {"Sharp"}), {});
    Step(3);
    const auto& v = vertical->settings;
    EXPECT_EQ(v.nameText->text(), "<#FFFCDC>Stick");
    EXPECT_EQ(v.descriptionText->text(), "Hits hard.");
    EXPECT_TRUE(v.rectDivide->gameObject().activeSelf());
    EXPECT_TRUE(v.itemIconElement->gameObject().activeSelf());
    EXPECT_FALSE(v.perkIconElement->gameObject().activeSelf());
    // The references come from the layout here, so a sprite on the item icon shows that the layout
    // connected it.
    EXPECT_EQ(vertical->CurrentIcon()->name, "icon_item_1001");
    EXPECT_EQ(Placed(vertical, true), (std::vector<float>{85, -85}));  // one material, one tag
    Click(v.itemIconElement);
    // The click passes through the layout's own button and carries rank 3 from the token.
    EXPECT_EQ(ShownPopups(), (std::vector<Shown>{{SelectionToken::Type::Item, Id(1001), 3}}));

    auto* horizontal = make("layouts/item_description_horizontal");
    (void)horizontal->SetupAsync(
        1,
        SelectionToken(SelectionToken::Type::Perk, Id(3), 0, 1, ItemEntityMaterial::None, std::nullopt, true),
        {});
    Step(3);
    // A perk on the horizontal layout checks the other icon and the hidden divider, so the two
    // layouts together cover two types.
    EXPECT_EQ(horizontal->settings.descriptionText->text(), "Lucky.");
    EXPECT_FALSE(horizontal->settings.rectDivide->gameObject().activeSelf());
    EXPECT_TRUE(horizontal->settings.perkIconElement->gameObject().activeSelf());
}

// The shipped cards at the sizes the screens give them: the description column beside the icon
// is wide enough to read, and the icon, the name, the column and the badges stay inside the
// background's frame (a sixteenth of the card on each side in the placeholder art).
TEST_F(DescriptionCardTest, TheShippedCardsKeepAReadableColumnBesideTheIconInsideTheFrame) {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    RegisterItemWidgetLayoutReaders();
    // One layout at one size with one token. Each case brings its own minimum width, since the
    // column depends on the type.
    struct Case {
        const char* address;
        platform::Vector2 size;
        SelectionToken token;
        float column;  // the narrowest the description may be
    };
    const SelectionToken perk(SelectionToken::Type::Perk, Id(3), 0, 1, ItemEntityMaterial::None, std::nullopt,
                              true);
    const SelectionToken curse(SelectionToken::Type::Curse, Id(5), 0, 1, ItemEntityMaterial::None,
                               std::nullopt, true);
    const SelectionToken item = ItemToken(1001, 3, ItemEntityMaterial::Wood, {"Sharp", "Heavy"});
    // The minimum for an item is 60 lower than for a perk on the same layout, 220 against 280 and
    // 200 against 260. That is the gap between the right offsets -80 and -20 that the card sets.
    const Case cases[] = {
        {"layouts/item_description_vertical", {500, 340}, item, 220},
        {"layouts/item_description_vertical", {500, 340}, perk, 280},
        {"layouts/item_description_vertical", {500, 240}, curse, 280},
        {"layouts/item_description_horizontal", {500, 200}, item, 200},
        {"layouts/item_description_horizontal", {500, 200}, perk, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.address << " " << static_cast<int>(c.token.type));
        auto* node = platform::LayoutLoader::Instantiate(c.address, canvasObject);
        // The size is set before the set-up, so the strips and the column are laid out at the size
        // being checked.
        R(node).SetSizeDelta(c.size);
        auto* card = node->GetComponent<ItemDescriptionElement>();
        (void)card->InitializeAsync({});
        (void)card->SetupAsync(0, c.token, {});
        Step(3);
        const auto& s = card->settings;
        const platform::Rect whole = R(node).WorldRect();
        // For a card of 500 x 340 the frame is 31.25 on the left and right and 21.25 at the top
        // and bottom.
        const float side = whole.width / 16, edge = whole.height / 16;
        const platform::Rect inside = platform::Rect::MinMax(whole.xMin() + side, whole.yMin() + edge,
                                                             whole.xMax() - side, whole.yMax() - edge);
        // Half a unit of tolerance on each side keeps rounding in the layout from failing the
        // check.
        auto within = [&](const platform::Rect& r) {
            return r.xMin() >= inside.xMin() - 0.5f && r.xMax() <= inside.xMax() + 0.5f &&
                   r.yMin() >= inside.yMin() - 0.5f && r.yMax() <= inside.yMax() + 0.5f;
        };
        // World rects are compared because the parts hang under different parents, where local
        // positions cannot be set against each other.
        const platform::Rect column = R(&s.scrollRectDescription->gameObject()).WorldRect();
        const platform::Rect icon = s.rectIcon->WorldRect();
        EXPECT_GE(column.width, c.column);
        EXPECT_GE(column.height, 60);  // three lines at least
        // The column must begin to the right of the icon, with no shared edge.
        EXPECT_GT(column.xMin(), icon.xMax());
        EXPECT_TRUE(within(column)) << column.xMin() << ".." << column.xMax();
        EXPECT_TRUE(within(icon));
        EXPECT_TRUE(within(R(&s.nameText->gameObject()).WorldRect()));
        EXPECT_TRUE(within(R(&s.consumableIcon->gameObject()).WorldRect()));
        for (auto* keyword : card->keywordsElements()) {
            // Pool images that are off keep an old or template position, which says nothing about
            // this card.
            if (!keyword->gameObject().activeSelf()) continue;
            const platform::Rect k = keyword->rectTransform().WorldRect();
            EXPECT_TRUE(within(k));
            EXPECT_FALSE(k.Overlaps(column));
        }
        // Removes the card before the next case, so the canvas holds one card at a time.
        platform::GameObject::Destroy(node);
    }
}

}  // namespace
}  // namespace Game::Widgets
