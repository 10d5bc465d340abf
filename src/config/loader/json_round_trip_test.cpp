#include <gtest/gtest.h>

#include <concepts>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <type_traits>

#include "config/loader/catalogue_tables.h"
#include "config/loader/loader.h"
#include "core/csv/csv_parser.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/json/record_json.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/type_traits.h"

namespace Game::Config {
namespace {

// Whether == compares a value all the way down (a list of records without == has one in name
// only).
template <class T>
constexpr bool DeepComparable() {
    if constexpr (platform::IsVector<T>::value || platform::IsOptional<T>::value)
        return DeepComparable<typename T::value_type>();
    else if constexpr (platform::IsMap<T>::value)
        return DeepComparable<typename T::key_type>() && DeepComparable<typename T::mapped_type>();
    else
        return std::equality_comparable<T>;
}

// One member's JSON text, written as its record writes it (through the field's converter).
template <class Field, class Member>
std::string MemberJson(const Field& field, const Member& member) {
    (void)field;
    const platform::json::JsonSettings settings;
    platform::json::JsonWriter writer;
    platform::json::WriteContext ctx(settings);
    if constexpr (Field::kHasConverter)
        Field::converter_type::Write(writer, member, ctx);
    else
        platform::json::WriteValue(writer, member, ctx);
    return writer.Take();
}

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

// The export is held to the CSV text the table ships as, not to a second export of its own: every
// column of the source is a member of every exported record, and the record read back from the
// export holds, field by field, what the source's cells gave. A writer that dropped or bent a
// field would read back its default here.
TEST_F(JsonRoundTripTest, EveryCsvTableReadsBackFromJsonAsItsSourceCellByCell) {
    auto set = LoadShipped();
    ASSERT_TRUE(set);
    const auto data = std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data";
    size_t csvTables = 0;
    size_t comparedCells = 0;
    ForEachTable(*set, [&](const CatalogueRow& row, const auto& loaded) {
        SCOPED_TRACE(std::string(row.property));
        ASSERT_TRUE(loaded);
        const auto source = data / (std::string(row.path) + ".csv");
        if (!std::filesystem::exists(source)) return;
        ++csvTables;
        std::ifstream in(source, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto lines = Quendar::Core::Scripts::Utility::CSV::CSVParser::ChopFromCsv(text);
        ASSERT_FALSE(lines.empty());
        std::set<std::string> columns;
        for (const auto& cell : lines.front()) columns.insert(std::string(detail::TrimCell(cell)));

        using Table = std::remove_cvref_t<decltype(*loaded)>;
        using Record = std::remove_cvref_t<decltype(loaded->Records().begin()->second)>;
        Table exported = *loaded;
        exported.serializerType = SerializerType::Json;
        auto json = exported.TryExport();
        ASSERT_FALSE(json.IsErr()) << *json.Message;
        const auto objects = platform::json::ParseText(json.Value, true);
        ASSERT_TRUE(objects.is_array());
        Table back;
        back.serializerType = SerializerType::Json;
        back.SetAssetPath(std::string(row.path));
        ASSERT_FALSE(back.TryImport(json.Value).IsErr());
        ASSERT_EQ(back.Records().Count(), loaded->Records().Count());
        ASSERT_EQ(objects.size(), loaded->Records().Count());

        auto original = loaded->Records().begin();
        size_t index = 0;
        for (const auto& [key, record] : back.Records()) {
            const auto& object = objects[index++];
            const Record& expected = original->second;
            ++original;
            platform::json::ForEachField<Record>([&](const auto& field) {
                const std::string column(field.key);
                if (!columns.contains(column)) return;
                EXPECT_TRUE(object.contains(column)) << KeyText(key) << ": no member " << column;
                using Member = std::remove_cvref_t<decltype(field.Of(record))>;
                ++comparedCells;
                if constexpr (DeepComparable<Member>()) {
                    EXPECT_TRUE(field.Of(record) == field.Of(expected))
                        << KeyText(key) << ", column " << column << ": not the source's value";
                } else {
                    // Lists of records without ==: by the member's own JSON form.
                    EXPECT_EQ(MemberJson(field, field.Of(record)), MemberJson(field, field.Of(expected)))
                        << KeyText(key) << ", column " << column;
                }
            });
        }
    });
    EXPECT_GT(csvTables, 30u);
    EXPECT_GT(comparedCells, 1000u);
}

}  // namespace
}  // namespace Game::Config
