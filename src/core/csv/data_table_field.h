#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quendar::Core::Scripts::Utility::CSV {

// One column of one record in the grid: the values of that column over the record's rows.
struct DataTableField {
    // The record field this column fills (its position in the record's field list), -1 if none.
    int32_t Field = -1;
    std::string Name;
    std::vector<std::string> Data;
    // The 1-based text line of each Data entry (read from text only), and the 1-based column.
    std::vector<int32_t> Lines;
    int32_t Column = 0;

    // The first value as one JSON member of `object` (a string, or "" when there is none).
    void ToJson(nlohmann::json& object) const;
    // The fields of one record as one JSON object.
    static nlohmann::json Json(const std::vector<DataTableField>& fields);
};

}  // namespace Quendar::Core::Scripts::Utility::CSV
