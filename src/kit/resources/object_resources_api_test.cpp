/*
 * Drives the text resource override with small made-up catalogues and with the real assets, and
 * checks what it returns, counts and logs. Most tests build their own ObjectResourcesAPI and call
 * Load on it through Ask, while the last two install one through TextResourcesInitializer and let
 * drawn texts send the requests. The catalogue, the resource loading and the frame loop are
 * reached through process-wide objects, so the fixture resets state on both sides of a test, and
 * each fixture test sets the catalogue root before it asks for anything.
 */
#include "kit/resources/object_resources_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/resources/text_resources_initializer.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"

namespace Quendar::ResourceManagement {
namespace {

using platform::FontAsset;
using platform::FontMaterial;
using platform::SpriteAsset;
using platform::TextGradient;
using platform::TextSettings;

class ObjectResourcesAPITest : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so an override or a loop left by code outside
    // this fixture cannot change the counts below.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::Resources::ResetForTesting();
        TextResourcesInitializer::ResetForTesting();
    }
    void TearDown() override {
        platform::RenderSystem::Main().SetTarget(nullptr);
        platform::Resources::ResetForTesting();
        TextResourcesInitializer::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    // A catalogue of only what the test registers.
    static platform::AssetCatalogue& EmptyCatalogue() {
        // The root names a folder that holds no assets, so the locations a lookup finds are the
        // ones registered by hand afterwards.
        auto& catalogue = platform::AssetCatalogue::Main();
        catalogue.SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/src/kit/resources/no_such_folder");
        return catalogue;
    }
    // The address supplies the name that is hashed and the file supplies the extension that is
    // checked, so a test can vary one without the other. The asset's data is inline, so the file
    // itself need not exist.
    static void AddFont(const std::string& address, const std::string& file, const std::string& font) {
        auto& catalogue = platform::AssetCatalogue::Main();
        catalogue.Register({address, "font_asset", file, {{"inline", {{"name", address}, {"font", font}}}}});
        catalogue.AddLabel(ObjectResourcesAPI::kFontsLabel, address);
    }
    // The built-in loading records each request as a path and type pair. A false here tells a null
    // answered by the override itself from a null that came back from the default.
    static bool AskedTheDefault(const std::string& path, std::type_index type) {
        return platform::BuiltInResources::Main().loaded.count({path, type}) > 0;
    }
    // Load returns an untyped pointer. The cast back is sound because the same T is passed as the
    // requested type, and the result still shares ownership, so holding it keeps the load's handle
    // held.
    template <class T>
    static std::shared_ptr<const T> Ask(ObjectResourcesAPI& api, const std::string& path) {
        return std::static_pointer_cast<const T>(api.Load(path, typeid(T)));
    }
};

TEST(ObjectResourcesHashTest, FileNameAndTheTextPackagesHash) {
    EXPECT_EQ(ObjectResourcesAPI::FileNameWithoutExtension("Fonts & Materials/DejaVuSans.asset"),
              "DejaVuSans");
    // Only the last extension goes, and the dot in the folder b.c is not taken for one, because
    // the folders are cut off first.
    EXPECT_EQ(ObjectResourcesAPI::FileNameWithoutExtension("a/b.c/Name.tar.gz"), "Name.tar");
    // With no separator and no dot the whole name comes back, spaces and hyphens included.
    // Material names have this form.
    EXPECT_EQ(ObjectResourcesAPI::FileNameWithoutExtension("NotoSans-Bold - Style_01"),
              "NotoSans-Bold - Style_01");
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode(""), 0);
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode("a"), 97);
    // Traced: 0 * 33 ^ 97 is 97, then 97 * 33 is 3201, and 3201 ^ 98 is 3299.
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode("ab"), (97 * 33) ^ 98);
    // é is one UTF-16 unit (0xE9); 😀 is the pair 0xD83D 0xDE00.
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode("\xC3\xA9"), 0xE9);
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode("\xF0\x9F\x98\x80"), (0xD83D * 33) ^ 0xDE00);
    // 32-bit wrap: a long name keeps hashing without overflow faults.
    uint32_t expected = 0;
    // Multiplication binds tighter than ^, so each round is (expected * 33) ^ 'z'. The arithmetic
    // is unsigned because wrapping is defined there, and the cast to int32_t comes only at the
    // end.
    for (int i = 0; i < 40; ++i) expected = expected * 33u ^ static_cast<uint32_t>('z');
    EXPECT_EQ(ObjectResourcesAPI::GetSimpleHashCode(std::string(40, 'z')), static_cast<int32_t>(expected));
}

