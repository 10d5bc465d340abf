#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/converters/cell_converter.h"
#include "config/types/enemy_stat_scale_factor.h"

namespace Game::Configurations::Converter {

// "chapter;attack~maxHealth~defense~healAmplify;factor~…": plain numbers, the difficulty factors
// in BattleDifficulty order. The empty cell, and a token that is not a text, give the default.
struct EnemyStatScaleFactorCsvConverter
    : Game::Config::CellConverter<EnemyStatScaleFactorCsvConverter, EnemyStatScaleFactor> {
    static EnemyStatScaleFactor Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const EnemyStatScaleFactor& value);
    static void ReadToken(const platform::json::Json&, EnemyStatScaleFactor& value,
                          platform::json::ReadContext&) {
        value = EnemyStatScaleFactor::Default();
    }
};

}  // namespace Game::Configurations::Converter
