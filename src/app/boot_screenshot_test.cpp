// The booted game as `clawrun --boot --screenshot` draws it, run as its own process (the boot runs
// once per process): a player past both first tutorials lands on the main menu's Campaign tab,
// drawn as stored (a mismatch leaves the frame and the difference in the build folder,
// CLAWRUN_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/testing/golden_image.h"
#include "platform/storage/testing/temp_folder.h"

namespace Game::App {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BootScreenshotTest, AVeteranBootsToTheMainMenuOnTheCampaignTab) {
    platform::testing::TempFolder folder;
    const std::string png = (folder / "boot.png").string();
    const std::string out = (folder / "out.txt").string();
    const std::string command = std::string("\"") + CLAWRUN_BINARY + "\" --boot --from menu --save-dir \"" +
                                (folder / "home").string() + "\" --screenshot \"" + png + "\" > \"" + out +
                                "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(out);
    const std::string printed = Slurp(out);
    EXPECT_NE(printed.find("clawrun: wrote " + png + " (frame "), std::string::npos) << printed;
    EXPECT_NE(printed.find(", MainMenu Campaign)"), std::string::npos) << printed;
    platform::PixelImage frame;
    ASSERT_TRUE(platform::ReadPng(png, frame));
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 1080);
    const auto result = platform::testing::MatchGolden(
        frame, std::string(CLAWRUN_SOURCE_DIR) + "/tests/screens/golden/boot_main_menu.png", CLAWRUN_BOOT_OUT,
        "boot_main_menu");
    EXPECT_TRUE(result.matches || result.updated) << result.message;
}

}  // namespace
}  // namespace Game::App
