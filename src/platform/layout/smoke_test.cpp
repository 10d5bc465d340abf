#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/render_system.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

class SmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

// A screen from its layout file, a click through the scripted pointer, a tween run to its end on the
// stepped clock, and an offscreen frame whose pixels show the expected colours where expected.
TEST_F(SmokeTest, LayoutClickTweenAndOffscreenPng) {
    Screen::SetSize({540, 1080});
    GameObject* screen = LayoutLoader::Instantiate("layouts/smoke_screen");
    Button* btnClose = nullptr;
    CanvasGroup* panelGroup = nullptr;
    Text* title = nullptr;
    LayoutBinder(screen, "layouts/smoke_screen")
        .Bind(btnClose, "BtnClose")
        .Bind(panelGroup, "Panel")
        .Bind(title, "Panel/Title");
    EXPECT_FLOAT_EQ(btnClose->gameObject().GetComponent<LayoutValues>()->Get("Button", "pressScale", 1.0f),
                    0.95f);

    int clicks = 0;
    btnClose->onClick.AddListener([&] {
        ++clicks;
        Tweens::Fade(panelGroup, 0, 0.5f);
    });
    auto renderer = Renderer::CreateOffscreen(540, 1080);
    RenderSystem::Main().SetTarget(renderer.get());
    FrameLoop::Main().Step(1.0 / 60.0);  // places the canvas: scale 0.5

    ScriptedPointer pointer;
    pointer.Click(ScriptedPointer::CenterOf(*AsRect(&btnClose->gameObject())));
    FrameLoop::Main().RunFrames(40, 1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(panelGroup->alpha(), 0);

    // The button: (100, 100) + (300, 200) in reference units, halved on this screen.
    Color32 green = renderer->ReadPixel(125, 100);
    EXPECT_EQ(green, (Color32{0, 255, 0, 255}));
    // The panel faded out: the background shows through its centre.
    Color32 centre = renderer->ReadPixel(270, 540);
    EXPECT_EQ(centre, (Color32{0x20, 0x20, 0x40, 255}));

    // Fade the panel back and check its red and the title's white glyphs over it.
    panelGroup->SetAlpha(1);
    RenderSystem::Main().RenderFrame();
    EXPECT_EQ(renderer->ReadPixel(140, 440), (Color32{255, 0, 0, 255}));
    int white = 0;
    for (int x = 200; x < 340; ++x)
        for (int y = 610; y < 640; ++y)
            if (renderer->ReadPixel(x, y).g > 200) ++white;
    EXPECT_GT(white, 20);

    testing::TempFolder folder;  // of this test alone: two users' runs never meet
    auto file = folder / "smoke.png";
    ASSERT_TRUE(renderer->SavePng(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    RenderSystem::Main().SetTarget(nullptr);
}

TEST_F(SmokeTest, BindingMissesFailLoudly) {
    GameObject* screen = LayoutLoader::Instantiate("layouts/smoke_screen");
    Button* missing = nullptr;
    try {
        LayoutBinder(screen, "layouts/smoke_screen").Bind(missing, "Panel/Nope");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Layout layouts/smoke_screen: no Button at \"Panel/Nope\"");
    }
    EXPECT_THROW(LayoutLoader::Instantiate("layouts/none"), Exception);
    EXPECT_THROW(LayoutLoader::Build(R"({"name":"X","components":[{"type":"Nope"}]})", nullptr, "inline"),
                 Exception);
}

// The same screen's particle burst and skeleton, drawn offscreen: each shows inside
// its own rectangle and nowhere else.
TEST_F(SmokeTest, ParticleBurstAndSkeletonShowInTheirRectangles) {
    Screen::SetSize({540, 1080});
    GameObject* screen = LayoutLoader::Instantiate("layouts/smoke_screen");
    auto renderer = Renderer::CreateOffscreen(540, 1080);
    RenderSystem::Main().SetTarget(renderer.get());
    FrameLoop::Main().RunFrames(3, 1.0 / 60.0);
    auto* burst = FindByPath(screen, "Burst")->GetComponent<ParticleSystem>();
    auto* hero = FindByPath(screen, "Hero")->GetComponent<SkeletonGraphic>();
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(burst->particleCount(), 40u);
    ASSERT_NE(hero->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(hero->animationState()->GetCurrent(0)->name(), "Idle");

    // The burst's rectangle: 300 reference units square about (190, 1970), halved on this screen.
    auto yellow = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    int inside = 0, outside = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = 800; y < 1080; ++y) {
            const bool in = x >= 20 && x < 170 && y >= 910 && y < 1060;
            if (yellow(renderer->ReadPixel(x, y))) ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(outside, 0);

    // The skeleton fitted to its 160 x 240 bounds, standing on (880, 1760): x 400-480, y 880-1000
    // on this screen, head up.
    const RectTransform& rt = *AsRect(&hero->gameObject());
    EXPECT_FLOAT_EQ(rt.rect().width, 160);
    EXPECT_FLOAT_EQ(rt.rect().height, 240);
    // The warrior's figure from the art map: a body in its red tint, a face above it.
    const Color32 body = renderer->ReadPixel(440, 905), head = renderer->ReadPixel(440, 982);
    const Color32 background{0x20, 0x20, 0x40, 255};
    EXPECT_GT(body.r, body.g + 40) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    EXPECT_NE(head, background);
    EXPECT_NE(head, body);
    EXPECT_EQ(renderer->ReadPixel(440, 1010), background);  // above it
    testing::TempFolder folder;
    EXPECT_TRUE(renderer->SavePng((folder / "smoke_effects.png").string()));
    RenderSystem::Main().SetTarget(nullptr);
}

}  // namespace
}  // namespace platform
