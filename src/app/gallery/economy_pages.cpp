// The resource grid, the popping reward row and the equipment cards, from their shipped layouts
// and the shipped tables, drawn from the art map.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/widgets/equipment_collection.h"
#include "meta_ui/widgets/equipment_element.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "widgets/container_economy.h"
#include "widgets/economy_collection.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/item_world_icon_collection.h"

namespace Game::App::Gallery {
namespace {

using platform::GameObject;
using RetentionLayer::CurrencyType;
using RetentionLayer::EquipmentRarity;
namespace Cards = MetaUI::Widgets;

// Probes only the equipment table: when one is present the current set stays, whoever installed
// it, and otherwise a whole new set built from the main asset store replaces whatever is current.
// Repeated calls are therefore cheap once a set with equipment is in place.
void EnsureEquipmentTables() {
    if (Config::Loader::Equipments::EquipmentConfig()) return;
    Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

// A page's canvas at twice the page's size, on the gallery's dark background.
GameObject* EconomyPageRoot(const std::string& name, int width, int height) {
    using nlohmann::json;
    // Readers and tables come first because the callers instantiate layouts and set up cards under
    // the returned root straight away.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    Cards::RegisterMetaUiWidgetsLayoutReaders();
    EnsureEquipmentTables();
    // With match at 0 the canvas scales by width alone. A page of 540 x 340 gets a reference of
    // 1080 x 680, so one page pixel covers two canvas units and positions in the builders below
    // are in those doubled units. The background's corner anchors and zero size make it fill the
    // canvas.
    const json page = {
        {"name", name},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"},
           {"props", {{"referenceResolution", {width * 2, height * 2}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    return platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/" + name);
}

// The builders start their setup tasks and drop the results, so these fixed steps are what lets
// pending work finish before a page is read or drawn. The default four frames advance the clock by
// about 0.067 s.
void SettleEconomyPage(int frames = 4) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0);
}

// Nine resources at four per row: two currencies with exact amounts and seven pieces of
// equipment of every tier (two tier S, ranks +0 to +3); the third is ticked.
GameObject* BuildEconomyGrid() {
    GameObject* root = EconomyPageRoot("EconomyGridPage", 540, 340);
    auto* grid = platform::LayoutLoader::Instantiate("layouts/container_economy", root)
                     ->GetComponent<Widgets::ContainerEconomy>();
    (void)grid->InitializeAsync({});
    // Nine entries at four per row make rows of 4, 4 and 1. The position in this list is what the
    // tick below selects by.
    const std::vector<Resource> resources{Resource::Currency(CurrencyType::Gold, 12345),
                                          Resource::Currency(CurrencyType::Diamond, 80),
                                          Resource::Equipment(101, EquipmentRarity::Common, 1),
                                          Resource::Equipment(201, EquipmentRarity::Uncommon, 1),
                                          Resource::Equipment(304, EquipmentRarity::Rare, 1),
                                          Resource::Equipment(401, EquipmentRarity::Epic2, 1),
                                          Resource::Equipment(502, EquipmentRarity::Legendary1, 1),
                                          Resource::Equipment(604, EquipmentRarity::Mythic3, 1),
                                          Resource::Equipment(103, EquipmentRarity::Epic, 1)};
    (void)grid->SetupAsync(Widgets::ContainerEconomyState(false, resources, {}, {}), {});
    // The row views are walked next, so the scroller gets its frames to create them first.
    SettleEconomyPage();
    // Only the rows the scroller currently has active are visited, so the tick relies on the first
    // row being in view. The cast is unchecked: the scroller's cells have to be EconomyCollection
    // rows.
    for (auto* view : grid->settings.scroller->ActiveCellViews()) {
        auto* row = static_cast<Widgets::EconomyCollection*>(view);
        // A row that is not full has unused elements, so both the active flag and the state are
        // tested before the index is read. Index 2, counted from zero, is Equipment 101.
        for (auto* element : row->elements)
            if (element->gameObject().activeSelf() && element->state() && element->state()->index == 2)
                element->ActiveTick(true);
    }
    // The tick is applied after the first settle, so it needs frames of its own before the page is
    // handed back.
    SettleEconomyPage();
    return root;
}

// Three rewards on a row of three 20 apart (one shortened to 12.3K), and two on a row of four.
GameObject* BuildWorldIcons() {
    GameObject* root = EconomyPageRoot("WorldIconsPage", 540, 300);
    // Makes one row at height y and starts its initialization, leaving SetupAsync to the caller so
    // that each row can have its own count, spacing and items. The calls at 140 and -140 put the
    // rows 280 canvas units apart, which is 140 page pixels.
    auto row = [&](float y) {
        GameObject* node = platform::LayoutLoader::Instantiate("layouts/item_world_icon_collection", root);
        platform::AsRect(node)->SetAnchoredPosition({0, y});
        auto* collection = node->GetComponent<Widgets::ItemWorldIconCollection>();
        (void)collection->InitializeAsync({});
        return collection;
    };
    using State = Widgets::ItemWorldIconElementState;
    (void)row(140)->SetupAsync(
        Widgets::ItemWorldIconCollectionState(0, false, 3, 20,
                                              {State(Resource::Currency(CurrencyType::Gold, 12345)),
                                               State(Resource::Currency(CurrencyType::Diamond, 9999)),
                                               State(Resource::Currency(CurrencyType::Gold, 250))},
                                              1),
        {});
    (void)row(-140)->SetupAsync(
        Widgets::ItemWorldIconCollectionState(0, false, 4, 0,
                                              {State(Resource::Currency(CurrencyType::Diamond, 30)),
                                               State(Resource::Currency(CurrencyType::Gold, 1000000))},
                                              1),
        {});
    // Both rows were only started above; one settle serves them together.
    SettleEconomyPage();
    return root;
}

// Six cards (Mythic +3, Legendary, ticked and darkened, darkened, a type symbol, an offered
// Epic +1 with the power tag), then the last row of ten cards at four per row.
GameObject* BuildEquipmentCards() {
    GameObject* root = EconomyPageRoot("EquipmentCardsPage", 540, 500);
    using Cards::EquipmentElementState;
    using Cards::EquipmentFlag;
    using Cards::EquipmentModel;
    // The first argument of each state repeats its place in the list. Flags combine with a bitwise
    // or, as in the third card, which is both ticked and darkened. The sixth state is made from a
    // Resource, where the others carry an EquipmentModel.
    const std::vector<EquipmentElementState> states{
        EquipmentElementState(0, EquipmentModel(1, 101, EquipmentRarity::Mythic3), EquipmentFlag::None, {},
                              {}),
        EquipmentElementState(1, EquipmentModel(2, 204, EquipmentRarity::Legendary), EquipmentFlag::Selected,
                              {}, {}),
        EquipmentElementState(2, EquipmentModel(3, 302, EquipmentRarity::Rare),
                              EquipmentFlag::Tick | EquipmentFlag::ActiveDarken, {}, {}),
        EquipmentElementState(3, EquipmentModel(4, 401, EquipmentRarity::Uncommon),
                              EquipmentFlag::ActiveDarken | EquipmentFlag::Lock, {}, {}),
        EquipmentElementState(4, EquipmentModel(5, 504, EquipmentRarity::Epic2),
                              EquipmentFlag::IconTypeSymbol, {}, {}),
        EquipmentElementState(5, Resource::Equipment(603, EquipmentRarity::Epic1, 1),
                              EquipmentFlag::HighPower | EquipmentFlag::Ascend, {}, {})};
    // Lays the cards out three to a line. For i = 4 the column is 4 % 3 = 1, so x = -240 + 240 =
    // 0, and y is 130 because i is past the first three.
    for (size_t i = 0; i < states.size(); ++i) {
        GameObject* node = platform::LayoutLoader::Instantiate("layouts/equipment_element", root);
        const float x = -240.0f + 240.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 360.0f : 130.0f;
        platform::AsRect(node)->SetAnchoredPosition({x, y});
        auto* card = node->GetComponent<Cards::EquipmentElement>();
        (void)card->InitializeAsync({});
        (void)card->SetupAsync(states[i], {});
    }
    // The collection needs a parent of known size. With both anchors at the centre the size delta
    // is the size itself, and 1080 is the full width of this page's canvas. The offset of -220
    // puts it under the two lines of cards.
    GameObject* holder = platform::CreateUiObject("Row", root);
    auto* rect = platform::AsRect(holder);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({1080, 200});
    rect->SetAnchoredPosition({0, -220});
    auto* row = platform::LayoutLoader::Instantiate("layouts/equipment_collection", holder)
                    ->GetComponent<Cards::EquipmentCollection>();
    (void)row->InitializeAsync({});
    // The state takes the full list of ten through a shared pointer, along with the row to show:
    // row 2 at four per row starts at item 2 * 4 = 8, so only items 8 and 9 appear.
    auto items = std::make_shared<std::vector<EquipmentElementState>>();
    // Equipment ids cycle through six hundreds while the rarity simply follows i, which stays
    // below 15. Item 8 gets 101 + 100 * (8 % 6) = 301 and item 9 gets 401.
    for (int i = 0; i < 10; ++i)
        items->push_back(EquipmentElementState(
            i, EquipmentModel(10 + i, 101 + 100 * (i % 6), static_cast<EquipmentRarity>(i % 15)), {}, {}));
    (void)row->SetupAsync(Cards::EquipmentCollectionState(2, 4, 8, false, items), {});
    SettleEconomyPage();
    return root;
}

}  // namespace

// The size here has to agree with the one the builder passes to EconomyPageRoot; a different width
// would change the scale of two canvas units per pixel. The builder is stored, not run, until the
// page is rendered.
GalleryPage EconomyGridPage() {
    return {"economy_grid", 540, 340, BuildEconomyGrid};
}

// The 540 x 300 here is repeated in BuildWorldIcons, so a change of size belongs in both places.
GalleryPage WorldIconsPage() {
    return {"world_icons", 540, 300, BuildWorldIcons};
}

// BuildEquipmentCards places its cards by fixed offsets on a 1080 x 1000 canvas, so a smaller page
// would cut into them.
GalleryPage EquipmentCardsPage() {
    return {"equipment_cards", 540, 500, BuildEquipmentCards};
}

}  // namespace Game::App::Gallery
