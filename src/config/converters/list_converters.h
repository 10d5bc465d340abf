#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"

// Plain lists authored as "a;b;c".
namespace Game::Configurations::Converter {

// Each element an integer.
struct IntegerListCsvConverter : Game::Config::CellConverter<IntegerListCsvConverter, std::vector<int32_t>> {
    static std::vector<int32_t> Parse(std::string_view text);
};

// Each element an integer (a fraction fails), kept as a float.
struct FloatListCsvConverter : Game::Config::CellConverter<FloatListCsvConverter, std::vector<float>> {
    static std::vector<float> Parse(std::string_view text);
};

// Each element kept exactly, empty ones included.
struct StringListCsvConverter
    : Game::Config::CellConverter<StringListCsvConverter, std::vector<std::string>> {
    static std::vector<std::string> Parse(std::string_view text);
};

}  // namespace Game::Configurations::Converter
