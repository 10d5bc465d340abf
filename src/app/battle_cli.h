#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/headless/battle_harness.h"

namespace Game::App {

// `clawrun --battle B ...` plays one battle and prints its turns; `clawrun --battles N ...` plays
// many and prints a line each and the totals.
struct BattleCommand {
    Headless::BattleOptions options;
    bool many = false;  // --battles
    int32_t battles = 1;
    bool battleGiven = false;
    std::string traceFile;
    bool quiet = false;
    // --battle only: the presented scene in the window, or drawn offscreen into a PNG.
    bool window = false;
    std::string screenshot;
    int64_t frames = -1;
};
BattleCommand ReadBattleCommand(const CommandLine& line);
// The exit code: 0 every battle ended, 1 set-up failure, 3 a battle was stuck.
int RunBattleCli(const CommandLine& line);

// What a printed turn line names beyond what the harness's line holds: the config ids of the
// items the pool held, by entity id, and the hero's maximum health when it kept one value.
struct TurnNames {
    std::map<int64_t, std::string> itemConfigIds;
    std::optional<float> heroMaxHealth;
};

// Printed once above the turn lines.
inline constexpr std::string_view kTurnLegend =
    "legend: each turn as it ended: the hero's hp and block, what each claw took, each enemy's hp and the "
    "intents it played; config ids, entity ids in brackets";

// The harness's turn line in words, e.g. "turn 2, wave 1: hero 223/230 hp, block 5; claw 1 took
// 1108 (100000017); enemy 1006 (300000021) 4 hp, played Intent_101". A line of any other shape
// comes back as it is.
std::string ReadableTurnLine(std::string_view harnessLine, const TurnNames& names);

}  // namespace Game::App
