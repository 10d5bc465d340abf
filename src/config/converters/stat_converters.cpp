/*
 * Reads and writes stat cells in several shapes: four values in a fixed order, "stat~value" pairs
 * kept as a map or as a list, and a stat id of one or two names joined by '-'. The map keeps one
 * value per stat, while the list keeps duplicates and cell order. The CellTraits functions at the
 * end let a single StatId or StatModel be a cell of its own, reusing the same parsing and writing
 * and turning platform exceptions into read failures that carry the context.
 */
#include "config/converters/stat_converters.h"

#include "config/cells/cell_text.h"
#include "platform/console.h"

namespace Game::Configurations::Converter {

std::map<StatType, float> CharacterStatCsvConverter::Parse(std::string_view text) {
    std::map<StatType, float> stats;
    if (text.empty()) return stats;
    auto parts = CellText::Split(text, ';');
    // The values are told apart by position alone, so a missing or extra one would shift the
    // meaning of the rest. "100;10;5;0" is MaxHealth 100, Attack 10, Defense 5 and HealAmplify 0.
    if (parts.size() != 4)
        CellText::FailSerialization("Expected 4 stats, but got " + std::to_string(parts.size()));
    stats[StatType::MaxHealth] = CellText::ParseFloat(parts[0]);
    stats[StatType::Attack] = CellText::ParseFloat(parts[1]);
    stats[StatType::Defense] = CellText::ParseFloat(parts[2]);
    stats[StatType::HealAmplify] = CellText::ParseFloat(parts[3]);
    return stats;
}

std::map<StatType, float> ItemEquipmentStatJsonConverter::Parse(std::string_view text) {
    std::map<StatType, float> stats;
    if (text.empty()) return stats;
    for (auto part : CellText::Split(text, ';')) {
        auto fields = CellText::Split(part, '~');
        // Skips empty elements and names without a value, with no message.
        if (fields.size() < 2) continue;
        StatType stat = CellText::ParseEnumStandard<StatType>(fields[0]);
        float value = CellText::ParseFloat(fields[1]);
        // emplace leaves an existing entry untouched and points to it, so the old value can still
        // be logged before it is overwritten. "Attack~1;Attack~2" ends with 2.
        auto [it, added] = stats.emplace(stat, value);
        if (!added) {
            platform::Console::Error("Replace value " + CellText::FormatFloat(it->second) + " with value " +
                                     CellText::FormatFloat(value));
            it->second = value;
        }
    }
    return stats;
}

std::optional<std::string> ItemEquipmentStatJsonConverter::WriteCell(const std::map<StatType, float>& value) {
    std::string text;
    // The map is ordered by the enum's numeric value, so the text may list the stats in another
    // order than the authored cell.
    for (const auto& [stat, amount] : value) {
        if (!text.empty()) text += ';';
        text += platform::EnumName(stat) + "~" + CellText::FormatFloat(amount);
    }
    return text;
}

void ItemEquipmentStatJsonConverter::ReadToken(const platform::json::Json& j,
                                               std::map<StatType, float>& value,
                                               platform::json::ReadContext& ctx) {
    // A scalar token is read as a cell here; the base handles what is left.
    if (ReadScalarCell(j, value, ctx)) return;
    CellConverter::ReadToken(j, value, ctx);
}

// Reads one "stat~value" element, for the list and for a cell that holds a single StatModel.
// Spaces around the whole element are dropped first, and fields after the second are ignored.
StatModel StatModelCsvConverter::ParseOne(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    auto fields = CellText::Split(text, '~');
    if (fields.size() < 2) CellText::FailMissingField();
    return StatModel(CellText::ParseEnumName<StatType>(fields[0]), CellText::ParseFloat(fields[1]));
}

std::vector<StatModel> StatModelCsvConverter::Parse(std::string_view text) {
    std::vector<StatModel> list;
    if (text.empty()) return list;
    for (auto part : CellText::Split(text, ';')) {
        // Elements without '~' are dropped here, so the missing-field failure in ParseOne arises
        // only when it is called for a single cell.
        if (part.empty() || part.find('~') == std::string_view::npos) continue;
        list.push_back(ParseOne(part));
    }
    return list;
}

std::string StatModelCsvConverter::ToString(const StatModel& model) {
    return platform::EnumName(model.type) + "~" + CellText::FormatFloat(model.value);
}

std::optional<std::string> StatModelCsvConverter::WriteCell(const std::vector<StatModel>& value) {
    std::string text;
    // Entries are written in list order with duplicates kept, so the result reads back with the
    // same length.
    for (const auto& m : value) {
        if (!text.empty()) text += ';';
        text += ToString(m);
    }
    return text;
}

void StatModelCsvConverter::ReadToken(const platform::json::Json& j, std::vector<StatModel>& value,
                                      platform::json::ReadContext& ctx) {
    if (j.is_null()) {
        value.clear();
        return;
    }
    if (!j.is_array()) FailNotText(j, ctx);
    platform::json::ReadValue(j, value, ctx);  // each element in its own cell form
}

StatId StatIdJsonConverter::Parse(std::string_view text) {
    auto fields = CellText::Split(text, '-');
    StatId id(CellText::ParseEnumName<StatType>(fields[0]));
    // Without a '-' the sub id keeps what the StatId constructor gave it.
    if (fields.size() > 1) id.subId = CellText::ParseEnumName<StatAddType>(fields[1]);
    return id;
}

}  // namespace Game::Configurations::Converter

namespace Game {

std::string StatId::ToString() const {
    // Add is left out of the text, so an id read from "Attack-Add" is written as "Attack".
    if (subId == StatAddType::Add) return platform::EnumName(mainId);
    return platform::EnumName(mainId) + "-" + platform::EnumName(subId);
}

}  // namespace Game

namespace Game::Config {

void CellTraits<Game::StatId>::ReadCell(std::string_view cell, Game::StatId& value,
                                        platform::json::ReadContext& ctx) {
    try {
        // The assignment runs only once Parse has returned, so a cell that fails leaves the
        // caller's value unchanged.
        value = Configurations::Converter::StatIdJsonConverter::Parse(cell);
    } catch (const platform::Exception& e) {
        platform::json::FailRead(ctx, e.Message());
    }
}

std::optional<std::string> CellTraits<Game::StatId>::WriteCell(const Game::StatId& value) {
    return value.ToString();
}

void CellTraits<Game::StatModel>::ReadCell(std::string_view cell, Game::StatModel& value,
                                           platform::json::ReadContext& ctx) {
    try {
        // Goes to ParseOne directly, so a cell without '~' fails here, where the list would skip
        // it.
        value = Configurations::Converter::StatModelCsvConverter::ParseOne(cell);
    } catch (const platform::Exception& e) {
        platform::json::FailRead(ctx, e.Message());
    }
}

std::optional<std::string> CellTraits<Game::StatModel>::WriteCell(const Game::StatModel& value) {
    // Uses the same text as an element of the list form, so the two stay interchangeable.
    return Configurations::Converter::StatModelCsvConverter::ToString(value);
}

}  // namespace Game::Config
