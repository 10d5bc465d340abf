#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game::Config {

// A cell (or JSON member) that could not be read; its field kept its default.
struct CellError {
    int32_t Row = 0;     // CSV: the 1-based text line; JSON: the 0-based index of the record
    int32_t Column = 0;  // CSV: the 1-based column; JSON: 0
    std::string Field;
    std::string Message;
};

// A CSV header column that names no field of the record: read past, its cells ignored.
struct UnknownColumn {
    int32_t Column = 0;  // 1-based
    std::string Name;

    bool operator==(const UnknownColumn&) const = default;
};

// What an import read, for the content check: every logged cell error and every column that
// no field took.
struct ImportReport {
    size_t Records = 0;
    std::vector<CellError> CellErrors;
    std::vector<UnknownColumn> UnknownColumns;
    // Rows with cells past the header's last column: (text line, how many).
    std::vector<std::pair<int32_t, int32_t>> RowsWithExtraCells;
};

}  // namespace Game::Config
