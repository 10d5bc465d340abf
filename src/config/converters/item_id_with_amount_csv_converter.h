#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/values/id.h"

namespace Game::Configurations::Converter {

// "id~count;…": each one-element id appended count times (0 or less appends nothing). Written
// back with runs of one id counted, so [1001, 1001, 1002] is "1001~2;1002~1".
struct ItemIdWithAmountCsvConverter
    : Game::Config::CellConverter<ItemIdWithAmountCsvConverter, std::vector<Id>> {
    static std::vector<Id> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::vector<Id>& value);
};

}  // namespace Game::Configurations::Converter
