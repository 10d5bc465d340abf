#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "config/loader/catalogue_tables.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"

namespace Game::Config {
namespace {

class JsonRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Loader::ResetForTesting();
    }
    void TearDown() override {
        Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }

    static std::shared_ptr<const TableSet> LoadShipped() {
        platform::FileAssetStore store(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data");
        auto load = Loader::LoadConfigAsync(store);
        platform::RunUntilComplete(platform::FrameLoop::Main(), load);
        load.Result();
        return Loader::Current();
    }
};

// Every table of the shipped data, whatever its own text form, exports to JSON and reads back
// as the same records: the same keys in the same order, no bad member, and an export of what
// was read is the first export byte for byte. It goes over the catalogue, so a table added
// later is held to this too.
TEST_F(JsonRoundTripTest, EveryShippedTableReadsBackFromItsJsonExport) {
    auto set = LoadShipped();
    ASSERT_TRUE(set);
    size_t visited = 0;
    ForEachTable(*set, [&](const CatalogueRow& row, const auto& loaded) {
        SCOPED_TRACE(std::string(row.property));
        ++visited;
        ASSERT_TRUE(loaded);
        using Table = std::remove_cvref_t<decltype(*loaded)>;
        Table source = *loaded;
        source.serializerType = SerializerType::Json;
        auto json = source.TryExport();
        ASSERT_FALSE(json.IsErr()) << *json.Message;

        Table back;
        back.serializerType = SerializerType::Json;
        back.SetAssetPath(std::string(row.path));
        platform::ConsoleCapture capture;
        auto report = back.TryImport(json.Value);
        ASSERT_FALSE(report.IsErr()) << *report.Message;
        EXPECT_TRUE(report.Value.CellErrors.empty());
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);

        ASSERT_EQ(back.Records().Count(), loaded->Records().Count());
        auto expected = loaded->Records().begin();
        for (const auto& [key, record] : back.Records()) {
            EXPECT_TRUE(key == expected->first)
                << KeyText(key) << " read back for " << KeyText(expected->first);
            ++expected;
        }
        auto again = back.TryExport();
        ASSERT_FALSE(again.IsErr()) << *again.Message;
        EXPECT_EQ(again.Value, json.Value);
    });
    EXPECT_EQ(visited, kCatalogue.size());
}

}  // namespace
}  // namespace Game::Config
