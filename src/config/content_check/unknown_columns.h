#pragma once

#include <string>
#include <vector>

#include "config/content_check/content_check.h"
#include "config/loader/load_report.h"
#include "core/csv/escaped_bytes.h"

namespace Game::Config {

// A column of a shipped table that no field reads is data that silently goes nowhere (a typo in
// a header, a column renamed on one side only): one failure per column, in load order.
inline void AddUnknownColumns(const LoadReport& report, std::vector<ContentFailure>& failures) {
    for (const auto& table : report.tables)
        for (const auto& column : table.unknownColumns)
            failures.push_back({std::string(table.path), "", "",
                                "the header column " +
                                    Quendar::Core::Scripts::Utility::CSV::EscapedBytes(column.Name) +
                                    " (column " + std::to_string(column.Column) + ") is not a field of " +
                                    std::string(table.tableClass)});
    // Cells past the header: data that no column names, so none is read.
    for (const auto& table : report.tables)
        for (const auto& [line, count] : table.rowsWithExtraCells)
            failures.push_back({std::string(table.path), "line " + std::to_string(line), "",
                                std::to_string(count) + (count == 1 ? " cell" : " cells") +
                                    " past the header's last column"});
}

}  // namespace Game::Config
