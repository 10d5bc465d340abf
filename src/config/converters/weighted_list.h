#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "config/cells/cell_text.h"
#include "random/weight_element.h"

namespace Game::Configurations::Converter {

// How a weighted-list cell ("data~weight;data~weight") is cut and what it forgives. The pool
// cells differ only in these rules, so they share one reader.
struct WeightedListRules {
    char separator = ';';
    // Skip a piece with nothing in it ("a;;b", a trailing ";"); otherwise it is read like any
    // other and fails on its data.
    bool skipEmptyPieces = true;
    // A piece without its weight fails ("missing field"); otherwise it weighs the default.
    bool weightRequired = false;
    // The weight may group its digits with ',' (only where ',' does not separate pieces).
    bool weightGroups = true;
};

// Reads `text` into weighted elements: `readData` makes the data from the '~' parts of one
// piece (and may check their count itself); the weight is the part after the first
// `dataParts`. An empty text is the empty list.
template <class T, class ReadData>
std::vector<Quendar::RandomGenerators::WeightElement<T>> ParseWeightedList(std::string_view text,
                                                                           const WeightedListRules& rules,
                                                                           size_t dataParts,
                                                                           ReadData&& readData) {
    std::vector<Quendar::RandomGenerators::WeightElement<T>> list;
    if (text.empty()) return list;
    for (auto piece : CellText::Split(text, rules.separator)) {
        if (piece.empty() && rules.skipEmptyPieces) continue;
        const auto parts = CellText::Split(piece, '~');
        T data = readData(parts);
        float weight = Quendar::RandomGenerators::WeightElement<T>::DEFAULT_WEIGHT;
        if (parts.size() > dataParts)
            weight = CellText::ParseFloat(parts[dataParts], rules.weightGroups);
        else if (rules.weightRequired)
            CellText::FailMissingField();
        list.emplace_back(std::move(data), weight);
    }
    return list;
}

}  // namespace Game::Configurations::Converter
