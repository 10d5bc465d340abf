#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/csv_parser.h"
#include "core/csv/data_table_field.h"
#include "core/result.h"

namespace Quendar::Core::Scripts::Utility::CSV {

// The grid through which a table passes on its way between CSV text and records: one entry per
// record, each an array of DataTableField in column order. The record side (which columns a
// record has, how a value becomes cell text) belongs to the table; this grid only knows texts.
class DataTableMetadata {
public:
    // A header cell that names no column of the record: its cells are not read.
    struct UnknownColumn {
        int32_t Column = 0;  // 1-based
        std::string Name;
        bool operator==(const UnknownColumn&) const = default;
    };

    // `columns`: the record's column names in field order (the column map).
    DataTableMetadata(std::vector<std::string> columns, bool isFirstRowHeader);

    bool IsFirstRowHeader;
    std::vector<std::vector<DataTableField>> DataTable;
    // The 1-based text line on which each record of DataTable starts (read from text only).
    std::vector<int32_t> RecordLines;
    // The named header columns (single record: rows) that no field takes, in text order. Blank
    // and "#" names are comments and not listed.
    std::vector<UnknownColumn> UnknownColumns;
    // A row holding cells past the header's last column: they are not read.
    struct ExtraCells {
        int32_t Line = 0;  // 1-based text line
        int32_t Count = 0;
        bool operator==(const ExtraCells&) const = default;
    };
    std::vector<ExtraCells> RowsWithExtraCells;

    const std::vector<std::string>& Columns() const { return columns_; }
    // The field position of a column name, or -1.
    int32_t FieldOf(std::string_view column) const;

    // Fills the grid from CSV text. Header layout: the first row that starts with a cell names
    // the columns; every later row with a non-empty first cell (not a "#" cell) starts a record,
    // the rows after it continue the record. Fails when the text has no header row.
    Result<> GetDatableMetadata(std::string_view csvText);

    // The grid as CSV text: the header row, then each record over as many lines as its longest
    // column. Error (empty message) when the grid is empty.
    Result<std::string> ToCsv() const;
    // The grid as a JSON array of objects, one string member per mapped column (its first value),
    // built through the JSON library so no cell text can leave its string.
    Result<std::string> ToJson() const;

private:
    void FillHeaderLayout(std::vector<CsvRow>& rows, size_t header);
    void FillSingleRecord(std::vector<CsvRow>& rows);

    std::vector<std::string> columns_;
};

}  // namespace Quendar::Core::Scripts::Utility::CSV