// Four fonts carry the label, but only fonts/Dup ends up in the table: other/Dup has the same file
// name and so the same hash, and the remaining two files do not end in .asset.
TEST_F(ObjectResourcesAPITest, FontsComeFromTheLabelsLookedUpOnceAndAClashKeepsTheFirst) {
    EmptyCatalogue();
    AddFont("fonts/Dup", "fonts/Dup.asset", "DejaVuSans");
    AddFont("other/Dup", "other/Dup.asset", "DejaVuSans-Bold");
    AddFont("fonts/NoExtension", "fonts/NoExtension", "DejaVuSans");
    AddFont("fonts/Material", "fonts/Material.mat", "DejaVuSans");  // a font asset, but not .asset
    ObjectResourcesAPI api;
    // The capture must exist before the first request, because that request fills the table and
    // logs the clash.
    platform::ConsoleCapture capture;
    auto font = Ask<FontAsset>(api, "Fonts & Materials/Dup");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->font, "DejaVuSans");
    EXPECT_EQ(api.LocationCount(), 1u);
    int clashes = 0;
    for (const auto& text : capture.Texts(platform::ConsoleLevel::Error))
        if (text ==
            "Trying to register multiple font assets: other/Dup - font_asset. Required type: "
            "platform.FontAsset")
            ++clashes;
    EXPECT_EQ(clashes, 1);

    // The table is kept: a font catalogued later is not found, and no lookup logs again.
    AddFont("fonts/Late", "fonts/Late.asset", "DejaVuSans");
    // A table that already has an entry is not filled again, so Late gives null and starts no
    // load.
    EXPECT_EQ(Ask<FontAsset>(api, "Late"), nullptr);
    // Only the file name without its extension is hashed, so another folder and extension still
    // reach Dup. The returned pointer is a temporary that dies with this statement, and its handle
    // goes with it.
    EXPECT_EQ(Ask<FontAsset>(api, "Any/Folder/Dup.whatever")->font, "DejaVuSans");
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error).size(), 1u);
    EXPECT_EQ(Ask<FontAsset>(api, "NoExtension"), nullptr);  // skipped: no extension
    // Two loads; only the font still in use holds its handle.
    EXPECT_EQ(api.RequestCount(), 2u);
    // Both loads were of Dup, since Late and NoExtension never got as far as a load. The second
    // was dropped at once, so the one held handle belongs to the variable font.
    EXPECT_EQ(api.OperationCount(), 1u);
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("fonts/Dup"), 1);
    // Dropping the last pointer gives the handle back without any call to the API, so both counts
    // fall to 0.
    font.reset();
    EXPECT_EQ(api.OperationCount(), 0u);
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("fonts/Dup"), 0);
}

TEST_F(ObjectResourcesAPITest, EmptyLabelsRepeatTheLookupsAndOtherRequestsGoToTheDefault) {
    EmptyCatalogue();
    ObjectResourcesAPI api;
    // Null is the whole answer for a font or sprite sheet the catalogue lacks. The request is not
    // passed on to the built-in loading.
    EXPECT_EQ(Ask<FontAsset>(api, "Fonts & Materials/Later"), nullptr);
    EXPECT_EQ(Ask<SpriteAsset>(api, "Sprite Assets/Later"), nullptr);
    EXPECT_FALSE(AskedTheDefault("Fonts & Materials/Later", typeid(FontAsset)));  // never the default
    // While the table is empty every request looks again, so a font catalogued now is found.
    AddFont("Later", "Later.asset", "DejaVuSans");
    EXPECT_NE(Ask<FontAsset>(api, "Fonts & Materials/Later"), nullptr);
}

