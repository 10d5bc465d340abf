/*
 * Writes a small catalogue to a temporary folder and checks what the lookups give back. The main
 * file and two parts feed the same label L, so the order of its list shows the order of reading.
 * The frame loop is reset before and after the test, since AssetCatalogue::Main takes the
 * catalogue from the main loop's services.
 */
#include "platform/assets/asset_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        root_ = fs::temp_directory_path() / ("clawrun-catalogue-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Write("catalogue.json",
              R"({"addresses": {"a": {"type": "sprite", "file": "a.png"}}, "labels": {"L": ["a"]}})");
        Write("catalogue.d/b.json",
              R"({"addresses": {"b": {"type": "audio", "file": "b.wav"}}, "labels": {"L": ["b"]}})");
        Write("catalogue.d/a.json",
              R"({"addresses": {"c": {"type": "audio", "file": "c.wav"}}, "labels": {"L": ["c"]}})");
        // Reading this as a part would fail, as it is not JSON.
        Write("catalogue.d/notes.txt", "not a part");
    }
    void TearDown() override {
        FrameLoop::ResetForTesting();
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(AssetCatalogueTest, PartsFolderReadAfterTheMainFileInNameOrder) {
    auto& catalogue = AssetCatalogue::Main();
    catalogue.SetRoot(root_.string());
    // c comes from a.json and b from b.json, so c goes before b.
    EXPECT_EQ(catalogue.AddressesWithLabel("L"), (std::vector<std::string>{"a", "c", "b"}));
    ASSERT_TRUE(catalogue.Find("b"));
    EXPECT_EQ(catalogue.EntriesOfType("audio").size(), 2u);

    catalogue.SetRoot(root_.string());  // read again, not added twice
    EXPECT_EQ(catalogue.AddressesWithLabel("L").size(), 3u);

    Write("catalogue.d/c.json", R"({"labels": {"L": "b"}})");
    catalogue.SetRoot(root_.string());
    // SetRoot reads nothing itself; the first lookup does, and so raises the error.
    try {
        catalogue.Find("a");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("c.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
