#include <cmath>

#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// A 100 x 100 radial image at the screen's origin, drawn offscreen.
class RadialFillTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image = Node("Cooldown", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100})->AddComponent<Image>();
        image->SetType(ImageType::Filled);
        image->SetFillMethod(FillMethod::Radial360);
        image->SetColor(Color::white());
    }
    // Which of the probe points the wedge covers.
    std::string Covered(std::initializer_list<Vector2> probes) {
        DrawList list;
        UiSystem::Main().BuildDrawList(list);
        renderer->Clear(Color::black());
        renderer->Draw(list);
        std::string out;
        for (Vector2 p : probes)
            out += renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)).r > 128 ? '#' : '.';
        return out;
    }
    Image* image = nullptr;
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(200, 200);
};

TEST_F(RadialFillTest, TheWedgeGrowsFromItsOriginInItsDirection) {
    // Probes: the quadrants bottom-left, top-left, top-right, bottom-right, then just right of
    // the top's middle and just left of the bottom's middle.
    auto probes = {Vector2{25, 25}, Vector2{25, 75}, Vector2{75, 75},
                   Vector2{75, 25}, Vector2{55, 95}, Vector2{45, 5}};
    struct Case {
        RadialOrigin origin;
        bool clockwise;
        float amount;
        const char* covered;
    } cases[] = {
        {RadialOrigin::Bottom, true, 0.25f, "#....#"},  // from six o'clock towards nine
        {RadialOrigin::Bottom, true, 0.6f, "##..##"},   // past twelve by a tenth of a turn
        {RadialOrigin::Bottom, false, 0.25f, "...#.."},
        {RadialOrigin::Top, true, 0.5f, "..###."},  // twelve to six: the right half
        {RadialOrigin::Left, true, 0.25f, ".#...."},
        {RadialOrigin::Bottom, true, 0, "......"},
        {RadialOrigin::Bottom, true, 1, "######"},
    };
    for (auto& c : cases) {
        image->SetRadialOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        EXPECT_EQ(Covered(probes), c.covered)
            << static_cast<int>(c.origin) << " " << c.clockwise << " " << c.amount;
    }
}

class SlicedImageTest : public testing::UiFixture {};

TEST_F(SlicedImageTest, ASlicedSpriteWithoutARegionIsDrawnWhole) {
    auto* image = Node("Frame", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100})->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = "frame";  // no region: the whole texture
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 8;
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    DrawList list;
    UiSystem::Main().BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& q = list.quads[0];
    for (float v : {q.u0, q.v0, q.u1, q.v1}) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace platform
