#include "config/content_check/content_check.h"

namespace Game::Config {

std::string ToString(const ContentFailure& failure) {
    std::string text = failure.table;
    if (!failure.row.empty()) text += " row " + failure.row;
    if (!failure.cell.empty()) text += ", cell " + failure.cell;
    return text + ": " + failure.message;
}

std::vector<ContentFailure> CheckContent(const TableSet& set) {
    std::vector<ContentFailure> failures;
    for (const auto& table : set.report.tables)
        for (const auto& error : table.cellErrors)
            failures.push_back({std::string(table.path), "line " + std::to_string(error.Row),
                                error.Field + " (column " + std::to_string(error.Column) + ")",
                                "the cell cannot be read: " + error.Message});
    return failures;
}

}  // namespace Game::Config
