#pragma once

// The bodies of a table's import and export. They instantiate the cell readers and writers of
// every field, the heaviest compile of any table, so only the table import shards include this
// file (each table's bodies are compiled once there, kept out of line by `used`) and every other
// file links to them; a table outside the catalogue, such as a test's own, includes it too.

#include "config/records/data_table_config.h"

namespace Game::Config {

template <class K, class T>
requires IConfigRecord<T, K> && platform::json::HasFields<T>
[[gnu::used]] Quendar::Core::Result<ImportReport> DataTableConfig<K, T>::ImportCsv(std::string_view text) {
    using Quendar::Core::Scripts::Utility::CSV::DataTableMetadata;
    if (auto duplicate = DuplicateColumn()) return Fail("the column " + *duplicate + " names two fields");
    DataTableMetadata grid(Columns(), true);
    if (auto filled = grid.GetDatableMetadata(text); filled.IsErr()) return Fail(*filled.Message);
    if (grid.DataTable.empty()) return Fail("the table has no rows");

    static constexpr auto readers = CellReaders(std::make_index_sequence<kFieldCount>{});
    const auto& keyFields = KeyFields();
    ImportReport report;
    for (auto& unknown : grid.UnknownColumns)
        report.UnknownColumns.push_back({unknown.Column, std::move(unknown.Name)});
    for (const auto& extra : grid.RowsWithExtraCells)
        report.RowsWithExtraCells.emplace_back(extra.Line, extra.Count);
    // Every record of the grid has the same columns: the first tells whether the key has one.
    const auto names = Columns();
    std::optional<std::string> missingKey;
    for (size_t f = 0; f < kFieldCount && !missingKey; ++f)
        if (keyFields[f]) missingKey = names[f];
    for (const auto& field : grid.DataTable.front())
        if (keyFields[static_cast<size_t>(field.Field)]) missingKey.reset();
    if (missingKey && grid.DataTable.size() > 1)
        return Fail("the header has no column " + *missingKey + ", which holds the key");
    std::optional<std::string> keyError;
    std::vector<T> records(grid.DataTable.size());
    std::vector<int32_t> rows;
    rows.reserve(records.size());
    platform::json::ReadContext ctx(CellSettings());
    for (size_t r = 0; r < grid.DataTable.size(); ++r) {
        auto& fields = grid.DataTable[r];
        rows.push_back(grid.RecordLines[r]);
        for (auto& field : fields) {
            ctx.path.clear();
            ctx.path.push_back({field.Name});
            try {
                readers[static_cast<size_t>(field.Field)](field.Data, records[r], ctx);
            } catch (const std::exception& e) {
                int32_t row = field.Lines.empty() ? grid.RecordLines[r] : field.Lines.front();
                std::string message = e.what();
                // A NUL ends the exception's text: quote the whole cell behind it.
                for (const auto& cell : field.Data)
                    if (cell.find('\0') != std::string::npos) message += " The cell: \"" + cell + "\".";
                message = Quendar::Core::Scripts::Utility::CSV::EscapedBytes(message);
                if (keyFields[static_cast<size_t>(field.Field)] && !keyError)
                    keyError = "row " + std::to_string(row) + ": the key cell " + field.Name + " (column " +
                               std::to_string(field.Column) + ") cannot be read: " + message;
                LogCellError(report, row, field.Column, field.Name, std::move(message));
            }
        }
    }
    // Like any bad cell, an unreadable key keeps its default and is reported (the content check
    // fails on it); when that default then collides with another key, the unreadable cell is
    // the fault to name, not the duplicate it made.
    report.Records = records.size();
    if (auto replaced = Replace(std::move(records), std::move(rows)); replaced.IsErr())
        return keyError ? Fail(*keyError) : replaced;
    return Quendar::Core::Result<ImportReport>::Ok(std::move(report));
}

template <class K, class T>
requires IConfigRecord<T, K> && platform::json::HasFields<T>
[[gnu::used]] Quendar::Core::Result<ImportReport> DataTableConfig<K, T>::ImportJson(std::string_view text) {
    platform::json::Json root;
    try {
        root = platform::json::ParseText(text, false);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!root.is_array()) return Fail("the text is not a JSON array of records");
    const auto& settings = jsonSerializerSettings();
    ImportReport report;
    std::vector<T> records(root.size());
    std::vector<int32_t> rows;
    try {
        for (size_t i = 0; i < records.size(); ++i) {
            platform::json::ReadContext ctx(settings);
            ctx.path.push_back({{}, static_cast<int64_t>(i)});
            platform::json::ReadValue(root[i], records[i], ctx);
            for (int e = 0; e < ctx.memberErrors; ++e)
                report.CellErrors.push_back({static_cast<int32_t>(i), 0, {}, "member error"});
            rows.push_back(static_cast<int32_t>(i));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    report.Records = records.size();
    if (auto replaced = Replace(std::move(records), {}); replaced.IsErr()) return replaced;
    return Quendar::Core::Result<ImportReport>::Ok(std::move(report));
}

template <class K, class T>
requires IConfigRecord<T, K> && platform::json::HasFields<T>
[[gnu::used]] Quendar::Core::Result<std::string> DataTableConfig<K, T>::ExportJson() const {
    const auto& settings = jsonSerializerSettings();
    try {
        platform::json::JsonWriter writer(settings.indent);
        platform::json::WriteContext ctx(settings);
        writer.BeginArray();
        for (const auto& record : records_.Values()) platform::json::WriteValue(writer, record, ctx);
        writer.EndArray();
        return Quendar::Core::Result<std::string>::Ok(writer.Take());
    } catch (const std::exception& e) {
        return Quendar::Core::Result<std::string>::Err(Source() + ": " + e.what());
    }
}

template <class K, class T>
requires IConfigRecord<T, K> && platform::json::HasFields<T>
[[gnu::used]] Quendar::Core::Result<std::string> DataTableConfig<K, T>::ExportCsv() const {
    using Quendar::Core::Scripts::Utility::CSV::DataTableField;
    using Quendar::Core::Scripts::Utility::CSV::DataTableMetadata;
    if (auto duplicate = DuplicateColumn())
        return Quendar::Core::Result<std::string>::Err(Source() + ": the column " + *duplicate +
                                                       " names two fields");
    DataTableMetadata grid(Columns(), true);
    const auto& settings = jsonSerializerSettings();
    try {
        for (const auto& record : records_.Values()) {
            auto& row = grid.DataTable.emplace_back();
            int32_t index = 0;
            platform::json::ForEachField<T>([&](const auto& field) {
                DataTableField entry;
                entry.Field = index++;
                entry.Name = std::string(field.key);
                entry.Column = index;
                entry.Data = detail::WriteFieldCells(field, record, settings);
                row.push_back(std::move(entry));
            });
        }
    } catch (const std::exception& e) {
        return Quendar::Core::Result<std::string>::Err(Source() + ": " + e.what());
    }
    return grid.ToCsv();
}

}  // namespace Game::Config
