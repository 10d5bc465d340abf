#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/records/import_report.h"

namespace Game::Config {

// How one table of a set was loaded.
struct TableLoad {
    int32_t number = 0;           // its catalogue row
    std::string_view property;    // "Passive.PerkConfig"
    std::string_view tableClass;  // "PassiveConfig"
    std::string_view path;        // "Configuration/Perk"
    std::string file;             // the file that served it
    size_t rows = 0;
    size_t bytes = 0;                                             // bytes read, sidecar included
    std::vector<CellError> cellErrors;                            // logged cells whose field kept its default
    std::vector<UnknownColumn> unknownColumns;                    // CSV columns no field of the record takes
    std::vector<std::pair<int32_t, int32_t>> rowsWithExtraCells;  // (text line, cells past the header)
};

// How a table set was loaded: the tables in load order, the bytes read, the time it took.
struct LoadReport {
    std::vector<TableLoad> tables;
    size_t bytes = 0;
    double seconds = 0;

    size_t CellErrorCount() const {
        size_t n = 0;
        for (const auto& t : tables) n += t.cellErrors.size();
        return n;
    }
};

}  // namespace Game::Config
