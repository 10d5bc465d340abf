/*
 * Runs UnreadableArt once over a small frame that mixes faulty and sound quads, and compares the
 * whole list it returns. The helpers build quads from a corner and a size; the textures' files
 * come from entries put into the shared catalogue beforehand.
 */
#include "platform/render/testing/art_faults.h"

#include <gtest/gtest.h>

#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"

namespace platform::testing {
namespace {

DrawQuad At(float x, float y, float w, float h) {
    DrawQuad q;
    q.corners = {Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}};
    return q;
}

DrawQuad Textured(std::string key, float x, float y, float w, float h) {
    DrawQuad q = At(x, y, w, h);
    q.source.kind = QuadSource::Kind::Texture;
    q.source.key = std::move(key);
    return q;
}

// The fixed 20 x 10 size puts the centre at (x + 10, y + 5): the label at (215, 20) centres on
// (225, 25), inside the icon that spans 200 to 250.
DrawQuad Label(std::string text, float x, float y) {
    DrawQuad q = At(x, y, 20, 10);
    q.source.kind = QuadSource::Kind::Text;
    q.source.text = std::move(text);
    return q;
}

// A placeholder picture and an id written on an item are named; the same id elsewhere (a card's
// text) and drawn art are not.
TEST(UnreadableArtTest, NamesPlaceholdersAndIdsOnItems) {
    FrameLoop::ResetForTesting();
    auto& catalogue = AssetCatalogue::Main();
    catalogue.SetRoot("/nonexistent");
    // Caught by its file name, though its key is no item's.
    catalogue.Register({"icon_intent_attack", "sprite", "sprites/icon_item_placeholder.png", {}});
    // Caught by its folder alone, as the name has no "_placeholder".
    catalogue.Register({"icon_item_1020", "sprite", "sprites/items/icon_item_1020.png", {}});
    catalogue.LoadArtMap({{"sprites", {{"icon_item_1019", {{"glyph", "🛡"}}}}}}, "test map");
    DrawList frame;
    frame.quads = {Textured("icon_intent_attack", 0, 0, 28, 28),
                   Textured("icon_item_1020", 100, 0, 50, 50),
                   Textured("icon_item_1019", 200, 0, 50, 50),
                   Label("1019", 215, 20),
                   Label("1019", 400, 400),
                   Label("250/250", 210, 10)};
    // The order is the sorted one: "text " comes before "texture" because a space sorts before
    // "u".
    const std::vector<std::string> expected = {
        "text \"1019\" is an item's id, written on the item",
        "texture icon_intent_attack is the placeholder sprites/icon_item_placeholder.png",
        "texture icon_item_1020 is the placeholder sprites/items/icon_item_1020.png",
    };
    EXPECT_EQ(UnreadableArt(frame, {"1019", "1020"}), expected);
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform::testing
