/*
 * Converts CSV text into a grid of records, and the grid into CSV or JSON. GetDatableMetadata has
 * CSVParser cut the text into rows and passes them to one of two fillers, chosen by
 * IsFirstRowHeader: columns under a header row, or a single record with one named field per row.
 * Both move cell texts out of the rows and match names through FieldOf. ToCsv and ToJson read only
 * DataTable, so they also work on a grid filled by hand.
 */
#include "core/csv/data_table_metadata.h"

#include <algorithm>
#include <cctype>

#include "core/csv/csv_parser.h"
#include "platform/json/utf8.h"

namespace Quendar::Core::Scripts::Utility::CSV {

namespace {

bool ContinuesRecord(const std::vector<std::string>& cells) {
    return cells.empty() || cells.front().empty() || cells.front().front() == '#';
}

bool IsBlank(std::string_view text) {
    // Empty text counts as blank. The parameter is unsigned char because isspace is undefined for
    // the negative values that bytes above 0x7f can have as char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A header name that is a note rather than a column.
bool IsComment(std::string_view name) {
    return IsBlank(name) || name.front() == '#';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

DataTableMetadata::DataTableMetadata(std::vector<std::string> columns, bool isFirstRowHeader)
    : IsFirstRowHeader(isFirstRowHeader), columns_(std::move(columns)) {}

int32_t DataTableMetadata::FieldOf(std::string_view column) const {
    // The comparison is exact, so case and surrounding blanks matter; of equal names the first
    // position wins.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column) return static_cast<int32_t>(i);
    return -1;
}

Result<> DataTableMetadata::GetDatableMetadata(std::string_view csvText) {
    // Clearing comes before parsing, so a refill does not mix with the previous text and a failed
    // call leaves the grid empty.
    DataTable.clear();
    RecordLines.clear();
    UnknownColumns.clear();
    RowsWithExtraCells.clear();
    auto rows = CSVParser::ChopRows(csvText);
    if (!IsFirstRowHeader) {
        if (rows.empty()) return Result<>::Err("The text has no rows");
        FillSingleRecord(rows);
        return Result<>::Ok();
    }
    auto header =
        std::find_if(rows.begin(), rows.end(), [](const CsvRow& r) { return !ContinuesRecord(r.Cells); });
    if (header == rows.end()) return Result<>::Err("The text has no header row");
    FillHeaderLayout(rows, static_cast<size_t>(header - rows.begin()));
    return Result<>::Ok();
}

void DataTableMetadata::FillHeaderLayout(std::vector<CsvRow>& rows, size_t header) {
    // This reference into rows stays usable because cells are moved out only from rows after the
    // header.
    const auto& names = rows[header].Cells;
    std::vector<int32_t> fieldOfColumn(names.size());
    for (size_t j = 0; j < names.size(); ++j) {
        fieldOfColumn[j] = FieldOf(names[j]);
        if (fieldOfColumn[j] < 0 && !IsComment(names[j]))
            UnknownColumns.push_back({static_cast<int32_t>(j + 1), names[j]});
    }

    size_t first = header + 1;
    // Each pass consumes one record as the half-open range [first, last). The first inner loop
    // matters only for continuation rows directly under the header, which have no record to join.
    while (first < rows.size()) {
        // A record: its starting row and the continuation rows after it.
        while (first < rows.size() && ContinuesRecord(rows[first].Cells)) ++first;
        if (first == rows.size()) break;
        size_t last = first + 1;
        while (last < rows.size() && ContinuesRecord(rows[last].Cells)) ++last;

        for (size_t r = first; r < last; ++r) {
            int32_t extra = 0;
            for (size_t j = names.size(); j < rows[r].Cells.size(); ++j) {
                const auto& cell = rows[r].Cells[j];
                extra += !IsBlank(cell) && cell.front() != '#';
            }
            if (extra > 0) RowsWithExtraCells.push_back({rows[r].Line, extra});
        }
        auto& record = DataTable.emplace_back();
        record.reserve(names.size());
        // Pushed together with the record, so RecordLines[i] belongs to DataTable[i].
        RecordLines.push_back(rows[first].Line);
        for (size_t j = 0; j < names.size(); ++j) {
            if (fieldOfColumn[j] < 0) continue;
            DataTableField field;
            field.Field = fieldOfColumn[j];
            field.Name = names[j];
            field.Column = static_cast<int32_t>(j + 1);
            field.Data.reserve(last - first);
            field.Lines.reserve(last - first);
            for (size_t r = first; r < last; ++r) {
                auto& cells = rows[r].Cells;
                if (j >= cells.size()) continue;
                auto& cell = cells[j];
                if ((!cell.empty() && cell.front() == '#') || IsBlank(cell)) continue;
                field.Data.push_back(std::move(cell));
                field.Lines.push_back(rows[r].Line);
            }
            record.push_back(std::move(field));
        }
        first = last;
    }
}

// Needs at least one row, which the caller checks. A row level,3,4 becomes a field named level
// with Data {3, 4}, both entries carrying that row's line. Unlike the header layout, blank value
// cells are kept.
void DataTableMetadata::FillSingleRecord(std::vector<CsvRow>& rows) {
    auto& record = DataTable.emplace_back();
    RecordLines.push_back(rows.front().Line);
    for (auto& row : rows) {
        const auto& name = row.Cells.front();
        int32_t field = FieldOf(name);
        if (IsComment(name)) continue;
        if (field < 0) {
            UnknownColumns.push_back({1, name});
            continue;
        }
        DataTableField entry{field, name, {}, {}, 1};
        for (size_t j = 1; j < row.Cells.size(); ++j) {
            entry.Data.push_back(std::move(row.Cells[j]));
            entry.Lines.push_back(row.Line);
        }
        record.push_back(std::move(entry));
    }
}

Result<std::string> DataTableMetadata::ToCsv() const {
    if (DataTable.empty()) return Result<std::string>::Err();
    const std::string_view eol = CSVParser::GetOSLineEnding();
    std::string text;
    // The names come from the first record, so the other records must list the same fields in the
    // same order for their cells to stand under them.
    for (size_t i = 0; i < DataTable.front().size(); ++i) {
        if (i) text += ',';
        text += DataTable.front()[i].Name;
    }
    for (const auto& record : DataTable) {
        size_t lines = 0;
        for (const auto& field : record) lines = std::max(lines, field.Data.size());
        for (size_t k = 0; k < lines; ++k) {
            std::string line;
            for (const auto& field : record) {
                if (k < field.Data.size()) line += Trim(field.Data[k]);
                // The comma is added even for a column with no k-th value, which keeps later
                // columns in place; the surplus at the end is cut below. Values {1, 2} in a third
                // column can so give a second line ,,2.
                line += ',';
            }
            while (!line.empty() && line.back() == ',') line.pop_back();
            // The line ending goes before the line, so the text ends without one.
            text += eol;
            text += line;
        }
    }
    return Result<std::string>::Ok(std::move(text));
}

Result<std::string> DataTableMetadata::ToJson() const {
    if (DataTable.empty()) return Result<std::string>::Err();
    auto array = nlohmann::json::array();
    for (size_t i = 0; i < DataTable.size(); ++i) {
        for (const auto& field : DataTable[i]) {
            if (!platform::json::IsValidUtf8(field.Name))
                return Result<std::string>::Err("The name of column " + std::to_string(field.Column) +
                                                " is not valid UTF-8");
            // dump() throws on invalid UTF-8 by default, so it is looked for here, where column
            // and line can still be named. Only the first value is checked because only that one
            // is written.
            if (!field.Data.empty() && !platform::json::IsValidUtf8(field.Data.front())) {
                std::string where = field.Lines.empty() ? "record " + std::to_string(i + 1)
                                                        : "line " + std::to_string(field.Lines.front());
                return Result<std::string>::Err("The cell of column " + field.Name + " on " + where +
                                                " is not valid UTF-8");
            }
        }
        array.push_back(DataTableField::Json(DataTable[i]));
    }
    try {
        return Result<std::string>::Ok(array.dump());
    } catch (const nlohmann::json::exception& e) {
        return Result<std::string>::Err(std::string(e.what()));
    }
}

}  // namespace Quendar::Core::Scripts::Utility::CSV
