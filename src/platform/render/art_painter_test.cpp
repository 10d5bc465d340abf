#include "platform/render/art_painter.h"

#include <gtest/gtest.h>

#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

Color32 At(const PixelImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

size_t Differing(const PixelImage& a, const PixelImage& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
    return n;
}

class ArtPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        AssetCatalogue::Main().SetRoot("/nonexistent");
        if (EmojiFontFile().empty()) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

// A shape, its frame and its glyph land where the row puts them, and the same row gives the same
// pixels every time.
TEST_F(ArtPainterTest, ARowDrawsItsShapeFrameAndGlyphTheSameEveryTime) {
    const nlohmann::json row = {{"size", {128, 128}},
                                {"shape", "rounded"},
                                {"fill", "#2F6DB5"},
                                {"frame", "#FFB020"},
                                {"glyph", "🛡"}};
    const PixelImage a = PaintArt(row), b = PaintArt(row);
    ASSERT_EQ(a.width, 128);
    ASSERT_EQ(a.height, 128);
    EXPECT_EQ(Differing(a, b), 0u);
    EXPECT_EQ(At(a, 0, 0).a, 0);                                // a rounded corner is empty
    EXPECT_EQ(At(a, 64, 3), (Color32{0xFF, 0xB0, 0x20, 255}));  // the frame at the top edge
    const Color32 fill = At(a, 14, 64);                         // inside the frame, beside the glyph
    EXPECT_LT(fill.r, fill.b);
    // The glyph covers the middle: unlike the fill there.
    EXPECT_GT(Differing(a, PaintArt({{"size", {128, 128}}, {"fill", "#2F6DB5"}, {"frame", "#FFB020"}})),
              3000u);
    // A box fills its whole square: opaque, it draws unblended.
    const PixelImage box = PaintArt({{"size", {64, 32}}, {"shape", "box"}, {"fill", "#B9412F"}});
    EXPECT_EQ(box.width, 64);
    EXPECT_EQ(box.height, 32);
    for (const auto& p : box.pixels) ASSERT_EQ(p.a, 255);
}

// A figure is its creature over a body in the row's tint; a label is drawn in the label font.
TEST_F(ArtPainterTest, FiguresAndLabelsDrawTheirParts) {
    const PixelImage figure =
        PaintArt({{"size", {160, 240}}, {"figure", true}, {"glyph", "👹"}, {"tint", "#4FB06B"}});
    const Color32 body = At(figure, 80, 190);
    EXPECT_GT(body.g, body.r + 40);
    EXPECT_EQ(At(figure, 2, 120).a, 0);    // beside the body
    EXPECT_GT(At(figure, 80, 50).a, 200);  // the creature's face
    const PixelImage plain = PaintArt({{"size", {256, 64}}, {"fill", "#3D4A66"}});
    const PixelImage labelled = PaintArt({{"size", {256, 64}}, {"fill", "#3D4A66"}, {"label", "GRAB"}});
    EXPECT_GT(Differing(plain, labelled), 500u);
}

// Each distinct row is drawn once: asking again, as every frame does, gives the kept pixels.
TEST_F(ArtPainterTest, EachRowIsDrawnOnce) {
    const nlohmann::json row = {{"size", {96, 96}}, {"shape", "circle"}, {"fill", "#7A4FB0"}, {"glyph", "✨"}};
    const size_t before = CachedArtCount();
    const PixelImage* first = &CachedArt(row);
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(&CachedArt(row), first);
    EXPECT_EQ(CachedArtCount(), before + 1);
    EXPECT_EQ(Differing(*first, PaintArt(row)), 0u);
}

// An art row of the catalogue is an image of its size to the renderer, known without drawing.
TEST_F(ArtPainterTest, AnArtRowIsAnImageOfItsSize) {
    const nlohmann::json map = {
        {"palette", {{"attack", "#B9412F"}}},
        {"styles", {{"item", {{"size", {128, 96}}, {"ppu", 200}}}}},
        {"sprites", {{"icon_test_sword", {{"style", "item"}, {"glyph", "🗡"}, {"fill", "attack"}}}}}};
    AssetCatalogue::Main().LoadArtMap(map, "test map");
    const auto entry = AssetCatalogue::Main().Find("icon_test_sword");
    ASSERT_TRUE(entry);
    const auto* art = AssetCatalogue::ArtOf(*entry);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ((*art)["fill"], "#B9412F");
    EXPECT_EQ(entry->metadata["ppu"], 200);
    const size_t before = CachedArtCount();
    EXPECT_EQ(ReadImageSize("icon_test_sword").width, 128);
    EXPECT_EQ(ReadImageSize("icon_test_sword").height, 96);
    EXPECT_EQ(CachedArtCount(), before);  // nothing drawn
    auto renderer = Renderer::CreateOffscreen(64, 64);
    DrawList list;
    DrawQuad q;
    q.corners = {Vector2{0, 0}, Vector2{0, 48}, Vector2{64, 48}, Vector2{64, 0}};
    q.source.kind = QuadSource::Kind::Texture;
    q.source.key = "icon_test_sword";
    list.quads.push_back(q);
    for (int frame = 0; frame < 3; ++frame) renderer->Draw(list);
    EXPECT_EQ(CachedArtCount(), before + 1);
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);
    const Color32 p = renderer->ReadPixel(4, 24);  // the fill, beside the glyph
    EXPECT_GT(p.r, p.b + 40);
}

}  // namespace
}  // namespace platform
