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
