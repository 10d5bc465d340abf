/*
 * Builds one CSV text in memory and times four things on it: the full import into typed records,
 * the split into cells, a plain copy with a line count, and lookups in the imported table. The
 * first three report the same item and byte totals per iteration, so the cost of each layer can be
 * read off by comparing them. The text is made on first use and shared, and each bench asks for it
 * before its timed loop.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "config/records/data_table_config_impl.h"
#include "core/csv/csv_parser.h"

// A 2,000-row item-like table imported from CSV through the field lists, against the text
// layer alone and against reading the same bytes once.
namespace bench_table {

enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
ENUM_NAMES(Rarity, Common, Rare, Epic, Legendary)

struct Range {
    int32_t low = 0;
    int32_t high = 0;
};

// "low~high", as the game's cell converters read their cells.
struct RangeCsvConverter {
    // Splits at the first '~' and reads each side as a plain number: "3~6" gives low 3 and high 6.
    static void ReadCell(std::string_view cell, Range& value, platform::json::ReadContext& ctx) {
        size_t tilde = cell.find('~');
        if (tilde == std::string_view::npos) platform::json::FailRead(ctx, "Invalid Range format");
        Game::Config::ReadPlainCell(cell.substr(0, tilde), value.low, ctx);
        Game::Config::ReadPlainCell(cell.substr(tilde + 1), value.high, ctx);
    }
    static std::optional<std::string> WriteCell(const Range& v) {
        return std::to_string(v.low) + "~" + std::to_string(v.high);
    }
    static void Write(platform::json::JsonWriter& w, const Range& v, platform::json::WriteContext&) {
        w.String(*WriteCell(v));
    }
    // The JSON form is the cell text itself, so the value must be a string and goes through the
    // same parsing as a CSV cell.
    static void Read(const platform::json::Json& j, Range& v, platform::json::ReadContext& ctx) {
        ReadCell(j.get_ref<const std::string&>(), v, ctx);
    }
};

// The fields cover the kinds of cell an import has to convert: integer, text, enum name, float,
// bool, a cell with its own converter, and a list.
struct ItemRecord {
    int32_t id = 0;
    std::string name;
    Rarity rarity = Rarity::Common;
    int32_t maxRank = 1;
    float weight = 1;
    bool stackable = false;
    Range damage;
    std::string triggerAction;
    std::vector<std::string> passives;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ItemRecord, FIELD(id), FIELD(name), FIELD(rarity), FIELD(maxRank), FIELD(weight),
              FIELD(stackable), FIELD_WITH(damage, RangeCsvConverter), FIELD(triggerAction), FIELD(passives))
class ItemTable final : public Game::Config::DataTableConfig<int32_t, ItemRecord> {};

constexpr int kRows = 2000;

const std::string& TableText() {
    static const std::string text = [] {
        std::string csv = "id,name,rarity,maxRank,weight,stackable,damage,triggerAction,passives\n";
        for (int i = 1; i <= kRows; ++i) {
            // The name is quoted because it holds a comma, so the parser's quote handling is part
            // of the cost. For i = 4 the line is: 4,"Item 4, the
            // bold",Legendary,5,1.000000,false,4~7,item_4,passive_4
            csv += std::to_string(i) + ",\"Item " + std::to_string(i) + ", the bold\"," +
                   (i % 4 == 0 ? "Legendary" : "Common") + "," + std::to_string(i % 5 + 1) + "," +
                   std::to_string(0.25 * (i % 9)) + "," + (i % 2 ? "true" : "false") + "," +
                   std::to_string(i % 7) + "~" + std::to_string(i % 7 + 3) + ",item_" + std::to_string(i) +
                   ",passive_" + std::to_string(i % 13) + "\n";
            // Eight empty cells put the value under passives, the ninth column. This happens 666
            // times in 2,000 records, so the text has 2,667 lines with the header, while the
            // benches count 2,000 items.
            if (i % 3 == 0) csv += ",,,,,,,,passive_" + std::to_string(i % 11) + "\n";  // a second list row
        }
        return csv;
    }();
    return text;
}

void BM_ConfigTableImportCsv(benchmark::State& state) {
    const std::string& text = TableText();
    ItemTable table;
    table.serializerType = Game::Config::SerializerType::Csv;
    for (auto _ : state) {
        auto report = table.TryImport(text);
        // Both checks are needed: a report that is not an error can still list cells that failed,
        // and a time measured over failed cells would mean little.
        if (report.IsErr() || !report.Value.CellErrors.empty()) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(table.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigTableImportCsv)->Unit(benchmark::kMicrosecond);

// The text layer alone: lines split into cells.
void BM_ConfigTableChopCsv(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        auto rows = Quendar::Core::Scripts::Utility::CSV::CSVParser::ChopRows(text);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigTableChopCsv)->Unit(benchmark::kMicrosecond);

// Reading the same bytes once: a copy and a count of the lines.
void BM_ConfigTableReadBytes(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        std::string copy(text);
        // Counting the newlines reads every byte of the copy and gives a result that DoNotOptimize
        // can keep alive.
        benchmark::DoNotOptimize(std::count(copy.begin(), copy.end(), '\n'));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigTableReadBytes)->Unit(benchmark::kMicrosecond);

// A hit of the indexer: one hash probe, no allocation.
void BM_ConfigTableIndexerHit(benchmark::State& state) {
    ItemTable table;
    table.serializerType = Game::Config::SerializerType::Csv;
    (void)table.TryImport(TableText());
    int32_t key = 0;
    for (auto _ : state) {
        // Walks the ids 1 to 2,000 and wraps: 0 gives 1, 1,999 gives 2,000, and 2,000 gives 1
        // again. These are the ids TableText writes, so no lookup asks for an id outside the
        // table.
        key = key % kRows + 1;
        benchmark::DoNotOptimize(table[key]);
    }
}
BENCHMARK(BM_ConfigTableIndexerHit);

}  // namespace bench_table
