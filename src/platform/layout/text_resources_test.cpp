/*
 * Runs text drawing against the real asset folder and checks which fonts, sprites, gradients and
 * materials it picks up. The fixture registers a small inline layout beside the smoke screen, and
 * the tests instantiate it by address, step the frame loop and read back offscreen pixels. One
 * test puts a recording loader in place of the resource loader before any layout exists, then
 * compares what was asked with what was drawn. The last loads deliberately broken assets and
 * matches their error texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <typeindex>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/render_system.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"

namespace platform {
namespace {

// Writes down what is asked of it and serves the built-in folder.
class RecordingResources final : public ResourcesAPI {
public:
    // Notes the request before forwarding it, so a load that throws is still on record.
    std::shared_ptr<const void> Load(const std::string& path, std::type_index type) override {
        requests.emplace_back(path, type);
        return Resources::LoadBuiltIn(path, type);
    }
    // Path and type must both match: the same path asked for as another type does not count.
    bool Asked(const std::string& path, std::type_index type) const {
        return std::find(requests.begin(), requests.end(), std::make_pair(path, type)) != requests.end();
    }
    // In order of asking, repeats included.
    std::vector<std::pair<std::string, std::type_index>> requests;
};

// Over the smoke screen: an outlined label in a rarity preset, an inline power icon, a gradient
// and a sprite the sheet lacks.
constexpr const char* kExtras = R"({
    "name": "Extras", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "children": [
        {"name": "Label", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -100], "size": [800, 200]},
         "components": [{"type": "Text", "props": {"text": "MYTHIC", "size": 120, "color": "#FFFFFFFF",
                         "alignment": "MiddleCenter", "material": "NotoSans-Bold - Style_06"}}]},
        {"name": "Icon", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, -500], "size": [400, 120]},
         "components": [{"type": "Text", "props": {"text": "<sprite index=0><gradient=Gradient_Critical_Attack>99</gradient>", "size": 100,
                         "alignment": "MiddleLeft"}}]},
        {"name": "Missing", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [700, 100], "size": [300, 100]},
         "components": [{"type": "Text", "props": {"text": "<sprite name=icon_nothing>x<sprite name=icon_nothing>", "size": 40}}]}
    ]
})";

// Tests instantiate "test/text_extras" by address, which works because SetUp registers kExtras
// under that name after setting the catalogue's root. The screen is half the layouts' reference
// size, so a length in reference units is halved to get pixels.
class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        Resources::ResetForTesting();
        AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        AssetCatalogue::Main().Register(
            {"test/text_extras", "layout", "text_extras.json", {{"inline", nlohmann::json::parse(kExtras)}}});
        Screen::SetSize({540, 1080});
    }
    void TearDown() override {
        // RenderSystem was given a bare pointer to a renderer the test body owns. Clearing it
        // here, ahead of the resets, also covers a test that an ASSERT ended early.
        RenderSystem::Main().SetTarget(nullptr);
        Resources::ResetForTesting();
        FrameLoop::ResetForTesting();
    }
    // Pixels of the rectangle (Y up) close to `c`.
    static int Count(Renderer& r, int x0, int y0, int x1, int y1, Color32 c, int tolerance = 40) {
        // x1 and y1 are exclusive, so neighbouring rectangles that share an edge count no pixel
        // twice.
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) {
                Color32 p = r.ReadPixel(x, y);
                // Each channel is compared on its own with the tolerance included, and alpha is
                // ignored. For {255, 200, 40} and tolerance 10 a pixel needs red from 245, green
                // 190 to 210 and blue 30 to 50.
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                    std::abs(p.b - c.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(TextResourcesTest, OutlinedPresetAndInlineIconSeenInTheirRectangles) {
    GameObject* screen = LayoutLoader::Instantiate("layouts/smoke_screen");
    // Built as a child of the smoke screen, so both layouts are drawn in the same frame.
    GameObject* extras = LayoutLoader::Instantiate("test/text_extras", screen);
    Text* label = nullptr;
    LayoutBinder(extras, "test/text_extras").Bind(label, "Label");
    // Stops the test here on a null, since the next line dereferences both.
    ASSERT_TRUE(label && label->fontSharedMaterial());
    EXPECT_EQ(label->fontSharedMaterial()->name, "NotoSans-Bold - Style_06");

    auto renderer = Renderer::CreateOffscreen(540, 1080);
    RenderSystem::Main().SetTarget(renderer.get());
    // Has to exist before the frames run, as the warnings counted at the end come from drawing.
    ConsoleCapture capture;
    FrameLoop::Main().RunFrames(2, 1.0 / 60.0);

    // The label: 400 x 100 pixels under the top edge, centred; white face, the preset's red outline.
    EXPECT_GT(Count(*renderer, 70, 930, 470, 1030, {255, 255, 255, 255}, 10), 200);
    // The rectangle follows from the layout: 800 x 200 units are 400 x 100 pixels, centred on x
    // 270, giving 70 to 470. The offset of -100 puts the top 50 pixels below 1080, giving y 930 to
    // 1030.
    EXPECT_GT(Count(*renderer, 70, 930, 470, 1030, {0xA1, 0x1D, 0x1D, 255}, 30), 200);
    // The icon: tile 0 of the default sheet at the left of its line, then the gradient's digits.
    EXPECT_GT(Count(*renderer, 170, 260, 230, 320, {255, 200, 40, 255}, 10), 300);
    // The icon's node covers x 170 to 370, and the digits are looked for right of the first 60
    // pixels, the line's height. Tolerance 90 admits the shades of a gradient but still rejects
    // plain white, whose green of 255 is above the limit of 233.
    EXPECT_GT(Count(*renderer, 230, 260, 370, 320, {0xFF, 0x8F, 0x3D, 255}, 90), 20);
    testing::TempFolder folder;  // of this test alone: two users' runs never meet
    ASSERT_TRUE(renderer->SavePng((folder / "text_resources.png").string()));

    // The missing sprite, asked for twice a frame for two frames: one warning.
    int missing = 0;
    // Filtered by sprite name, so an unrelated warning cannot upset the count.
    for (const auto& text : capture.Texts(ConsoleLevel::Warning))
        if (text.find("icon_nothing") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1);
}

TEST_F(TextResourcesTest, TextAsksOnlyThroughTheResourceLoader) {
    auto recording = std::make_shared<RecordingResources>();
    // The override must be in place before the first Instantiate, or early requests would bypass
    // the recorder. The lambda holds its own shared_ptr, and the test keeps another to read the
    // list afterwards.
    Resources::AddRuntimeInitializer([recording] { Resources::SetOverride(recording); });
    Resources::RunRuntimeInitializers();
    GameObject* screen = LayoutLoader::Instantiate("layouts/smoke_screen");
    LayoutLoader::Instantiate("test/text_extras", screen);
    auto renderer = Renderer::CreateOffscreen(540, 1080);
    RenderSystem::Main().SetTarget(renderer.get());
    ConsoleCapture quiet;
    FrameLoop::Main().Step(1.0 / 60.0);
    EXPECT_TRUE(recording->Asked("TMP Settings", typeid(TextSettings)));
    EXPECT_TRUE(recording->Asked("Fonts & Materials/DejaVuSans", typeid(FontAsset)));
    // Prompted by the extras' sprite tag, which gives only an index and so falls to the default
    // sheet; the gradient below comes from the tag around the digits.
    EXPECT_TRUE(recording->Asked("Sprite Assets/Default Sprite Sheet", typeid(SpriteAsset)));
    EXPECT_TRUE(recording->Asked("Color Gradient Presets/Gradient_Critical_Attack", typeid(TextGradient)));
    // No request may be of a fifth type. An empty list would pass this loop, but the four checks
    // above rule that out.
    for (const auto& [path, type] : recording->requests)
        EXPECT_TRUE(type == typeid(TextSettings) || type == typeid(FontAsset) ||
                    type == typeid(SpriteAsset) || type == typeid(TextGradient))
            << path;

    // The title draws as before: its runs in the registry's DejaVu Sans, white over the red panel.
    Text* title = nullptr;
    LayoutBinder(screen, "layouts/smoke_screen").Bind(title, "Panel/Title");
    EXPECT_EQ(title->FontName(), "DejaVuSans");
    // With tolerance 55 each channel must reach 200, so the red panel behind the glyphs is not
    // counted.
    EXPECT_GT(Count(*renderer, 200, 610, 340, 640, {255, 255, 255, 255}, 55), 20);
}

TEST_F(TextResourcesTest, BadSheetsAndPresetsNameAddressAndField) {
    auto& catalogue = AssetCatalogue::Main();
    // The region is 4000 wide, chosen to reach past the sheet's texture.
    catalogue.Register({"bad/sheet",
                        "sprite_asset",
                        "bad_sheet.json",
                        {{"inline",
                          {{"texture", "Default Sprite Sheet.png"},
                           {"sprites", {{{"name", "huge"}, {"region", {0, 0, 4000, 64}}}}}}}}});
    // Here the region is modest and the fault lies in the sprite's own "texture", which names no
    // image.
    catalogue.Register(
        {"bad/own",
         "sprite_asset",
         "bad_own.json",
         {{"inline",
           {{"texture", "Default Sprite Sheet.png"},
            {"sprites", {{{"name", "own"}, {"texture", "nothing/here"}, {"region", {0, 0, 64, 64}}}}}}}}});
    catalogue.Register(
        {"bad/preset", "font_material", "bad_preset.json", {{"inline", {{"outlineColor", "red"}}}}});
    // Each address is paired with the part of the message that pins down the culprit, be it a
    // sprite or a field.
    for (const auto& [address, part] : std::vector<std::pair<std::string, std::string>>{
             {"bad/sheet", "\"huge\" outside its texture"},
             {"bad/own", "\"own\" the texture nothing/here, no readable image"},
             {"bad/preset", "field \"outlineColor\""}}) {
        SCOPED_TRACE(address);
        try {
            if (address != "bad/preset")
                Assets::LoadAsync<SpriteAsset>(address).WaitForCompletion();
            else
                Assets::LoadAsync<FontMaterial>(address).WaitForCompletion();
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining addresses are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(address), std::string::npos) << text;
            EXPECT_NE(text.find(part), std::string::npos) << text;
        }
    }
    // A valid sheet must still load after the failures above.
    auto good = Assets::LoadAsync<SpriteAsset>("Default Sprite Sheet").WaitForCompletion();
    EXPECT_EQ(good->At(0)->name, "icon_power");
    // Spelt in capitals on purpose: the lookup has to succeed although the sprite's own name is in
    // lower case.
    EXPECT_TRUE(good->Find("ICON_ATTACK"));
    EXPECT_TRUE(good->Find("eco_Coin") && good->Find("icon_pierce") && good->Find("icon_combat_crit-dmg"));
    // A chip icon is its art row's picture; a stat icon a tile of the sheet's texture.
    const auto* wood = good->Find("icon_wood");
    ASSERT_TRUE(wood);
    EXPECT_EQ(good->TextureOf(*wood), "icon_chip_wood");
    EXPECT_EQ(good->TextureOf(*good->Find("icon_power")), good->texture);
    EXPECT_EQ(good->Find("icon_attack")->name, "icon_attack");  // the chip, not the stat's tile
}

}  // namespace
}  // namespace platform
