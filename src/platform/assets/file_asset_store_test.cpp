/*
 * Checks the file store against a small folder tree written afresh for each test: which file
 * answers a path, how failures read, the size limit, loading on a worker and the search for the
 * default root. Failures are flattened into one string of kind and message, so the tests can
 * compare the text a user would see. Stores are given the temporary root directly, except in the
 * last test, which finds it through the environment variable.
 */
#include "platform/assets/file_asset_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/exception.h"
#include "platform/frame_loop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileAssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() / ("clawrun-store-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(root_);
        Write("Configuration/Item.csv", "id,rarity\n1001,Common\n");
        Write("Configuration/Class/ClassProgression.json", "[]");
        // The two forms have different contents, so the text read shows which file was chosen.
        Write("Configuration/Both.csv", "csv");
        Write("Configuration/Both.json", "json");
        Write("Configuration/ItemPhysic.meta.json", "{\"LargestSize\": 2}");
    }
    void TearDown() override {
        fs::remove_all(root_);
        FrameLoop::ResetForTesting();
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a store reads it.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    // Gives "no failure" when nothing is thrown, so an unexpected success shows up as a text
    // mismatch. Exceptions of other types pass through and fail the test.
    std::string FailureOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return std::string(ExceptionKindName(e.Kind())) + ": " + e.what();
        }
        return "no failure";
    }
    fs::path root_;
};

TEST_F(FileAssetStoreTest, MapsAnAssetPathToItsCsvOrElseItsJsonFile) {
    FileAssetStore store(root_);
    DataAsset item = store.Read("Configuration/Item");
    EXPECT_EQ(item.file, root_ / "Configuration/Item.csv");
    EXPECT_EQ(item.format, DataFormat::Csv);
    EXPECT_EQ(item.text, "id,rarity\n1001,Common\n");
    EXPECT_EQ(item.assetPath, "Configuration/Item");

    DataAsset progression = store.Read("Configuration/Class/ClassProgression");
    EXPECT_EQ(progression.format, DataFormat::Json);
    EXPECT_EQ(progression.text, "[]");
    // Both.csv and Both.json exist, and the CSV is preferred.
    EXPECT_EQ(store.Read("Configuration/Both").text, "csv");

    EXPECT_EQ(store.ReadSidecar("Configuration/ItemPhysic", ".meta.json"), "{\"LargestSize\": 2}");
    EXPECT_EQ(store.ReadSidecar("Configuration/Item", ".meta.json"), std::nullopt);
}

TEST_F(FileAssetStoreTest, AMissingFileOrAPathLeavingTheRootFailsNamingThePath) {
    FileAssetStore store(root_);
    // Locate reports a missing file as nothing, while Read on the same path throws.
    EXPECT_EQ(store.Locate("Configuration/Spell"), std::nullopt);
    EXPECT_EQ(FailureOf([&] { store.Read("Configuration/Spell"); }),
              "IOException: Configuration/Spell: no file " + (root_ / "Configuration/Spell").string() +
                  ".csv or .json");
    // These are refused for their form, before any file is looked up. That is why the doubled
    // slash fails too, although the file system would take it as Configuration/Item.
    for (const char* bad : {"", "/etc/passwd", "../secret", "Configuration/../../x", "Configuration//Item",
                            "Configuration\\Item"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(FailureOf([&] { store.Read(bad); }).starts_with("ArgumentException: The asset path"))
            << FailureOf([&] { store.Read(bad); });
    }
}

TEST_F(FileAssetStoreTest, AFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    FileAssetStore store(root_);
    // Sparse files: the refused one takes no disk and, refused unread, no memory.
    fs::resize_file(root_ / "Configuration/Item.csv", FileAssetStore::kMaxFileBytes + 1);
    // Sidecars pass through the same size check as tables, so both reads below must be refused.
    fs::resize_file(root_ / "Configuration/ItemPhysic.meta.json", FileAssetStore::kMaxFileBytes + 1);
    // The size is given in bytes and the limit in whole MiB, so one byte too many reads as
    // 16777217 bytes against 16 MiB.
    const std::string limit = " bytes, above the limit of 16 MiB";
    EXPECT_EQ(FailureOf([&] { store.Read("Configuration/Item"); }),
              "IOException: Configuration/Item: the file " + (root_ / "Configuration/Item.csv").string() +
                  " is " + std::to_string(FileAssetStore::kMaxFileBytes + 1) + limit);
    EXPECT_EQ(FailureOf([&] { store.ReadSidecar("Configuration/ItemPhysic", ".meta.json"); }),
              "IOException: Configuration/ItemPhysic: the file " +
                  (root_ / "Configuration/ItemPhysic.meta.json").string() + " is " +
                  std::to_string(FileAssetStore::kMaxFileBytes + 1) + limit);

    // The limit itself is still allowed: exactly 16777216 bytes are read in full.
    fs::resize_file(root_ / "Configuration/Item.csv", FileAssetStore::kMaxFileBytes);
    EXPECT_EQ(store.Read("Configuration/Item").text.size(), FileAssetStore::kMaxFileBytes);
}

TEST_F(FileAssetStoreTest, LoadsOnAWorkerAndCompletesOnTheMainThread) {
    FileAssetStore store(root_);
    const auto mainThread = std::this_thread::get_id();
    // The coroutine uses the captured store through the closure, so the closure is kept in a named
    // variable that outlives the task. The path is taken by value for the same reason.
    auto load = [&](std::string path) -> Task<std::pair<DataAsset, std::thread::id>> {
        DataAsset asset = co_await store.LoadAsync(std::move(path));
        // The thread id is read after the await, so it names the thread that resumed the
        // coroutine.
        std::pair<DataAsset, std::thread::id> result{std::move(asset), std::this_thread::get_id()};
        co_return result;
    };
    auto ok = load("Configuration/Item");
    auto missing = store.LoadAsync("Configuration/Spell");
    auto& loop = FrameLoop::Main();
    // Completions reach the main thread through the loop, so it has to be stepped while the worker
    // reads. The step count is bounded so that a load which never finishes fails the test instead
    // of hanging it.
    for (int i = 0; i < 10000 && !(ok.IsCompleted() && missing.IsCompleted()); ++i) {
        loop.Step(1.0 / 60.0);
        std::this_thread::yield();
    }
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    EXPECT_EQ(ok.Result().first.text, "id,rarity\n1001,Common\n");
    EXPECT_EQ(ok.Result().second, mainThread);
    // A missing file does not throw from LoadAsync itself; the task faults, and Result() raises
    // the same failure as Read.
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(
        FailureOf([&] { missing.Result(); }).starts_with("IOException: Configuration/Spell: no file"));
}

TEST_F(FileAssetStoreTest, TheDataFolderComesFromTheVariableElseFromTheTree) {
    ::setenv(FileAssetStore::kRootVariable, root_.c_str(), 1);
    // A store looks up its default root once, in its constructor, so the variable must be set
    // before the shared store is made.
    EXPECT_EQ(FileAssetStore::FindDefaultRoot(), root_);
    EXPECT_EQ(FileAssetStore::Main().Read("Configuration/Item").format, DataFormat::Csv);
    ::unsetenv(FileAssetStore::kRootVariable);
    // Tests run from the source tree, whose data folder holds the shipped tables.
    EXPECT_TRUE(fs::is_directory(FileAssetStore::FindDefaultRoot() / "Configuration"));
}

}  // namespace
}  // namespace platform
