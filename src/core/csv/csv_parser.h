#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace Quendar::Core::Scripts::Utility::CSV {

// One line of a CSV text that holds cells, with its 1-based line number for diagnostics.
struct CsvRow {
    int32_t Line = 0;
    std::vector<std::string> Cells;
};

// The cell grammar of the spreadsheet exports. A text is split into lines first, so a quoted
// cell never spans lines. Cells are not trimmed; a doubled quote inside a quoted cell stays
// doubled; a backslash is an ordinary character.
class CSVParser {
public:
    // The rows of `text`: comment lines ("#...") and lines of nothing but commas and blanks are
    // dropped.
    static std::vector<std::vector<std::string>> ChopFromCsv(std::string_view text);
    // As ChopFromCsv, keeping each row's line number.
    static std::vector<CsvRow> ChopRows(std::string_view text);
    // The cells of one line; an error (empty message) for a comment or blank line.
    static Result<std::vector<std::string>> GetCsvMatch(std::string_view line);
    // Reads the cells of one line into `cells`; false for a comment or blank line.
    static bool SplitLine(std::string_view line, std::vector<std::string>& cells);
    static std::string_view GetOSLineEnding() { return "\n"; }
    // A text as one cell of a line: quoted (inner quotes doubled) when it holds a comma or a
    // carriage return, begins with a quote or "#", or has blanks at either end; else unchanged.
    // Reading keeps doubled quotes doubled, so a quoted text with quotes does not come back alike.
    static std::string QuoteCell(std::string_view text);
};

}  // namespace Quendar::Core::Scripts::Utility::CSV
