#include "platform/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

DrawQuad Fill(Rect r, Color c) {
    DrawQuad q;
    q.corners = {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                 Vector2{r.xMax(), r.yMin()}};
    q.color = c;
    return q;
}

TEST(RendererTest, TheFastPathsDrawWhatTheListSays) {
    auto renderer = Renderer::CreateOffscreen(100, 80);
    // A clear with nothing drawn still shows.
    renderer->Clear({1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(50, 40), (Color32{255, 0, 0, 255}));

    DrawList list;
    list.quads.push_back(Fill({10, 10, 20, 20}, {1, 1, 0, 1}));   // hidden by the next one
    list.quads.push_back(Fill({-5, -5, 110, 90}, {0, 1, 0, 1}));  // covers the target
    DrawQuad clipped = Fill({0, 0, 60, 60}, {0, 0, 1, 1});
    clipped.clipped = true;
    clipped.clip = Rect(20, 20, 20, 20);
    list.quads.push_back(clipped);
    list.quads.push_back(Fill({0, 0, 100, 10}, {1, 1, 1, 0}));     // fully transparent
    list.quads.push_back(Fill({70, 0, 30, 30}, {1, 1, 1, 0.5f}));  // blended
    DrawQuad same = Fill({50, 50, 10, 10}, {0, 0, 1, 1});          // a run of one colour
    DrawQuad same2 = Fill({65, 50, 10, 10}, {0, 0, 1, 1});
    list.quads.push_back(same);
    list.quads.push_back(same2);
    renderer->Clear({1, 0, 0, 1});
    renderer->Draw(list);

    EXPECT_EQ(renderer->ReadPixel(15, 15), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(25, 25), (Color32{0, 0, 255, 255}));  // inside the clip
    EXPECT_EQ(renderer->ReadPixel(45, 25), (Color32{0, 255, 0, 255}));  // outside it
    EXPECT_EQ(renderer->ReadPixel(5, 5), (Color32{0, 255, 0, 255}));
    Color32 mixed = renderer->ReadPixel(80, 10);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.g, 255, 1);
    EXPECT_EQ(renderer->ReadPixel(55, 55), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(renderer->ReadPixel(70, 55), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(renderer->ReadPixel(62, 55), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(99, 79), (Color32{0, 255, 0, 255}));  // no red left anywhere
}

TEST(RendererTest, AnUncataloguedTextureAddressStaysInsideTheAssetsFolder) {
    namespace fs = std::filesystem;
    FrameLoop::ResetForTesting();
    fs::path base = fs::temp_directory_path() / ("clawrun-textures-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root");
    auto renderer = Renderer::CreateOffscreen(20, 20);
    renderer->Clear({1, 1, 1, 1});
    ASSERT_TRUE(renderer->SavePng((base / "root/white.png").string()));
    ASSERT_TRUE(renderer->SavePng((base / "outside.png").string()));
    AssetCatalogue::Main().SetRoot((base / "root").string());
    for (auto [key, drawn] : {std::pair{"white.png", true}, std::pair{"../outside.png", false}}) {
        DrawQuad q = Fill({0, 0, 20, 20}, {1, 1, 1, 1});
        q.source.kind = QuadSource::Kind::Texture;
        q.source.key = key;
        DrawList list;
        list.quads.push_back(q);
        renderer->Clear({0, 0, 0, 1});
        renderer->Draw(list);
        EXPECT_EQ(renderer->ReadPixel(10, 10) == (Color32{255, 255, 255, 255}), drawn) << key;
    }
    fs::remove_all(base);
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A material's outline is a silhouette grown around the sprite's opaque pixels and drawn behind
// it; its gradient warms the bottom of the sprite. Both follow the texture's shape, not its quad.
TEST(RendererTest, MaterialLooksDrawAnOutlineBehindTheShapeAndAGradientOverIt) {
    auto renderer = Renderer::CreateOffscreen(100, 100);
    // A 20 x 20 texture: white in its middle 10 x 10, clear around.
    std::vector<Color32> pixels(400, Color32{0, 0, 0, 0});
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) pixels[static_cast<size_t>(y * 20 + x)] = {255, 255, 255, 255};
    renderer->PutTexture("shape", 20, 20, pixels);
    auto draw = [&](std::optional<QuadMaterial> material) {
        DrawQuad q = Fill({40, 40, 20, 20}, Color::white());
        q.source.kind = QuadSource::Kind::Texture;
        q.source.key = "shape";
        q.material = material;
        DrawList list;
        list.quads.push_back(q);
        renderer->Clear({0, 0, 0, 1});
        renderer->Draw(list);
    };
    const Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255}, red{255, 0, 0, 255};

    draw(std::nullopt);
    EXPECT_EQ(renderer->ReadPixel(43, 50), black);  // 2 px left of the shape
    EXPECT_EQ(renderer->ReadPixel(50, 50), white);

    draw(QuadMaterial{{1, 0, 0, 1}, 1, 0});
    EXPECT_EQ(renderer->ReadPixel(43, 50), red);    // inside the 4 px outline
    EXPECT_EQ(renderer->ReadPixel(40, 50), black);  // 5 px out: beyond it
    EXPECT_EQ(renderer->ReadPixel(50, 50), white);  // the sprite over it
    EXPECT_EQ(renderer->ReadPixel(50, 57), red);    // above the shape too

    draw(QuadMaterial{{1, 0, 0, 1}, 0, 0});  // alpha 0: off
    EXPECT_EQ(renderer->ReadPixel(43, 50), black);

    draw(QuadMaterial{{0, 0, 0, 0}, 0, 1});  // the full gradient
    const Color32 top = renderer->ReadPixel(50, 54), bottom = renderer->ReadPixel(50, 45);
    EXPECT_GT(top.b, bottom.b + 60);  // the bottom warms towards orange
    EXPECT_EQ(bottom.r, 255);
    EXPECT_EQ(renderer->ReadPixel(43, 50), black);
}

}  // namespace
}  // namespace platform
