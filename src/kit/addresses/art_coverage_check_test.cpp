/*
 * Runs the art check against the shipped data and against a small hand-made art map with one flaw
 * per row. The fixture installs the real tables and points the main catalogue at the real assets,
 * both of which are process-wide. The first test expects no faults, the second compares the exact
 * fault texts, and the third expects loading itself to fail. Drawing checks need the emoji font,
 * so the tests that rely on it stop at once when it is absent.
 */
#include "kit/addresses/art_coverage_check.h"

#include <gtest/gtest.h>

#include <string>

#include "config/loader/loader.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/render/art_painter.h"

namespace Game {
namespace {

class ArtCoverageCheckTest : public ::testing::Test {
protected:
    // Resets come first, so that tables or loop state left by an earlier test cannot leak in. The
    // tables are then built from the data folder and installed before a test body asks for them.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    }
    // Clears the loader and the frame loop; the main catalogue is not reset here, but SetUp sets
    // its root again before each test.
    void TearDown() override {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
};

TEST_F(ArtCoverageCheckTest, TheShippedTablesHaveArtForEveryRow) {
    ASSERT_FALSE(platform::EmojiFontFile().empty()) << "fonts-noto-color-emoji is not installed";
    // The addresses looked for below are samples from different sources, so a source that silently
    // yields nothing is noticed even though CheckArtCoverage would then have fewer needs to fault.
    const auto needs = ArtNeedsOfTables();
    // Items, intents, enemies, passives, currencies, characters and the layouts' own sprites are asked for.
    for (const char* address :
         {"icon_item_1020", "icon_intent_attack", "character_enemy_1001", "icon_keyword_201",
          "icon_keyword_301", "icon_perk_1000", "icon_curse_2000", "icon_ccy_coin_56",
          "character_hero_warrior", "icon_avatar_N_1_hurt_outSide", "btn_crane_grab"})
        EXPECT_TRUE(std::any_of(needs.begin(), needs.end(), [&](const ArtNeed& n) {
            return n.address == address;
        })) << address;
    const auto faults = CheckArtCoverage();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

TEST_F(ArtCoverageCheckTest, EachFaultOfTheArtMapIsNamed) {
    ASSERT_FALSE(platform::EmojiFontFile().empty()) << "fonts-noto-color-emoji is not installed";
    auto& catalogue = platform::AssetCatalogue::Main();
    using nlohmann::json;
    // Apart from art_good, each row is wrong in one way, and art_wrong_frame is wrong only for a
    // need that expects another rarity than Common. The colour names used are in the palette, so
    // the map loads and the flaws surface only in CheckArt.
    const json map = {{"palette", {{"attack", "#B9412F"}, {"Rare", "#3C9BFF"}, {"Common", "#C9CED6"}}},
                      {"sprites",
                       {{"art_good", {{"glyph", "🗡"}, {"fill", "attack"}, {"frame", "Rare"}}},
                        {"art_private_glyph", {{"glyph", "\uE000"}, {"fill", "attack"}}},
                        {"art_two_glyphs", {{"glyph", "🗡🛡"}}},
                        {"art_bad_shape", {{"shape", "star"}}},
                        {"art_wrong_frame", {{"glyph", "🛡"}, {"frame", "Common"}}},
                        {"art_bare_figure", {{"figure", true}}}}}};
    catalogue.LoadArtMap(map, "test map");
    // This entry exists in the catalogue but points to a file and has no art row, which sets it
    // apart from an unknown address.
    catalogue.Register({"file_sprite", "sprite", "sprites/icon_item_placeholder.png", json::object()});
    struct Case {
        const char* name;
        ArtNeed need;
        std::string fault;  // empty: none
    };
    const Case cases[] = {
        {"a row drawn as asked", {"art_good", "item 1", "Rare"}, ""},
        {"a row without art",
         {"no_such_sprite", "item 2", std::nullopt},
         "no_such_sprite (item 2): no art row"},
        {"a row whose sprite is a file",
         {"file_sprite", "enemy 3", std::nullopt},
         "file_sprite (enemy 3): no art row: drawn from the file sprites/icon_item_placeholder.png"},
        {"a glyph missing from the font",
         {"art_private_glyph", "intent 4", std::nullopt},
         "art_private_glyph (intent 4): the glyph U+E000 is not in the emoji font"},
        {"a glyph of two characters",
         {"art_two_glyphs", "buff 5", std::nullopt},
         "art_two_glyphs (buff 5): the glyph \"🗡🛡\" is not one character"},
        {"a shape the painter lacks",
         {"art_bad_shape", "perk 6", std::nullopt},
         "art_bad_shape (perk 6): the shape \"star\" is none of rounded, circle, box, none"},
        {"a frame of another rarity",
         {"art_wrong_frame", "item 7", "Epic"},
         "art_wrong_frame (item 7): the frame shows Common, the row is Epic"},
        {"a figure without its creature",
         {"art_bare_figure", "hero 8", std::nullopt},
         "art_bare_figure (hero 8): a figure without a glyph"},
    };
    for (const auto& c : cases) {
        // One need is passed at a time, so its fault, if there is one, is the first line.
        const auto faults = CheckArt({c.need});
        // The rows nobody asked for are listed after the needs: only the first line is the case's.
        const std::string first = faults.empty() ? std::string() : faults.front();
        // The list is not empty even for the good row, because the broken rows of the map are
        // still reported. The test therefore only requires that the first line does not name
        // art_good.
        if (c.fault.empty())
            EXPECT_TRUE(first.find("art_good") == std::string::npos) << c.name << ": " << first;
        else
            EXPECT_EQ(first, c.fault) << c.name;
    }
    // A row nobody needs is still held to its font.
    const auto all = CheckArt({});
    EXPECT_NE(std::find(all.begin(), all.end(),
                        "art_private_glyph (art map): the glyph U+E000 is not in the emoji font"),
              all.end());
}

TEST_F(ArtCoverageCheckTest, APaletteNameTheMapLacksIsAnError) {
    using nlohmann::json;
    // The map has no palette at all, so the fill name "nowhere" cannot be resolved.
    const json map = {{"sprites", {{"art_unknown_colour", {{"fill", "nowhere"}}}}}};
    try {
        platform::AssetCatalogue::Main().LoadArtMap(map, "test map");
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // LoadArtMap throws.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The message must name both the row and the colour, so that the faulty entry can be found
        // in a large map.
        EXPECT_NE(std::string(e.what()).find("art_unknown_colour"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Game
