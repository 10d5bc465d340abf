#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/cells/cell_traits.h"
#include "config/types/stat_type.h"

namespace Game {

// An amount of one stat.
struct StatModel {
    StatType type = StatType::None;
    float value = 0;

    StatModel() = default;
    StatModel(StatType t, float v) : type(t), value(v) {}

    friend bool operator==(const StatModel&, const StatModel&) = default;
};

}  // namespace Game

// One StatModel is the cell "Attack~5"; a list of them is a field converter's business.
template <>
struct Game::Config::CellTraits<Game::StatModel> {
    static void ReadCell(std::string_view cell, Game::StatModel& value, platform::json::ReadContext& ctx);
    static std::optional<std::string> WriteCell(const Game::StatModel& value);
};
template <>
struct platform::json::JsonTraits<Game::StatModel> : Game::Config::CellJson<Game::StatModel> {};
