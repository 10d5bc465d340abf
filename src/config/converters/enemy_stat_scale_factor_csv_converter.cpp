/*
 * Converts an EnemyStatScaleFactor to and from a cell of three parts split by ";": the chapter
 * factor, four stat factors and the battle difficulty factors. Parse and WriteCell share one stat
 * order, so a written cell reads back into the same stats.
 */
#include "config/converters/enemy_stat_scale_factor_csv_converter.h"

#include "config/cells/cell_text.h"

namespace Game::Configurations::Converter {

namespace {
// The position in the cell decides the stat: in "2;3~4~5~6;1~2~3" Attack is 3, MaxHealth 4,
// Defense 5 and HealAmplify 6. Reordering this list would silently give existing cells another
// meaning.
constexpr StatType kOrder[] = {StatType::Attack, StatType::MaxHealth, StatType::Defense,
                               StatType::HealAmplify};
}

EnemyStatScaleFactor EnemyStatScaleFactorCsvConverter::Parse(std::string_view text) {
    if (text.empty()) return EnemyStatScaleFactor::Default();
    auto parts = CellText::Split(text, ';');
    if (parts.size() != 3)
        CellText::FailSerialization("Invalid number of fields in EnemyStatScaleFactor: " +
                                    std::to_string(parts.size()));
    EnemyStatScaleFactor factor;
    factor.chapter = CellText::ParseFloat(parts[0], false);
    auto stats = CellText::Split(parts[1], '~');
    if (stats.size() != 4)
        CellText::FailSerialization("Expected 4 stats, but got " + std::to_string(stats.size()));
    for (size_t i = 0; i < 4; ++i) factor.scaleStats[kOrder[i]] = CellText::ParseFloat(stats[i], false);
    for (auto f : CellText::Split(parts[2], '~'))
        factor.battleDifficulties.push_back(CellText::ParseFloat(f, false));
    return factor;
}

std::optional<std::string> EnemyStatScaleFactorCsvConverter::WriteCell(const EnemyStatScaleFactor& value) {
    // Only the four scaled stats have a place in the cell.
    if (value.scaleStats.size() != 4) return std::nullopt;
    std::string text = CellText::FormatFloat(value.chapter) + ";";
    for (size_t i = 0; i < 4; ++i) {
        auto it = value.scaleStats.find(kOrder[i]);
        // Four entries need not be these four: a map with another stat in place of one of them has
        // no cell form either.
        if (it == value.scaleStats.end()) return std::nullopt;
        if (i) text += '~';
        text += CellText::FormatFloat(it->second);
    }
    text += ';';
    if (value.battleDifficulties.empty()) return std::nullopt;
    for (size_t i = 0; i < value.battleDifficulties.size(); ++i) {
        if (i) text += '~';
        text += CellText::FormatFloat(value.battleDifficulties[i]);
    }
    return text;
}

}  // namespace Game::Configurations::Converter
