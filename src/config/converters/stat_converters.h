#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/types/stat_id.h"
#include "config/types/stat_model.h"

namespace Game::Configurations::Converter {

// Exactly four numbers "maxHealth;attack;defense;healAmplify".
struct CharacterStatCsvConverter
    : Game::Config::CellConverter<CharacterStatCsvConverter, std::map<StatType, float>> {
    static std::map<StatType, float> Parse(std::string_view text);
};

// "stat~value;…": the stat by the standard parse; parts of fewer than two fields are skipped; a
// stat given again is logged and replaced.
struct ItemEquipmentStatJsonConverter
    : Game::Config::CellConverter<ItemEquipmentStatJsonConverter, std::map<StatType, float>> {
    static std::map<StatType, float> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::map<StatType, float>& value);
    static void ReadToken(const platform::json::Json& j, std::map<StatType, float>& value,
                          platform::json::ReadContext& ctx);
};

// "stat~value;…": empty elements and elements without "~" dropped, each trimmed of spaces, the
// stat by exact name, the value a number.
struct StatModelCsvConverter : Game::Config::CellConverter<StatModelCsvConverter, std::vector<StatModel>> {
    static std::vector<StatModel> Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const std::vector<StatModel>& value);
    static void ReadToken(const platform::json::Json& j, std::vector<StatModel>& value,
                          platform::json::ReadContext& ctx);
    // One element "Attack~5".
    static StatModel ParseOne(std::string_view text);
    static std::string ToString(const StatModel& model);
};

// "stat[-addType]" by exact names, Add when absent; the stat id's own text form is written.
struct StatIdJsonConverter {
    static StatId Parse(std::string_view text);
    static std::string ToString(const StatId& id) { return id.ToString(); }
};

}  // namespace Game::Configurations::Converter
