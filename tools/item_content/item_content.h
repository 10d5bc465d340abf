#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/types/rarity.h"
#include "platform/render/renderer.h"

namespace Game::Config {
struct ItemPhysicRecord;
struct TableSet;
}  // namespace Game::Config

namespace ItemContent {

// Addresses the writer owns in the catalogue; every entry under them is rewritten on each run.
inline constexpr std::string_view kViewPrefix = "grabbabble_item_";
inline constexpr std::string_view kIconPrefix = "icon_item_";
// The bodies under the icons of items that are not square; drawn by the art map, not written here.
inline constexpr std::string_view kBodyPrefix = "item_body_";
// Where the written files go, under assets/.
inline constexpr std::string_view kViewFolder = "templates/items";
inline constexpr std::string_view kIconFolder = "sprites/items";
// Item views draw on this sorting layer (the machine's layer order is the scene's).
inline constexpr std::string_view kItemSortingLayer = "Items";

// One catalogue line: the address, its type and its file.
struct CatalogueEntry {
    std::string address;
    std::string type;
    std::string file;
    bool operator==(const CatalogueEntry&) const = default;
};

struct Content {
    // File under assets/ -> its text.
    std::map<std::string, std::string> files;
    // File under assets/ -> its pixels (the placeholder icons).
    std::map<std::string, platform::PixelImage> images;
    // In address order.
    std::vector<CatalogueEntry> entries;
};

// The view template of one item-physics row: a GrabbableItem root with a dynamic body (started
// by the spawner once placed), the item's icon `icon` drawn square on the shared item material
// (filling the collider's bounds when they are square), and the row's scale; an "Item" child
// holding the row's circle or box at the row's density; for bounds that are not square, a "Body"
// child drawing the collider's shape under the icon.
nlohmann::ordered_json ItemViewTemplate(const Game::Config::ItemPhysicRecord& row, const std::string& address,
                                        const std::string& icon);

// The icon address the game shows for a row (its first variant's, else its main id's), as the
// address rules form it.
std::string IconAddressOf(int32_t mainId, const std::vector<std::string>& variants);

// The collider's bounds in the view's own units (before its scale): a circle's square, a box.
struct Extent {
    float width = 0, height = 0;
};
Extent ColliderExtent(const Game::Config::ItemPhysicRecord& row);

// A placeholder icon telling items apart: `label` (the main id, a variant or round suffix on a
// second line) in white on the rarity's colour, a disc for round items. 100 pixels a unit of
// `extent`, so the picture keeps the item's proportions.
platform::PixelImage PlaceholderIcon(const std::string& label, Game::Rarity rarity, Extent extent,
                                     bool round);

// Every view template and icon sprite the address rules can form for the shipped rows: one view
// per item-physics row under its main id and each variant, one generated icon per item or physics
// row (and variant), and the countdown item's three round icons.
Content Generate(const Game::Config::TableSet& tables);

// The catalogue with the generated entries replaced: the writer's old lines go, the new ones
// open the "addresses" object in address order, and every other line is kept as it was. Throws
// when the text is not a catalogue.
std::string MergeCatalogue(std::string_view catalogue, const Content& content);

// The entries under the writer's prefixes in a catalogue's text, in address order.
std::vector<CatalogueEntry> OwnedEntries(std::string_view catalogue);

}  // namespace ItemContent
