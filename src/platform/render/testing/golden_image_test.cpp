/*
 * Tests MatchGolden on flat images, with real PNG files in a temporary folder of each test's own.
 * The fixture clears the update variable before and after, because MatchGolden reads it on each
 * call and would otherwise rewrite the golden instead of comparing.
 */
#include "platform/render/testing/golden_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform::testing {
namespace {

PixelImage Flat(int w, int h, Color32 c) {
    PixelImage image{w, h, {}};
    image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), c);
    return image;
}

// The folder's name also carries the test's name, so tests of one process stay apart. Golden() has
// no file behind it until a test writes one, and Out() is left for MatchGolden to create.
class GoldenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two checkouts testing at once out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("clawrun-golden-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        unsetenv("CLAWRUN_UPDATE_GOLDEN");
    }
    void TearDown() override {
        unsetenv("CLAWRUN_UPDATE_GOLDEN");
        std::filesystem::remove_all(dir);
    }
    std::string Golden() const { return (dir / "golden.png").string(); }
    std::string Out() const { return (dir / "out").string(); }
    std::filesystem::path dir;
};

// 20 x 20 = 400 pixels: 2 differing pixels (0.5 %) still match, 3 do not; a channel off by 16 is
// no difference, by 17 it is.
TEST_F(GoldenImageTest, APixelDiffersPastSixteenAndAFrameMatchesUpToHalfAPercent) {
    ASSERT_TRUE(WritePng(Golden(), Flat(20, 20, {100, 100, 100, 255})));
    struct Case {
        int changed;
        uint8_t value;
        bool matches;
    };
    // In the first case all 400 pixels are off by 16, which counts as none; the others are off by
    // 17 and test the share of pixels instead.
    for (const Case& c :
         {Case{400, 116, true}, Case{1, 117, true}, Case{2, 117, true}, Case{3, 117, false}}) {
        SCOPED_TRACE(c.changed);
        PixelImage frame = Flat(20, 20, {100, 100, 100, 255});
        // Only green changes, so a single channel has to be enough to make a pixel differ.
        for (int i = 0; i < c.changed; ++i) frame.pixels[static_cast<size_t>(i)].g = c.value;
        GoldenResult r = MatchGolden(frame, Golden(), Out(), "case");
        EXPECT_EQ(r.matches, c.matches) << r.message;
    }
}

TEST_F(GoldenImageTest, AMismatchWritesFrameAndDifferenceAndAnUpdateRewritesTheGolden) {
    PixelImage frame = Flat(8, 4, {0, 200, 0, 255});
    // No golden exists yet, so this takes the path for a missing file, which still writes both
    // pictures.
    GoldenResult missing = MatchGolden(frame, Golden(), Out(), "page");
    EXPECT_FALSE(missing.matches);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "page.actual.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "page.diff.png"));

    setenv("CLAWRUN_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(MatchGolden(frame, Golden(), Out(), "page").updated);
    unsetenv("CLAWRUN_UPDATE_GOLDEN");
    // With the variable gone this is a true comparison, against the file the update has just
    // written.
    EXPECT_TRUE(MatchGolden(frame, Golden(), Out(), "page").matches);
    PixelImage read;
    ASSERT_TRUE(ReadPng(Golden(), read));
    EXPECT_EQ(read.pixels, frame.pixels);
    // Both sizes hold 32 pixels of the same colour, so only the check of width and height can tell
    // them apart.
    EXPECT_FALSE(MatchGolden(Flat(4, 8, {0, 200, 0, 255}), Golden(), Out(), "page").matches);  // another size
}

}  // namespace
}  // namespace platform::testing
