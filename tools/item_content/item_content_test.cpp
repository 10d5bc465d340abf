/*
 * Pins down what the item content generator returns for small inputs built in memory: a view
 * template from one physics row, an icon address, placeholder pictures and a merged catalogue
 * text. The helpers supply a row and compare pictures pixel by pixel. Numbers and catalogue text
 * are compared as exact strings, because the writer tool compares text the same way when it
 * decides whether a file on disk is out of date. The tests share no state and can run in any
 * order.
 */
#include "item_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/tables/battle/item_physic_config.h"

namespace ItemContent {
namespace {

// Both size and radius are filled whatever the type, so a template that read the wrong one for its
// collider would show a wrong number.
Game::Config::ItemPhysicRecord Row(Game::ColliderType type) {
    Game::Config::ItemPhysicRecord row;
    row.colliderType = type;
    row.density = 1.2f;
    row.size = {2, 0.9f};
    row.radius = 0.57f;
    row.scale = 0.8f;
    return row;
}

// The expected sizes follow from Row: a circle of radius 0.57 has square bounds of 1.14 by 1.14,
// which the icon fills. The 2 by 0.9 box is not square, so its icon is a 0.72 square that fits
// within the shorter side, and a second child covers the full 2 by 0.9.
TEST(ItemContentTest, AViewHoldsTheRowsShapeOnItsItemChildInTheTablesOwnNumbers) {
    struct Case {
        Game::ColliderType type;
        const char* collider;
        nlohmann::json props;
        const char* spriteSize;  // the icon: the collider's bounds when square, else square inside them
        const char* bodySize;    // the body under it, over the collider's bounds; none when square
    };
    const Case cases[] = {
        {Game::ColliderType::Circle,
         "CircleCollider2D",
         {{"radius", 0.57}, {"density", 1.2}},
         "[1.14,1.14]",
         ""},
        {Game::ColliderType::Polygon,
         "BoxCollider2D",
         {{"size", {2, 0.9}}, {"density", 1.2}},
         "[0.72,0.72]",
         "[2.0,0.9]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider);
        const auto view = ItemViewTemplate(Row(c.type), "grabbabble_item_7", "icon_item_7");
        EXPECT_EQ(view["name"], "grabbabble_item_7");
        // Comparing the dumped text catches float noise: 0.8f widened to double would print as
        // 0.800000011920929, not 0.8.
        EXPECT_EQ(view["transform"]["scale"].dump(), "[0.8,0.8,1]");
        // An assertion, not an expectation, because the lines below index the components by
        // position and a const json array must not be read past its end.
        ASSERT_EQ(view["components"].size(), 3u);
        EXPECT_EQ(view["components"][0]["type"], "Rigidbody2D");
        EXPECT_EQ(view["components"][0]["props"]["bodyType"], "Dynamic");
        EXPECT_EQ(view["components"][2]["type"], "GrabbableItem");
        const auto& sprite = view["components"][1];
        EXPECT_EQ(sprite["type"], "SpriteRenderer");
        EXPECT_EQ(sprite["props"]["sprite"], "icon_item_7");
        EXPECT_EQ(sprite["props"]["size"].dump(), c.spriteSize);
        EXPECT_EQ(sprite["props"]["sortingLayer"], "Items");
        const auto& child = view["children"][0];
        EXPECT_EQ(child["tag"], "Item");
        ASSERT_EQ(child["components"].size(), 1u);
        EXPECT_EQ(child["components"][0]["type"], c.collider);
        // Parsing the dump back gives the values a reader of the written file would get, and makes
        // the order of the keys irrelevant.
        EXPECT_EQ(nlohmann::json::parse(child["components"][0]["props"].dump()), c.props);
        if (std::string(c.bodySize).empty()) {
            EXPECT_EQ(view["children"].size(), 1u);
            continue;
        }
        ASSERT_EQ(view["children"].size(), 2u);
        const auto& body = view["children"][1];
        EXPECT_EQ(body["name"], "Body");
        EXPECT_EQ(body["components"][0]["props"]["sprite"], "item_body_7");
        EXPECT_EQ(body["components"][0]["props"]["size"].dump(), c.bodySize);
        EXPECT_EQ(body["components"][0]["props"]["sortingOrder"], -1);
    }
}

TEST(ItemContentTest, AViewShowsItsFirstVariantsIconElseItsMainIds) {
    EXPECT_EQ(IconAddressOf(1002, {}), "icon_item_1002");
    EXPECT_EQ(IconAddressOf(1002, {"1002a", "1002b"}), "icon_item_1002a");
}

// Pixels lie row after row, so (50, 5) in a picture 100 wide is index 550. Neither coordinate is
// checked; x must stay below the width, or the read lands in a later row.
platform::Color32 At(const platform::PixelImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

// Counts positions whose colours differ, walking the length of a; b must be at least as long,
// which is why the sizes are asserted before the loop below calls it.
size_t Differing(const platform::PixelImage& a, const platform::PixelImage& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] == b.pixels[i] ? 0 : 1;
    return n;
}

TEST(ItemContentTest, PlaceholderIconsTellItemsApartAndKeepTheItemsShape) {
    using Game::Rarity;
    // A size of 1 by 1 gives 100 by 100 pixels, and the later cases keep that ratio: 1 by 3 gives
    // 100 by 300, and 1.2 gives 120.
    const auto a = PlaceholderIcon("1001", Rarity::Common, {1, 1}, false);
    ASSERT_EQ(a.width, 100);
    ASSERT_EQ(a.height, 100);
    // Another id, another rarity, a round's suffix: each a picture of its own.
    for (const auto& other : {PlaceholderIcon("1007", Rarity::Common, {1, 1}, false),
                              PlaceholderIcon("1001", Rarity::Epic, {1, 1}, false),
                              PlaceholderIcon("1001_2", Rarity::Common, {1, 1}, false)}) {
        ASSERT_EQ(other.pixels.size(), a.pixels.size());
        // More than 50 of the 10000 pixels must change, so a stray pixel or two does not count as
        // a picture of its own.
        EXPECT_GT(Differing(a, other), 50u);
    }
    // The label is drawn in white over the rarity's fill; the same input gives the same picture.
    EXPECT_NE(std::count(a.pixels.begin(), a.pixels.end(), platform::Color32{255, 255, 255, 255}), 0);
    EXPECT_EQ(Differing(a, PlaceholderIcon("1001", Rarity::Common, {1, 1}, false)), 0u);
    // This point near the top edge shows the fill, not the label: it stays the same for another id
    // and changes with the rarity.
    EXPECT_EQ(At(a, 50, 5), At(PlaceholderIcon("1002", Rarity::Common, {1, 1}, false), 50, 5));
    EXPECT_NE(At(a, 50, 5), At(PlaceholderIcon("1001", Rarity::Legendary, {1, 1}, false), 50, 5));
    // A bar keeps its proportions; a round item is a disc, clear in its corners.
    const auto bar = PlaceholderIcon("1038", Rarity::Rare, {1, 3}, false);
    EXPECT_EQ(bar.width, 100);
    EXPECT_EQ(bar.height, 300);
    EXPECT_EQ(At(bar, 0, 0).a, 255);
    const auto disc = PlaceholderIcon("1011", Rarity::Rare, {1.2f, 1.2f}, true);
    EXPECT_EQ(disc.width, 120);
    EXPECT_EQ(At(disc, 0, 0).a, 0);
    // On a disc 120 wide, centred near (60, 60), this point is about 58 from the centre and so
    // just inside the radius of 60.
    EXPECT_EQ(At(disc, 60, 2).a, 255);
}

TEST(ItemContentTest, MergingReplacesOnlyTheWritersEntriesAndKeepsTheCatalogueValid) {
    Content content;
    content.entries = {{"grabbabble_item_1", "template", "templates/items/grabbabble_item_1.json"},
                       {"icon_item_1", "sprite", "sprites/items/icon_item_1.png"}};
    // Holds no trailing comma, so that each case below adds one only where another entry follows.
    const std::string written =
        "    \"grabbabble_item_1\": { \"type\": \"template\", \"file\": "
        "\"templates/items/grabbabble_item_1.json\" },\n"
        "    \"icon_item_1\": { \"type\": \"sprite\", \"file\": \"sprites/items/icon_item_1.png\" }";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // In the first case icon_item_9 is not among the new entries and still goes, so ownership
    // cannot depend on the current content alone. The uneven spacing of layouts/a must survive,
    // which parsing and dumping the whole catalogue would not preserve.
    const Case cases[] = {
        {"stale entries go, hand-written lines stay as they were",
         "{\n  \"addresses\": {\n    \"icon_item_9\": { \"type\": \"sprite\", \"file\": \"old.png\" },\n"
         "    \"layouts/a\":   {\"type\":\"layout\",\"file\":\"a.json\"}\n  },\n  \"labels\": {}\n}\n",
         "{\n  \"addresses\": {\n" + written +
             ",\n    \"layouts/a\":   {\"type\":\"layout\",\"file\":\"a.json\"}\n"
             "  },\n  \"labels\": {}\n}\n"},
        {"nothing else in the object: the last line takes no comma", "{\n  \"addresses\": {\n  }\n}\n",
         "{\n  \"addresses\": {\n" + written + "\n  }\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string merged = MergeCatalogue(c.before, content);
        EXPECT_EQ(merged, c.after);
        EXPECT_EQ(OwnedEntries(merged), content.entries);
        // A second merge must change nothing; otherwise a check run straight after a write would
        // report the catalogue as different.
        EXPECT_EQ(MergeCatalogue(merged, content), merged);
    }
    EXPECT_THROW(MergeCatalogue("[1, 2]", content), std::runtime_error);
}

}  // namespace
}  // namespace ItemContent