TEST_F(ObjectResourcesAPITest, AFontThatFailsToLoadGivesNothingAndLaterRequestsStillUseTheCatalogue) {
    EmptyCatalogue();
    auto& catalogue = platform::AssetCatalogue::Main();
    // The inline data has a name but no font, so the location is found by its hash and the failure
    // happens in the load itself, not in the lookup.
    catalogue.Register({"Broken", "font_asset", "Broken.asset", {{"inline", {{"name", "Broken"}}}}});
    catalogue.AddLabel(ObjectResourcesAPI::kFontsLabel, "Broken");
    AddFont("Good", "Good.asset", "DejaVuSans");
    ObjectResourcesAPI api;
    platform::ConsoleCapture capture;
    EXPECT_EQ(Ask<FontAsset>(api, "Fonts & Materials/Broken"), nullptr);
    const auto errors = capture.Texts(platform::ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // find returning 0 means the message starts with this text. What follows it is left open and
    // printed if the check fails.
    EXPECT_EQ(errors[0].find("Text resource Broken did not load"), 0u) << errors[0];
    // One failed load must not switch the override off: the next font still comes from the
    // catalogue, as the check of the default below confirms.
    ASSERT_NE(Ask<FontAsset>(api, "Fonts & Materials/Good"), nullptr);
    EXPECT_FALSE(AskedTheDefault("Fonts & Materials/Good", typeid(FontAsset)));
}

TEST_F(ObjectResourcesAPITest, MaterialsOnlyUnderTheFontPathAndEverythingElseFromTheDefault) {
    auto& catalogue = platform::AssetCatalogue::Main();
    catalogue.SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    // The built-in loading knows the types texts have asked it for.
    platform::Resources::RegisterType<FontMaterial>();
    platform::Resources::RegisterType<TextGradient>();
    ObjectResourcesAPI api;
    // Settings are found by their full path used as the address, not by a hashed file name.
    auto settings = Ask<TextSettings>(api, TextSettings::kPath);  // by address
    ASSERT_TRUE(settings);
    EXPECT_FALSE(AskedTheDefault(TextSettings::kPath, typeid(TextSettings)));
    const std::string style = "NotoSans-Bold - Style_01";
    auto material = Ask<FontMaterial>(api, "Fonts & Materials/" + style);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, style);
    // Under the font path an unknown material is answered with null and goes no further, just like
    // an unknown font.
    EXPECT_EQ(Ask<FontMaterial>(api, "Fonts & Materials/NotoSans-Bold - Style_77"), nullptr);
    EXPECT_FALSE(AskedTheDefault("Fonts & Materials/NotoSans-Bold - Style_77", typeid(FontMaterial)));
    // The same material name outside the font path is not looked up in the catalogue. The default
    // is asked and has nothing there, so the null has a different source from the one above.
    EXPECT_EQ(Ask<FontMaterial>(api, "Elsewhere/" + style), nullptr);
    EXPECT_TRUE(AskedTheDefault("Elsewhere/" + style, typeid(FontMaterial)));
    // Gradients are not among the types the override handles, so this one is both found and
    // recorded by the default.
    auto gradient = Ask<TextGradient>(api, "Color Gradient Presets/Gradient_Critical_Attack");
    EXPECT_TRUE(gradient);
    EXPECT_TRUE(AskedTheDefault("Color Gradient Presets/Gradient_Critical_Attack", typeid(TextGradient)));
    EXPECT_EQ(Ask<SpriteAsset>(api, "Sprite Assets/Default Sprite Sheet")->sprites.front().name,
              "icon_power");
}

