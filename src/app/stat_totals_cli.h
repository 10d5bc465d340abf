#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/command_line.h"

namespace Game::App {

// The skill ids of `--skills` ("3054,3054,3007"); none when the list is malformed.
std::optional<std::vector<int32_t>> ReadStatTotals(const CommandLine& line);

// `clawrun --stat-totals --skills IDS`: the meta stat totals of a hero without talents whose one
// equipment slot holds those skills, one "Stat value" line per stat. Exit 2 on a malformed list.
int RunStatTotals(const CommandLine& line);

}  // namespace Game::App
