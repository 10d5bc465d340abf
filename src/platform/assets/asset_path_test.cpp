/*
 * Tries to leave a root folder through absolute paths, ".." parts and symbolic links, first by way
 * of the asset catalogue and then by way of the file store. The fixture builds real files and
 * links on disk, so the links are resolved by the file system itself. FailureOf turns an exception
 * into one string, which lets a test compare kind and message together. The .csv file under the
 * root holds "inside" and the one beyond it "secret", so the text read shows which file was
 * reached.
 */
#include "platform/assets/asset_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A root folder with a file inside, a secret beside it, and links leading in and out.
class AssetPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        // The process id and the test name keep runs side by side out of each other's folders.
        base_ = fs::temp_directory_path() / ("clawrun-paths-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        root_ = base_ / "root";
        Write(root_ / "Configuration/Item.csv", "inside");
        Write(root_ / "Configuration/Item.meta.json", "{}");
        Write(base_ / "outside/Item.csv", "secret");
        Write(base_ / "outside/Item.meta.json", "{}");
        fs::create_directory_symlink(base_ / "outside", root_ / "Escape");
        fs::create_symlink(base_ / "outside/Item.csv", root_ / "Configuration/Leak.csv");
        // This link stays under the root, so reading through it must work.
        fs::create_directory_symlink(root_ / "Configuration", root_ / "Alias");
    }
    void TearDown() override {
        fs::remove_all(base_);
        FrameLoop::ResetForTesting();
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string FailureOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return std::string(ExceptionKindName(e.Kind())) + ": " + e.what();
        }
        // Compares unequal to an expected message, so a missing exception fails the test.
        return "no failure";
    }
    fs::path base_, root_;
};

TEST_F(AssetPathTest, CatalogueFilesStayInsideTheAssetsFolder) {
    AssetCatalogue& catalogue = AssetCatalogue::Main();
    catalogue.SetRoot(root_.string());
    struct Case {
        std::string file;
        const char* failure;  // null: allowed
    } cases[] = {
        {"Configuration/Item.csv", nullptr},
        {"Alias/Item.csv", nullptr},  // a link that stays inside is fine
        {(base_ / "outside/Item.csv").string(), "is absolute"},
        {"../outside/Item.csv", "leaves its folder"},
        {"Configuration/../../outside/Item.csv", "leaves its folder"},
        {"Escape/Item.csv", "leads out of its folder through a link"},
        {"Configuration/Leak.csv", "leads out of its folder through a link"},
        {"", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Registering the same address again replaces the entry, so one address serves for all
        // cases.
        catalogue.Register({"data/item", "text", c.file, nlohmann::json::object()});
        if (!c.failure) {
            EXPECT_EQ(catalogue.ReadText("data/item"), "inside");
            continue;
        }
        std::string expected = "ArgumentException: The asset path \"" + c.file + "\" " + c.failure + ".";
        EXPECT_EQ(FailureOf([&] { catalogue.ReadText("data/item"); }), expected);
        // The check sits in path resolution, so PathOf refuses just as ReadText does, before a
        // file is opened.
        EXPECT_EQ(FailureOf([&] { catalogue.PathOf(*catalogue.Find("data/item")); }), expected);
    }
}

TEST_F(AssetPathTest, TheDataStoreRefusesALinkLeadingOut) {
    FileAssetStore store(root_);
    EXPECT_EQ(store.Read("Configuration/Item").text, "inside");
    EXPECT_EQ(store.Read("Alias/Item").text, "inside");
    for (const char* bad : {"Escape/Item", "Configuration/Leak"}) {
        SCOPED_TRACE(bad);
        // The store adds .csv to the name before the check, so the message shows the extension.
        const std::string failure = "ArgumentException: The asset path \"" + std::string(bad) +
                                    ".csv\" leads out of its folder through a link.";
        EXPECT_EQ(FailureOf([&] { store.Read(bad); }), failure);
        EXPECT_EQ(FailureOf([&] { store.Locate(bad); }), failure);
    }
    EXPECT_TRUE(FailureOf([&] {
                    store.ReadSidecar("Escape/Item", ".meta.json");
                }).ends_with("leads out of its folder through a link."));
    // A root folder that is itself reached through a link is still its own inside.
    fs::create_directory_symlink(root_, base_ / "linked-root");
    // The root is resolved as well as the file; compared with the unresolved link, the file would
    // seem to lie outside.
    EXPECT_EQ(FileAssetStore(base_ / "linked-root").Read("Configuration/Item").text, "inside");
}

}  // namespace
}  // namespace platform