// Texts made and destroyed by the thousand, with an inline sprite and a gradient each: every
// settings, font and sheet handle they caused goes with them.
TEST_F(ObjectResourcesAPITest, AThousandTextsMadeAndDestroyedLeaveNoHandleHeld) {
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    platform::Screen::SetSize({540, 1080});
    TextResourcesInitializer::Register();
    platform::Resources::RunRuntimeInitializers();
    const auto& api = TextResourcesInitializer::Installed();
    ASSERT_TRUE(api);
    auto& assets = platform::Assets::Main();
    auto* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto renderer = platform::Renderer::CreateOffscreen(540, 1080);  // texts are shaped as they draw
    platform::RenderSystem::Main().SetTarget(renderer.get());
    // Makes the given number of texts, runs one frame so they ask for their resources, then
    // destroys them and runs another frame, so the counts are read only after the loop has run
    // past the destruction.
    auto made = [&](int count) {
        std::vector<platform::GameObject*> texts;
        for (int i = 0; i < count; ++i) {
            auto* node = platform::CreateUiObject("Text" + std::to_string(i), canvas);
            platform::AsRect(node)->SetSizeDelta({300, 60});
            texts.push_back(node);
            node->AddComponent<platform::Text>()->SetText(
                "<sprite index=0> <gradient=\"Gradient_Critical_Attack\">" + std::to_string(i) +
                "</gradient>");
        }
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);  // laid out: fonts, sheets, gradients asked for
        for (auto* text : texts) platform::GameObject::Destroy(text);
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
    };
    // One text first sets the baseline. Whatever stays held after a single text is then part of
    // the expected figure, and only growth with the number of texts fails the test.
    made(1);
    const size_t held = api->OperationCount();
    const int32_t settings = assets.ReferenceCount(TextSettings::kPath);
    const size_t asked = api->RequestCount();
    made(1000);
    // The strict comparison shows that the requests really reached the override. Without it, equal
    // handle counts could simply mean that nothing was asked.
    EXPECT_GT(api->RequestCount(), asked + 1000);  // each text asked for its own
    EXPECT_EQ(api->OperationCount(), held);
    EXPECT_EQ(assets.ReferenceCount(TextSettings::kPath), settings);
    EXPECT_LE(settings, 1);
}

// The smoke screen drawn offscreen; the pixels, row by row.
std::vector<platform::Color32> DrawSmokeScreen() {
    // Only the frame loop is reset here, not the resources or the initializer, so an override
    // installed between two calls is still in place for the second drawing.
    platform::FrameLoop::ResetForTesting();
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    platform::Screen::SetSize({540, 1080});
    (void)platform::LayoutLoader::Instantiate("layouts/smoke_screen");
    auto renderer = platform::Renderer::CreateOffscreen(540, 1080);
    platform::RenderSystem::Main().SetTarget(renderer.get());
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60.0);
    std::vector<platform::Color32> pixels;
    pixels.reserve(540 * 1080);
    // Row by row puts pixel (x, y) at y * 540 + x, so (3, 2) is entry 1083. Both drawings use this
    // order and can be compared by index.
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 540; ++x) pixels.push_back(renderer->ReadPixel(x, y));
    // The render system was given a plain pointer, and the renderer is destroyed on return, so the
    // target is cleared first.
    platform::RenderSystem::Main().SetTarget(nullptr);
    return pixels;
}

// The first drawing must come before Register, since it is the reference made with the default
// loading.
TEST_F(ObjectResourcesAPITest, TheSmokeScreenDrawsTheSameWithTheOverrideInstalled) {
    const auto without = DrawSmokeScreen();
    TextResourcesInitializer::Register();
    platform::Resources::RunRuntimeInitializers();
    ASSERT_TRUE(TextResourcesInitializer::Installed());
    EXPECT_EQ(&platform::Resources::Api(), TextResourcesInitializer::Installed().get());
    const auto with = DrawSmokeScreen();
    // Guards against an empty success: two equal pictures prove nothing unless the second one
    // asked the override.
    EXPECT_GT(TextResourcesInitializer::Installed()->RequestCount(), 0u);  // texts asked it
    ASSERT_EQ(with.size(), without.size());
    // Counts differing pixels instead of stopping at the first, so a failure shows how much of the
    // screen changed.
    size_t differing = 0;
    for (size_t i = 0; i < with.size(); ++i)
        if (!(with[i] == without[i])) ++differing;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace Quendar::ResourceManagement
