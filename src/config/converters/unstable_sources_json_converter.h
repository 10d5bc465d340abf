#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/converters/read_only_list_converter.h"
#include "random/unstable_weights/unstable_weight_element.h"

namespace Game::Config {

// The sources of a drifting pool: "key~initialWeight~weightFactor~distributaryWeight;…", all
// four required; the key is a constant's exact name (or its number), the rest decimal numbers.
template <platform::NamedEnum E>
struct UnstableSourcesJsonConverter
    : ReadOnlyListConverter<
          UnstableSourcesJsonConverter<E>,
          std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<E>>> {
    using Element = Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<E>;

    static std::vector<Element> Parse(std::string_view text) {
        namespace CellText = Game::Configurations::Converter::CellText;
        std::vector<Element> list;
        UnstableSourcesJsonConverter::ForEachElement(text, [&](const std::vector<std::string_view>& parts) {
            if (parts.size() < 4) CellText::FailMissingField();
            list.emplace_back(CellText::ParseEnumName<E>(parts[0]), CellText::ParseFloat(parts[1], false),
                              CellText::ParseFloat(parts[2], false), CellText::ParseFloat(parts[3], false));
        });
        return list;
    }

    // Constants by name (an undefined one by its number), numbers in their shortest exact form.
    static std::string Format(const std::vector<Element>& list) {
        namespace CellText = Game::Configurations::Converter::CellText;
        std::string text;
        for (const auto& e : list) {
            if (!text.empty()) text += ';';
            text += platform::EnumName(e.key) + '~' + CellText::FormatFloat(e.initialWeight) + '~' +
                    CellText::FormatFloat(e.weightFactor) + '~' + CellText::FormatFloat(e.distributaryWeight);
        }
        return text;
    }
};

}  // namespace Game::Config
