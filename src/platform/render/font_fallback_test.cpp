// The fallback faces draw the scripts DejaVu lacks; what no face has is named.
#include "platform/render/font_fallback.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "platform/assets/font_files.h"
#include "platform/render/sdl_context.h"
#include "platform/render/ttf_font.h"

namespace platform {
namespace {

// Opens the default font and the two fallbacks in the order the code expects, so the face numbers
// in the tests are 0 for the own font, 1 for the first fallback and 2 for the second.
class FontFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also guards the indexing of the two fallbacks below. After a skip the list is still
        // empty, and TearDown has nothing to close.
        if (FallbackFontFiles().size() < 2 || FindFontFile(kDefaultFontName).empty())
            GTEST_SKIP() << "fonts-wqy-microhei and fonts-tlwg-loma-ttf are not installed";
        ASSERT_TRUE(sdl::EnsureTtf());
        for (const std::string& file :
             {FindFontFile(kDefaultFontName), FallbackFontFiles()[0], FallbackFontFiles()[1]})
            faces.push_back(TTF_OpenFont(file.c_str(), 24));
        for (auto* face : faces) ASSERT_NE(face, nullptr);
    }
    void TearDown() override {
        for (auto* face : faces) TTF_CloseFont(face);
    }
    std::vector<TTF_Font*> faces;
};

TEST_F(FontFallbackTest, EachScriptGoesToTheFirstFaceThatHasIt) {
    struct Row {
        const char* text;
        std::vector<std::pair<size_t, std::string>> runs;
    };
    const Row rows[] = {
        {"Deutsch", {{0, "Deutsch"}}},
        {"Tiếng Việt", {{0, "Tiếng Việt"}}},
        {"简体中文", {{1, "简体中文"}}},
        {"한국어", {{1, "한국어"}}},
        {"ไทย", {{2, "ไทย"}}},
        // Spaces and Latin stay with the own font between the other scripts.
        {"A 日本語 ไทย", {{0, "A "}, {1, "日本語"}, {0, " "}, {2, "ไทย"}}},
        // A character no face has stays in its run; a broken byte too.
        {"x\U000F0001y\xFF", {{0, "x\U000F0001y\xFF"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Copied into pairs because FaceRun has no equality operator for EXPECT_EQ to use.
        std::vector<std::pair<size_t, std::string>> runs;
        for (const auto& run : SplitByFace(faces, row.text)) runs.emplace_back(run.face, run.text);
        EXPECT_EQ(runs, row.runs);
    }
}

TEST_F(FontFallbackTest, TheFirstCharacterNoFaceHasIsNamed) {
    EXPECT_EQ(FirstMissingGlyph(faces, "한국어 ไทย 简体中文"), std::nullopt);
    // This call opens its own faces and leaves the fixture's alone.
    EXPECT_EQ(FirstGlyphNoFontHas("한국어 ไทย 简体中文 Русский"), std::nullopt);
    // The own font alone has no Hangul.
    EXPECT_EQ(FirstMissingGlyph({faces[0]}, "a한"), U'한');
    // Two characters are missing, and the expected name shows that the earlier one is returned. It
    // also shows that a five-digit code point is written in full, past the four-digit minimum.
    const auto missing = FirstGlyphNoFontHas("ok \U000F0001 \U000F0002");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(CodePointName(*missing), "U+F0001");
}

TEST_F(FontFallbackTest, TextIsMeasuredWithTheFacesItIsDrawnWith) {
    auto metrics = CreateTtfMetrics(FindFontFile(kDefaultFontName));
    ASSERT_NE(metrics, nullptr);
    const float hangul = metrics->MeasureWidth("한국어", 40);
    EXPECT_GT(hangul, 0);
    // The text changes face after "ab", so its width must be the sum of the two runs measured
    // apart, within a small rounding tolerance.
    EXPECT_NEAR(metrics->MeasureWidth("ab한국어", 40), metrics->MeasureWidth("ab", 40) + hangul, 0.01f);
    EXPECT_GT(metrics->MeasureWidth("ไทย", 40), 0);
}

}  // namespace
}  // namespace platform
