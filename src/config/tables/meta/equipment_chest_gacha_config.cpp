/*
 * Parses the weighted pools and pity presets of the equipment chests from text cells. Both
 * converters build their entries through one element parser, so a resource and its weight are
 * written the same way in either cell.
 */
#include "config/tables/meta/equipment_chest_gacha_config.h"

#include <string>

#include "config/cells/cell_text.h"
#include "config/converters/split_at.h"

namespace Game::Config::Gacha {

namespace {

namespace CellText = Configurations::Converter::CellText;
using Configurations::Converter::ResourceCsvConverter;
using Quendar::RandomGenerators::WeightElement;

// The weight follows the last "~", as the resource has "~" of its own: "1~2~3~0.5" gives resource
// text "1~2~3" and weight 0.5. With no "~" the resource converter gets an empty text.
WeightElement<Resource> ParseElement(std::string_view element) {
    size_t at = element.rfind('~');
    if (at == std::string_view::npos)
        return {ResourceCsvConverter::Parse(std::string_view()), CellText::ParseFloat(element)};
    return {ResourceCsvConverter::Parse(element.substr(0, at)), CellText::ParseFloat(element.substr(at + 1))};
}

}  // namespace

std::vector<WeightElement<Resource>> PoolJsonConverter::Parse(std::string_view text) {
    std::vector<WeightElement<Resource>> pool;
    if (text.empty()) return pool;  // an empty cell is no value
    for (auto element : CellText::Split(text, ';')) pool.push_back(ParseElement(element));
    return pool;
}

std::vector<PityPreset<Resource>> PityPresetResourceJsonConverter::Parse(std::string_view text) {
    std::vector<PityPreset<Resource>> presets;
    if (text.empty()) return presets;
    // Presets are cut at "';" first, because a bare ";" also separates the weighted entries inside
    // the apostrophes.
    for (auto element : detail::SplitAtSeparator(text, "';")) {
        auto parts = detail::SplitAtSeparator(element, "~'");
        // A preset without "~'" has no separate count and weights, so it is rejected with its text
        // in the message.
        if (parts.size() < 2)
            CellText::FailSerialization("Invalid PityPreset format: " + std::string(element));
        PityPreset<Resource> preset;
        preset.pityTimes = CellText::ParseInt(parts.front());
        const std::string weights = detail::WithoutApostrophes(parts.back());
        for (auto entry : CellText::Split(weights, ';')) preset.weights.push_back(ParseElement(entry));
        presets.push_back(std::move(preset));
    }
    return presets;
}

}  // namespace Game::Config::Gacha
