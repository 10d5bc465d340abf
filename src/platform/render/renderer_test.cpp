#include "platform/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

namespace platform {
namespace {

DrawQuad Textured(Rect r, const std::string& key, Color c = Color::white()) {
    DrawQuad q = Fill(r, c);
    q.source.kind = QuadSource::Kind::Texture;
    q.source.key = key;
    return q;
}

DrawQuad Turned(Vector2 centre, float half, float angle, const std::string& key, Color c) {
    DrawQuad q = Textured({0, 0, 1, 1}, key, c);
    const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
    q.corners = {
        Vector2{centre.x - cs + sn, centre.y - sn - cs}, Vector2{centre.x - cs - sn, centre.y - sn + cs},
        Vector2{centre.x + cs - sn, centre.y + sn + cs}, Vector2{centre.x + cs + sn, centre.y + sn - cs}};
    return q;
}

std::vector<Color32> Pattern(int w, int h, int seed, bool opaque) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = {
                static_cast<uint8_t>(x * 37 + seed * 11), static_cast<uint8_t>(y * 23 + seed * 5),
                static_cast<uint8_t>((x ^ y) * 19 + seed),
                static_cast<uint8_t>(opaque ? 255 : ((x + y + seed) % 5 == 0 ? 0 : 60 + (x * y * 7) % 196))};
    return pixels;
}

// A frame whose leading quads are the last frames' is drawn from their kept pixels; every frame
// must come out as the same frame drawn whole: as the tail moves, the lead changes for a frame,
// the clear colour changes, a texture is replaced, a clear shows on its own, the whole list stays,
// an opaque fill covers everything first, and a lead that changes every frame is not kept.
TEST(RendererTest, FramesDrawnFromKeptPixelsEqualFramesDrawnWhole) {
    constexpr int kW = 120, kH = 160;
    auto reused = Renderer::CreateOffscreen(kW, kH), whole = Renderer::CreateOffscreen(kW, kH);
    whole->SetReuseUnchangedQuads(false);
    auto put = [&](const std::string& key, int w, int h, int seed, bool opaque) {
        for (auto* r : {reused.get(), whole.get()}) r->PutTexture(key, w, h, Pattern(w, h, seed, opaque));
    };
    put("kept/bg", 27, 54, 1, true);
    put("kept/icon", 20, 20, 2, false);
    auto shape = std::make_shared<CutoutShape>();
    shape->pieces.push_back(Textured({50, 20, 30, 30}, "kept/icon"));

    int framesReused = 0;
    for (int f = 0; f < 52; ++f) {
        DrawList list;
        if (f >= 36 && f < 41) list.quads.push_back(Fill({-1, -1, kW + 2, kH + 2}, {0.2f, 0.3f, 0.4f, 1}));
        // The lead: a background larger than the target, fills, turned and clipped sprites, text, a dim.
        list.quads.push_back(Textured({-30, 20, 180, 160}, "kept/bg",
                                      f >= 41 && f % 2 ? Color{0.9f, 1, 1, 1} : Color::white()));
        list.quads.push_back(Fill({0, 0, kW, 22}, {0.1f, 0.5f, 0.2f, 1}));
        list.quads.push_back(Fill({10, 30, 60, 40}, {1, 0.2f, 0.1f, f == 12 ? 0.7f : 0.5f}));
        for (int i = 0; i < 6; ++i)
            list.quads.push_back(Turned({20.0f + i * 17, 60.0f + i * 9}, 11, 0.3f + i * 0.7f, "kept/icon",
                                        {1, 1, 1, i % 2 ? 0.8f : 1}));
        DrawQuad clipped = Textured({30, 90, 60, 60}, "kept/icon");
        clipped.clipped = true;
        clipped.clip = Rect(40.5f, 100.25f, 30, 25);
        list.quads.push_back(clipped);
        DrawQuad label = Fill({8, 130, 70, 18}, {1, 1, 0.6f, 1});
        label.source.kind = QuadSource::Kind::Text;
        label.source.key = "DejaVuSans";
        label.source.text = "Kept 42";
        label.source.pixelSize = 14;
        list.quads.push_back(label);
        DrawQuad dim = Fill({40, 10, 50, 50}, {0, 0, 0, 0.6f});
        dim.cutout = shape;
        list.quads.push_back(dim);
        // The tail, moving from frame to frame (none for a few frames: the whole list stays).
        if (f < 33 || f > 35) {
            const float t = static_cast<float>(f);
            list.quads.push_back(Fill({5 + t * 2.3f, 40 + t * 1.7f, 9, 7}, {0.3f, 0.3f, 1, 0.6f}));
            list.quads.push_back(Turned({60 + t, 120 - t}, 9, t * 0.4f, "kept/icon", {1, 0.8f, 0.8f, 1}));
            DrawQuad number = label;
            number.corners = Fill({70 - t, 20 + t * 3, 40, 16}, {}).corners;
            number.source.text = std::to_string(f * 7);
            number.cornerColors = true;
            number.colors = {Color{1, 0, 0, 1}, Color{1, 1, 0, 1}, Color{1, 1, 0, 1}, Color{1, 0, 0, 1}};
            list.quads.push_back(number);
        }
        if (f == 26) put("kept/icon", 20, 20, 3, false);
        if (f == 30)
            for (auto* r : {reused.get(), whole.get()}) {
                r->Clear({0, 1, 0, 1});
                (void)r->ReadPixel(0, 0);  // the clear, applied on its own
            }
        const Color clear = f >= 20 && f < 25 ? Color{0.5f, 0, 0.5f, 1} : Color{0, 0, 0, 1};
        for (auto* r : {reused.get(), whole.get()}) {
            r->Clear(clear);
            r->Draw(list);
        }
        framesReused += reused->lastDrawStats().reusedQuads > 0;
        EXPECT_EQ(whole->lastDrawStats().reusedQuads, 0u);
        ASSERT_TRUE(reused->ReadPixels() == whole->ReadPixels()) << "frame " << f;
    }
    // Kept from the second frame of each stretch on: frames 2-11, 14-19, 22-25, 28-40 at least.
    EXPECT_GE(framesReused, 30);
    EXPECT_LT(framesReused, 46);  // not while the lead changes every frame
}

// Over the kept lead, a frame that differs from the last one in a few places is drawn there alone,
// and must still come out as the frame drawn whole: quads that move under and over ones that stay,
// a quad that comes and one that goes in the middle of the list, scaled sprites (drawn whole, so
// the areas grow over them) and unscaled ones, turned, clipped, text at its size and scaled, and
// a frame that changes nothing.
TEST(RendererTest, FramesDrawnInTheirChangedAreasEqualFramesDrawnWhole) {
    constexpr int kW = 240, kH = 320;
    auto changes = Renderer::CreateOffscreen(kW, kH), lead = Renderer::CreateOffscreen(kW, kH),
         whole = Renderer::CreateOffscreen(kW, kH);
    lead->SetDrawChangesOnly(false);
    whole->SetReuseUnchangedQuads(false);
    std::vector<Renderer*> all = {changes.get(), lead.get(), whole.get()};
    for (auto* r : all) {
        r->PutTexture("areas/bg", 30, 40, Pattern(30, 40, 4, true));
        r->PutTexture("areas/icon", 24, 24, Pattern(24, 24, 5, false));
    }
    int inAreas = 0;
    for (int f = 0; f < 40; ++f) {
        const float t = static_cast<float>(f);
        DrawList list;
        list.quads.push_back(Textured({-20, -10, 280, 340}, "areas/bg"));  // the lead: scaled past the edges
        list.quads.push_back(Fill({0, 0, kW, 30}, {0.1f, 0.4f, 0.2f, 1}));
        // A small square that moves under the rest (and stops while the number is away).
        const float at = f >= 20 && f <= 24 ? 20 : t;
        list.quads.push_back(Fill({20 + at * 3, 60, 14, 14}, {1, 0.3f, 0.2f, 0.7f}));
        list.quads.push_back(Textured({40.5f, 100.25f, 50, 37}, "areas/icon", {1, 1, 1, 0.9f}));  // scaled
        list.quads.push_back(Textured({150, 40, 24, 24}, "areas/icon"));                          // unscaled
        if (f % 7 < 4) list.quads.push_back(Fill({100, 200, 30, 20}, {0.2f, 0.2f, 1, 0.5f}));  // comes, goes
        list.quads.push_back(Turned({180, 220}, 15, 0.6f, "areas/icon", {1, 1, 1, 1}));
        DrawQuad clipped = Textured({120, 250, 60, 60}, "areas/icon");
        clipped.clipped = true;
        clipped.clip = Rect(130.5f, 255.25f, 35, 30);
        list.quads.push_back(clipped);
        DrawQuad label = Fill({10, 280, 80, 18}, {1, 1, 0.6f, 1});
        label.source.kind = QuadSource::Kind::Text;
        label.source.key = "DejaVuSans";
        label.source.text = "Areas 7";
        label.source.pixelSize = 14;
        list.quads.push_back(label);
        DrawQuad stretched = label;  // far from its rasterised size
        stretched.corners = Fill({150, 150, 80, 30}, {}).corners;
        list.quads.push_back(stretched);
        // Over everything, a number that rises and turns, and a sprite that crosses the scaled one.
        if (f < 20 || f > 24) {
            DrawQuad number = label;
            number.source.text = std::to_string(f * 3);
            number.corners = Fill({60, 120 + t * 2, 40, 16}, {}).corners;
            list.quads.push_back(number);
            list.quads.push_back(
                Turned({50 + t * 2, 110 + t}, 9, t * 0.3f, "areas/icon", {1, 0.8f, 0.8f, 1}));
        }
        const Color clear{0, 0, 0, 1};
        for (auto* r : all) {
            r->Clear(clear);
            r->Draw(list);
        }
        inAreas += changes->lastDrawStats().changedAreas > 0;
        EXPECT_EQ(lead->lastDrawStats().changedAreas, 0u);
        const auto expected = whole->ReadPixels();
        ASSERT_TRUE(changes->ReadPixels() == expected) << "frame " << f;
        ASSERT_TRUE(lead->ReadPixels() == expected) << "frame " << f;
        if (f == 23) {
            EXPECT_EQ(changes->lastDrawStats().quads, 0u);  // the last frame again: nothing drawn
            EXPECT_GT(changes->lastDrawStats().reusedQuads, 0u);
        }
    }
    EXPECT_GE(inAreas, 30);
}

}  // namespace
}  // namespace platform
