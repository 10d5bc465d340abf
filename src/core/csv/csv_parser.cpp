#include "core/csv/csv_parser.h"

#include <algorithm>

namespace Quendar::Core::Scripts::Utility::CSV {

namespace {

bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            return false;
    return true;
}

bool EndsCell(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// A quoted cell starting at `open` (the opening quote): the end of its text (the index of the
// closing quote), or npos when there is none. Items are a non-quote character or a doubled
// quote; the longest run of items that a quote follows wins, as a backtracking match would.
size_t QuotedEnd(std::string_view line, size_t open) {
    size_t i = open + 1;
    std::vector<size_t> pairStarts;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            pairStarts.push_back(i);
            i += 2;
        } else {
            break;
        }
    }
    if (i < line.size() && i > open + 1) return i;  // a lone quote closes the cell
    // No closing quote after the greedy run: give back doubled quotes from the end, each one's
    // first quote may close the cell.
    for (auto it = pairStarts.rbegin(); it != pairStarts.rend(); ++it)
        if (*it > open + 1) return *it;
    return std::string_view::npos;
}

}  // namespace

bool CSVParser::SplitLine(std::string_view line, std::vector<std::string>& cells) {
    cells.clear();
    if (!line.empty() && line.front() == '#') return false;
    if (IsBlankLine(line)) return false;
    size_t p = 0;
    while (p < line.size()) {
        char c = line[p];
        if (EndsCell(c)) {
            // An empty cell; its comma (if that is what follows) is consumed. A carriage return
            // gives one empty cell and is stepped over.
            cells.emplace_back();
            ++p;
            continue;
        }
        if (c == '"') {
            size_t close = QuotedEnd(line, p);
            if (close != std::string_view::npos) {
                cells.emplace_back(line.substr(p + 1, close - p - 1));
                p = close + 1;
                if (p < line.size() && line[p] == ',') ++p;
                continue;
            }
        }
        size_t end = p;
        while (end < line.size() && !EndsCell(line[end])) ++end;
        cells.emplace_back(line.substr(p, end - p));
        p = end;
        if (p < line.size() && line[p] == ',') ++p;
    }
    return true;
}

Result<std::vector<std::string>> CSVParser::GetCsvMatch(std::string_view line) {
    std::vector<std::string> cells;
    if (!SplitLine(line, cells)) return Result<std::vector<std::string>>::Err();
    return Result<std::vector<std::string>>::Ok(std::move(cells));
}

std::vector<CsvRow> CSVParser::ChopRows(std::string_view text) {
    std::vector<CsvRow> rows;
    rows.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int32_t line = 0;
    size_t start = 0;
    std::vector<std::string> cells;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        if (SplitLine(text.substr(start, end - start), cells)) {
            size_t width = cells.size();
            rows.push_back({line, std::move(cells)});
            cells = {};
            cells.reserve(width);  // rows of a table are alike
        }
        start = end + 1;
    }
    return rows;
}

std::vector<std::vector<std::string>> CSVParser::ChopFromCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (auto& row : ChopRows(text)) rows.push_back(std::move(row.Cells));
    return rows;
}

std::string CSVParser::QuoteCell(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    bool quote =
        !text.empty() && (text.front() == '"' || text.front() == '#' || isBlank(text.front()) ||
                          isBlank(text.back()) || text.find_first_of(",\r") != std::string_view::npos);
    if (!quote) return std::string(text);
    std::string cell;
    cell.reserve(text.size() + 2);
    cell += '"';
    for (char c : text) {
        cell += c;
        if (c == '"') cell += '"';
    }
    cell += '"';
    return cell;
}

}  // namespace Quendar::Core::Scripts::Utility::CSV
