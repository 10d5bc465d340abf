#include "platform/ui/ui_effect.h"

#include <gtest/gtest.h>

#include "platform/draw/texture_variant.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class UIEffectTest : public testing::UiFixture {};

// Colour intensity darkens towards black, tone intensity turns the colour to its luminance, and
// a disabled effect changes nothing.
TEST_F(UIEffectTest, ToneAndColourIntensitiesShadeTheDrawnColour) {
    GameObject* o = Node("Icon", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    o->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    auto* fx = o->AddComponent<UIEffect>();
    struct Case {
        float tone, colour;
        bool enabled;
        size_t quads;
        Color last;
    };
    const float red = 0.299f;
    for (const Case& c :
         {Case{0, 0, true, 1, {1, 0, 0, 1}}, Case{0, 0.5f, true, 1, {0.5f, 0, 0, 1}},
          Case{1, 0, true, 1, {red, red, red, 1}}, Case{1, 0.5f, true, 1, {red / 2, red / 2, red / 2, 1}},
          Case{0.5f, 0, true, 2, {red, red, red, 0.5f}}, Case{1, 0.5f, false, 1, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.tone << " " << c.colour << " " << c.enabled);
        fx->SetToneIntensity(c.tone);
        fx->SetColorIntensity(c.colour);
        fx->SetEffectEnabled(c.enabled);
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        ASSERT_EQ(list.quads.size(), c.quads);
        const Color got = list.quads.back().color;
        EXPECT_NEAR(got.r, c.last.r, 1e-5);
        EXPECT_NEAR(got.g, c.last.g, 1e-5);
        EXPECT_NEAR(got.b, c.last.b, 1e-5);
        EXPECT_NEAR(got.a, c.last.a, 1e-5);
    }
}

// A filter colour takes black's place: colour intensity blends towards it.
TEST_F(UIEffectTest, ColourIntensityBlendsTowardsTheFilterColour) {
    GameObject* o = Node("Portrait", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    o->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    auto* fx = o->AddComponent<UIEffect>();
    EXPECT_EQ(fx->filterColor(), Color::black());
    fx->SetFilterColor(Color::white());
    fx->SetColorIntensity(0.5f);
    DrawList list;
    UiSystem::Main().BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(list.quads[0].color.r, 1, 1e-5);
    EXPECT_NEAR(list.quads[0].color.g, 0.5f, 1e-5);
    EXPECT_NEAR(list.quads[0].color.b, 0.5f, 1e-5);
}

// Colour intensity blends a picture towards its filter pixel by pixel, alpha kept: white whitens
// a coloured texture under a white tint through its silhouette drawn over it, while black darkens
// through the tint alone (one quad, as it always has).
TEST_F(UIEffectTest, AFilterBlendsAPictureTowardsItsColourPixelByPixel) {
    auto renderer = Renderer::CreateOffscreen(4, 4);
    // Left half a colour, right half clear: the clear half must stay the background.
    std::vector<Color32> pixels(16, Color32{0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) pixels[y * 4 + x] = {200, 40, 100, 255};
    renderer->PutTexture("fx/coloured", 4, 4, pixels);
    GameObject* o = Node("Portrait", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 4});
    auto* image = o->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = "fx/coloured";
    image->SetSprite(sprite);
    auto* fx = o->AddComponent<UIEffect>();
    struct Case {
        Color filter;
        float share;
        size_t quads;
        Color32 drawn;
    };
    for (const Case& c :
         {Case{Color::white(), 0, 1, {200, 40, 100, 255}},
          Case{Color::white(), 0.5f, 2, {228, 148, 178, 255}},
          Case{Color::white(), 1, 2, {255, 255, 255, 255}}, Case{{0, 1, 0, 1}, 0.5f, 2, {100, 148, 50, 255}},
          Case{Color::black(), 0.5f, 1, {100, 20, 50, 255}}}) {
        SCOPED_TRACE(::testing::Message() << c.filter.r << "," << c.filter.g << " at " << c.share);
        fx->SetFilterColor(c.filter);
        fx->SetColorIntensity(c.share);
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        ASSERT_EQ(list.quads.size(), c.quads);
        EXPECT_EQ(list.quads[0].source.key, "fx/coloured");
        if (c.quads == 2) {
            EXPECT_EQ(list.quads[1].source.key, SilhouetteOf("fx/coloured"));
            EXPECT_EQ(list.quads[0].color, Color::white());  // the picture keeps its own tint
        }
        // Drawn onto the 4 x 4 target pixel for pixel.
        for (auto& q : list.quads) q.corners = {Vector2{0, 0}, Vector2{0, 4}, Vector2{4, 4}, Vector2{4, 0}};
        renderer->Clear({0, 0, 0.5f, 1});
        renderer->Draw(list);
        const Color32 p = renderer->ReadPixel(0, 1), clear = renderer->ReadPixel(3, 2);
        EXPECT_NEAR(p.r, c.drawn.r, 1);
        EXPECT_NEAR(p.g, c.drawn.g, 1);
        EXPECT_NEAR(p.b, c.drawn.b, 1);
        EXPECT_EQ(clear.r, 0);
        EXPECT_EQ(clear.g, 0);
        EXPECT_NEAR(clear.b, 128, 1);
    }
}

TEST(UIEffectRender, ATextureDrawsFromItsCachedGreyCopy) {
    auto renderer = Renderer::CreateOffscreen(4, 4);
    renderer->PutTexture("fx/red", 1, 1, {{255, 0, 0, 255}});
    DrawQuad q;
    q.corners = {Vector2{0, 0}, Vector2{0, 4}, Vector2{4, 4}, Vector2{4, 0}};
    q.color = {1, 1, 1, 1};
    q.source.kind = QuadSource::Kind::Texture;
    q.source.key = "fx/red";
    q.source.luminance = true;
    DrawList list;
    list.quads.push_back(q);
    renderer->Draw(list);
    const Color32 p = renderer->ReadPixel(2, 2);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.r, 76, 1);
    const size_t cached = renderer->cachedTextureCount();
    renderer->Draw(list);
    EXPECT_EQ(renderer->cachedTextureCount(), cached);
}

// A tinted picture greys whole: the grey copy of its texture under its tint's luminance.
TEST(UIEffectRender, AGreyTextureTakesItsTintsLuminance) {
    DrawList list;
    DrawContext grey;
    grey.out = &list;
    grey.luminance = true;
    DrawQuad q;
    q.color = {1, 0.5f, 0.25f, 1};
    q.source.kind = QuadSource::Kind::Texture;
    q.source.key = "fx/orange";
    grey.Emit(q);
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& drawn = list.quads[0];
    EXPECT_TRUE(drawn.source.luminance);
    const float luminance = 0.299f * 1 + 0.587f * 0.5f + 0.114f * 0.25f;
    EXPECT_NEAR(drawn.color.r, luminance, 1e-5);
    EXPECT_NEAR(drawn.color.g, luminance, 1e-5);
    EXPECT_NEAR(drawn.color.b, luminance, 1e-5);
}

}  // namespace
}  // namespace platform
