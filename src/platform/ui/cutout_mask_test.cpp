#include "platform/ui/cutout_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// A 32 x 32 white disc: opaque within 10 texels of the centre, fading out to clear at 14.
std::vector<Color32> DiscPixels() {
    std::vector<Color32> px(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
            px[y * 32 + x] = {255, 255, 255,
                              static_cast<uint8_t>(std::lround(std::clamp((14 - d) / 4, 0.0f, 1.0f) * 255))};
        }
    return px;
}

// A half-black dim over a white 200 x 200 target, its hole centred at (100, 100).
class CutoutRender : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* dim = Node("Dim", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
        cut = dim->AddComponent<CutoutMask>();
        cut->SetColor({0, 0, 0, 0.5f});
        hole = &R(Node("Hole", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {32, 32}));
        cut->SetHole(hole);
    }
    SpritePtr Disc(float border = 0) {
        auto s = std::make_shared<Sprite>();
        s->texture = "generated/disc";
        renderer->PutTexture(s->texture, 32, 32, DiscPixels());
        s->region = Rect(0, 0, 32, 32);
        s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
        return s;
    }
    // The red channel at each probe: 255 where the hole is clear, about 128 under the dim.
    std::vector<int> Red(std::initializer_list<Vector2> probes) {
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        renderer->Clear(Color::white());
        renderer->Draw(list);
        std::vector<int> out;
        for (Vector2 p : probes)
            out.push_back(renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)).r);
        return out;
    }
    CutoutMask* cut = nullptr;
    RectTransform* hole = nullptr;
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(200, 200);
};

TEST_F(CutoutRender, ARectHoleIsClearAndTheRestDimmed) {
    auto red = Red({{10, 10}, {100, 100}, {115, 115}, {120, 100}});
    EXPECT_NEAR(red[0], 128, 1);
    EXPECT_EQ(red[1], 255);
    EXPECT_EQ(red[2], 255);  // the rect's corner: no shape to round it
    EXPECT_NEAR(red[3], 128, 1);
}

TEST_F(CutoutRender, ASpriteHoleTakesTheSpritesShapeWithItsScaleAndPosition) {
    cut->SetHoleSprite(Disc());
    hole->SetLocalScale({2, 2, 1});  // 64 pixels across: opaque to radius 20, clear from 28
    auto red = Red({{10, 10}, {100, 100}, {100, 124}, {126, 126}, {140, 100}});
    EXPECT_NEAR(red[0], 128, 1);  // outside the hole's rect
    EXPECT_EQ(red[1], 255);       // the centre
    EXPECT_GT(red[2], 150);       // the soft edge: partly dimmed
    EXPECT_LT(red[2], 240);
    EXPECT_NEAR(red[3], 128, 1);  // inside the rect, outside the disc
    EXPECT_NEAR(red[4], 128, 1);  // beyond the scaled rect
    // The same hole moved: its centre follows.
    hole->SetAnchoredPosition({60, 60});
    red = Red({{60, 60}, {100, 100}});
    EXPECT_EQ(red[0], 255);
    EXPECT_NEAR(red[1], 128, 1);
}

TEST_F(CutoutRender, ASlicedHoleKeepsItsCornersAtTheMultipliersSize) {
    // A 100 x 100 hole from the disc sliced through its middle: the corners are quarter discs as
    // wide as the border over the multiplier, the centre stretches the opaque middle.
    cut->SetHoleSprite(Disc(16));
    cut->SetHoleType(ImageType::Sliced);
    hole->SetSizeDelta({100, 100});
    struct Case {
        float multiplier;
        bool cornerProbeClear;  // 12 pixels in from the hole's corner
    } cases[] = {{1, true}, {0.5f, false}};
    for (auto& c : cases) {
        cut->SetHolePixelsPerUnitMultiplier(c.multiplier);
        auto red = Red({{62, 62}, {100, 100}, {52, 52}, {100, 125}});
        EXPECT_EQ(red[0] == 255, c.cornerProbeClear) << c.multiplier << " " << red[0];
        EXPECT_EQ(red[1], 255) << c.multiplier;
        EXPECT_NEAR(red[2], 128, 1) << c.multiplier;  // the corner's outside
        EXPECT_EQ(red[3], 255) << c.multiplier;       // the stretched edge's middle
    }
}

}  // namespace
}  // namespace platform
