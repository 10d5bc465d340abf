#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/weight_element_json.h"
#include "config/types/rarity.h"
#include "random/cyclic/rate.h"
#include "random/weight_element.h"

namespace Game::Configurations::Converter {

using Quendar::RandomGenerators::WeightElement;
using Quendar::RandomGenerators::Cyclic::Rate;

// "value[~delta]": the delta is 0 when absent or unreadable; an unreadable value fails with
// "Invalid Rate format: " and the cell. Written as "value~delta".
struct RateCsvConverter : Game::Config::CellConverter<RateCsvConverter, Rate> {
    static constexpr bool kCellOnly = true;
    static Rate Parse(std::string_view text);
    static std::string ToString(const Rate& rate);
    static std::optional<std::string> WriteCell(const Rate& value) { return ToString(value); }
    static void ReadToken(const platform::json::Json& j, Rate& value, platform::json::ReadContext& ctx);
};

// "value~delta[~weight];…": the weight 1 when absent, empty elements skipped. Written back so.
struct ListWeightRateCsvConverter
    : Game::Config::CellConverter<ListWeightRateCsvConverter, std::vector<WeightElement<Rate>>> {
    static constexpr bool kCellOnly = true;
    static std::vector<WeightElement<Rate>> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::vector<WeightElement<Rate>>& value);
    static void ReadToken(const platform::json::Json& j, std::vector<WeightElement<Rate>>& value,
                          platform::json::ReadContext& ctx);
};

// "id[~weight];…": the id an integer, the weight 1 when absent, empty elements skipped.
struct PoolJsonConverter
    : Game::Config::CellConverter<PoolJsonConverter, std::vector<WeightElement<int32_t>>> {
    static std::vector<WeightElement<int32_t>> Parse(std::string_view text);
    static void ReadToken(const platform::json::Json& j, std::vector<WeightElement<int32_t>>& value,
                          platform::json::ReadContext& ctx);
};

// "rarity~weight;…": the rarity by its number; empty elements are not skipped.
struct RarityWeightIReadOnlyListCsvConverter
    : Game::Config::CellConverter<RarityWeightIReadOnlyListCsvConverter, std::vector<WeightElement<Rarity>>> {
    static std::vector<WeightElement<Rarity>> Parse(std::string_view text);
};

}  // namespace Game::Configurations::Converter
