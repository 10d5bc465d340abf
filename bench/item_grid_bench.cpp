/*
 * Builds a scrolling item grid in code and times one scroll move plus one frame step per
 * iteration. Item rows and icon entries are installed first, then a canvas with the list view,
 * then an icon and a row that are wired up by hand and given to the grid as templates. The grid
 * receives its 1,000 item states and one frame runs before timing begins. The config loader, the
 * asset catalogue and the frame loop are reached through static calls, so the setup order matters,
 * and the loader and the loop are reset at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "widgets/container_item.h"

namespace {

using namespace platform;
using Game::Widgets::ItemIconElement;
using Game::Widgets::ItemIconElementState;

// Where the two anchors differ on an axis, the callers pass 0 as the size there, so the node takes
// its extent from the parent: "Row" spans the width with a size of {0, 200}.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                 Vector2 size) {
    GameObject* o = CreateUiObject(name, parent);
    auto* rt = AsRect(o);
    rt->SetAnchors(aMin, aMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    return o;
}

// 1,000 items (ten rows of the item table, each with its icon) in a grid of 4 per row, 200 per
// row, in a 1,000-high list scrolled a little further every frame, back to the top at the end.
void BM_ItemGridScrolledEachFrame(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    Screen::SetSize({1080, 2160});
    auto set = std::make_shared<Game::Config::TableSet>();
    auto items = std::make_shared<Game::Config::ItemConfig>();
    // Ids 1001 to 1010. The states further down use 1001 + i % 10, so each item finds its row here
    // and its icon in the catalogue.
    std::vector<Game::Config::ItemRecord> rows(10);
    for (int i = 0; i < 10; ++i) rows[static_cast<size_t>(i)].id = Game::Id(1001 + i);
    (void)items->SetRecords(rows);
    set->ItemConfig = items;
    Game::Config::Loader::Install(set);
    auto& catalogue = AssetCatalogue::Main();
    for (int i = 0; i < 10; ++i)
        catalogue.Register({"icon_item_" + std::to_string(1001 + i), "sprite",
                            "sprites/icon_item_placeholder.png", nlohmann::json::object()});
    catalogue.Register(
        {"ctn_item_C", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});

    GameObject* canvas = CreateUiObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* view = Node("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->settings().horizontal = false;
    scroll->SetContent(AsRect(Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {})));
    auto* list = view->AddComponent<VirtualList>();
    list->SetScrollRect(scroll);

    // The icon is wired up completely before it becomes the row's elementPrefab.
    GameObject* iconNode = Node("Icon", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    auto* icon = iconNode->AddComponent<ItemIconElement>();
    GameObject* content = Node("Content", iconNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    icon->settings._content = AsRect(content);
    icon->settings._canvasGroup = iconNode->AddComponent<CanvasGroup>();
    icon->settings._imageRarity =
        Node("Frame", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {})->AddComponent<Image>();
    icon->settings._imageIcon =
        Node("Picture", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80})->AddComponent<Image>();
    icon->itemSettings.textAmount =
        Node("Amount", content, {1, 0}, {1, 0}, {1, 0}, {60, 30})->AddComponent<Text>();
    GameObject* stars = Node("Stars", content, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {240, 48});
    icon->itemSettings.starSlot = stars;
    icon->itemSettings.starFill = AsRect(Node("Fill", stars, {0, 0}, {0, 1}, {0, 0.5f}, {48, 0}));
    // The icon and the row serve as templates only, so both are switched off and don't stand on
    // the canvas as items of their own.
    iconNode->SetActive(false);
    GameObject* rowNode = Node("Row", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    auto* row = rowNode->AddComponent<Game::Widgets::ItemIconCollection>();
    row->container = AsRect(rowNode);
    row->elementPrefab = icon;
    rowNode->SetActive(false);

    auto* grid = CreateUiObject("Grid", canvas)->AddComponent<Game::Widgets::ContainerItem>();
    grid->grid.scroller = list;
    grid->grid.rowTemplate = row;
    grid->grid.isSetupDynamicElement = true;
    // Neither this task nor the setup below is awaited; the frame stepped after them comes before
    // the list's scroll size is read.
    grid->InitializeAsync({}).Forget();
    std::vector<ItemIconElementState> states;
    // The three remainders vary the states: i = 14 gives id 1005, then 2 and 4.
    for (int i = 0; i < 1000; ++i) states.emplace_back(i, Game::Id(1001 + i % 10), i % 3, i % 5, true);
    grid->SetupAsync(Game::Widgets::ContainerItemState(states, false, {}), {}).Forget();
    auto& loop = FrameLoop::Main();
    loop.Step(1.0 / 60.0);

    const float end = list->ScrollSize();
    float position = 0;
    for (auto _ : state) {
        // With rows 200 high, 37 per frame brings a new row in about every fifth or sixth frame,
        // so the timing mixes frames that only move rows with frames that need another one.
        position += 37;
        if (position > end) position = 0;
        list->SetScrollPosition(position);
        loop.Step(1.0 / 60.0);
    }
    Game::Config::Loader::ResetForTesting();
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_ItemGridScrolledEachFrame)->Unit(benchmark::kMillisecond);

}  // namespace
