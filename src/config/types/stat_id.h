/*
 * Pairs a stat with its add or subtract mode so that the pair can serve as a key in ordered and
 * hashed containers, and declares its cell and JSON conversions. JSON goes through the same cell
 * text, because JsonTraits derives from CellJson.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/cells/cell_traits.h"
#include "config/types/stat_type.h"

namespace Game {

// The key of a stat record: the stat and whether it adds or subtracts.
struct StatId {
    StatType mainId = StatType::None;
    StatAddType subId = StatAddType::Add;

    StatId() = default;
    // Not explicit, so a bare StatType converts to its Add key.
    StatId(StatType main, StatAddType sub = StatAddType::Add) : mainId(main), subId(sub) {}

    // "Attack" for Add, "Attack-Subtract" otherwise.
    std::string ToString() const;

    friend bool operator==(const StatId&, const StatId&) = default;
    // Compares mainId first, then subId, so a stat's Add key sorts directly before its Subtract
    // key.
    friend auto operator<=>(const StatId&, const StatId&) = default;
};

}  // namespace Game

template <>
struct std::hash<Game::StatId> {
    std::size_t operator()(const Game::StatId& id) const noexcept {
        // Doubling leaves the low bit for subId: Attack (13) gives 26 for Add and 27 for Subtract.
        // Distinct pairs stay distinct only while StatAddType has no value above 1.
        return static_cast<std::size_t>(platform::EnumToInt(id.mainId)) * 2 + platform::EnumToInt(id.subId);
    }
};

template <>
struct Game::Config::CellTraits<Game::StatId> {
    static void ReadCell(std::string_view cell, Game::StatId& value, platform::json::ReadContext& ctx);
    static std::optional<std::string> WriteCell(const Game::StatId& value);
};
template <>
struct platform::json::JsonTraits<Game::StatId> : Game::Config::CellJson<Game::StatId> {};
