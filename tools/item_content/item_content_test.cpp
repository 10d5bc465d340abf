#include "item_content.h"

#include <gtest/gtest.h>

#include "config/tables/battle/item_physic_config.h"

namespace ItemContent {
namespace {

Game::Config::ItemPhysicRecord Row(Game::ColliderType type) {
    Game::Config::ItemPhysicRecord row;
    row.colliderType = type;
    row.density = 1.2f;
    row.size = {2, 0.9f};
    row.radius = 0.57f;
    row.scale = 0.8f;
    return row;
}

TEST(ItemContentTest, AViewHoldsTheRowsShapeOnItsItemChildInTheTablesOwnNumbers) {
    struct Case {
        Game::ColliderType type;
        const char* collider;
        nlohmann::json props;
    };
    const Case cases[] = {
        {Game::ColliderType::Circle, "CircleCollider2D", {{"radius", 0.57}, {"density", 1.2}}},
        {Game::ColliderType::Polygon, "BoxCollider2D", {{"size", {2, 0.9}}, {"density", 1.2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider);
        const auto view = ItemViewTemplate(Row(c.type), "grabbabble_item_7");
        EXPECT_EQ(view["name"], "grabbabble_item_7");
        EXPECT_EQ(view["transform"]["scale"].dump(), "[0.8,0.8,1]");
        ASSERT_EQ(view["components"].size(), 3u);
        EXPECT_EQ(view["components"][0]["type"], "Rigidbody2D");
        EXPECT_EQ(view["components"][0]["props"]["bodyType"], "Dynamic");
        EXPECT_EQ(view["components"][2]["type"], "GrabbableItem");
        const auto& child = view["children"][0];
        EXPECT_EQ(child["tag"], "Item");
        ASSERT_EQ(child["components"].size(), 1u);
        EXPECT_EQ(child["components"][0]["type"], c.collider);
        EXPECT_EQ(nlohmann::json::parse(child["components"][0]["props"].dump()), c.props);
    }
}

TEST(ItemContentTest, MergingReplacesOnlyTheWritersEntriesAndKeepsTheCatalogueValid) {
    Content content;
    content.entries = {{"grabbabble_item_1", "template", "templates/items/grabbabble_item_1.json"},
                       {"icon_item_1", "sprite", "sprites/icon_item_placeholder.png"}};
    const std::string written =
        "    \"grabbabble_item_1\": { \"type\": \"template\", \"file\": "
        "\"templates/items/grabbabble_item_1.json\" },\n"
        "    \"icon_item_1\": { \"type\": \"sprite\", \"file\": \"sprites/icon_item_placeholder.png\" }";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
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
        EXPECT_EQ(MergeCatalogue(merged, content), merged);
    }
    EXPECT_THROW(MergeCatalogue("[1, 2]", content), std::runtime_error);
}

}  // namespace
}  // namespace ItemContent
