#include "app/battle_cli.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/headless/stand_in_battles.h"
#include "app/register_all_bindings.h"
#include "platform/frame_loop.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;

constexpr const char* kUsage =
    "usage: clawrun --battle B --class C --seed S [--engine-seed E] [--stage N] [--chapter K]\n"
    "               [--policy highest|random|none] [--trace FILE]\n"
    "       clawrun --battles N [--battle B] [--class C] [--seed S] [...the options above]\n"
    "  --battle B        the battle to play (a row of Configuration/Battle)\n"
    "  --battles N       play seeds S .. S+N-1, one battle each; without --battle, the battle\n"
    "                    table's rows take turns (the tutorial's 100 left out)\n"
    "  --class C         the hero's class (default 1)\n"
    "  --seed S          the run's seed (default 1)\n"
    "  --engine-seed E   the engine's shared random seed (default 1)\n"
    "  --stage N, --chapter K  where the battle is fought (defaults 0, 0)\n"
    "  --policy P        how the claw is played: highest (default), random or none\n"
    "  --trace FILE      write the battle's trace to FILE\n"
    "Exit 0 when every battle ended, 1 on a set-up failure, 2 on a usage error, 3 when one was stuck.\n";

template <class T>
bool Parse(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

struct Command {
    BattleOptions options;
    bool battleGiven = false;
    std::optional<int32_t> battles;
    std::string traceFile;
};

int Usage(const std::string& why) {
    std::cerr << "clawrun: " << why << "\n" << kUsage;
    return 2;
}

// Parses everything; answers 2 with the usage text on a bad argument, else -1.
int ParseCommand(int argc, char** argv, Command& command) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](auto& out) {
            if (!hasValue) return false;
            return Parse(argv[++i], out);
        };
        bool ok = true;
        if (arg == "--battle") {
            ok = number(command.options.battleId);
            command.battleGiven = true;
        } else if (arg == "--battles") {
            int32_t n = 0;
            ok = number(n) && n >= 1;
            command.battles = n;
            if (!ok) return Usage("--battles takes a whole number of battles, 1 or more");
        } else if (arg == "--class") {
            ok = number(command.options.classId);
        } else if (arg == "--seed") {
            ok = number(command.options.seed);
        } else if (arg == "--engine-seed") {
            ok = number(command.options.engineSeed);
        } else if (arg == "--stage") {
            ok = number(command.options.stage);
        } else if (arg == "--chapter") {
            ok = number(command.options.chapter);
        } else if (arg == "--policy") {
            const auto policy = hasValue ? ParsePolicy(argv[++i]) : std::nullopt;
            ok = policy.has_value();
            if (ok) command.options.policy = *policy;
        } else if (arg == "--trace") {
            ok = hasValue;
            if (ok) command.traceFile = argv[++i];
        } else {
            return Usage("unknown argument " + std::string(arg));
        }
        if (!ok)
            return Usage(std::string(arg) + " takes " +
                         (hasValue ? "a valid value, not " + std::string(argv[i]) : "a value"));
    }
    if (!command.battles && !command.battleGiven) return Usage("--battle B or --battles N is needed");
    return -1;
}

int PlayOne(const Command& command) {
    const BattleReport report = BattleHarness::Play(command.options);
    if (report.result == BattleResultKind::SetupFailed) {
        std::cerr << "clawrun: " << report.error << "\n";
        return 1;
    }
    for (const auto& line : report.turnLines) std::cout << line << "\n";
    std::cout << report.ResultLine() << "\n";
    if (!command.traceFile.empty()) {
        std::ofstream out(command.traceFile, std::ios::binary);
        out << report.trace.Text();
        if (!out) {
            std::cerr << "clawrun: cannot write " << command.traceFile << "\n";
            return 1;
        }
    }
    return report.result == BattleResultKind::Stuck ? 3 : 0;
}

int PlayMany(const Command& command) {
    std::vector<int32_t> battles;
    if (command.battleGiven)
        battles.push_back(command.options.battleId);
    else
        battles = BattleHarness::BattleIds();
    int32_t played = 0, wins = 0, turns = 0;
    double game = 0, wall = 0;
    bool stuck = false;
    // One battle per seed; without --battle the table's rows take their turns.
    for (int32_t n = 0; n < *command.battles; ++n) {
        BattleOptions options = command.options;
        options.battleId = battles[static_cast<size_t>(n) % battles.size()];
        options.seed = command.options.seed + static_cast<uint32_t>(n);
        const BattleReport report = BattleHarness::Play(options);
        if (report.result == BattleResultKind::SetupFailed) {
            std::cerr << "clawrun: " << report.error << "\n";
            return 1;
        }
        std::cout << "battle " << options.battleId << " seed " << options.seed << ": " << report.ResultLine()
                  << "\n";
        ++played;
        wins += report.result == BattleResultKind::Win ? 1 : 0;
        turns += report.turns;
        game += report.gameSeconds;
        wall += report.wallSeconds;
        stuck = stuck || report.result == BattleResultKind::Stuck;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "%d battles: win rate %.1f%%, mean turns %.2f, %.2f battles per second, %.0fx real time",
                  played, played ? 100.0 * wins / played : 0.0,
                  played ? static_cast<double>(turns) / played : 0.0, wall > 0 ? played / wall : 0.0,
                  wall > 0 ? game / wall : 0.0);
    std::cout << line << "\n";
    return stuck ? 3 : 0;
}

}  // namespace

int MaybeRunBattleCli(int argc, char** argv) {
    bool wanted = false;
    for (int i = 1; i < argc; ++i)
        wanted = wanted || std::strcmp(argv[i], "--battle") == 0 || std::strcmp(argv[i], "--battles") == 0;
    if (!wanted) return -1;
    Command command;
    if (const int code = ParseCommand(argc, argv, command); code >= 0) return code;

    RegisterAllBindings(&Headless::RegisterStandInBattles);
    if (auto error = BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    if (auto error = BattleHarness::CheckOptions(command.options); !error.empty()) {
        if (command.battleGiven || error.find("Configuration/Battle") == std::string::npos) {
            std::cerr << "clawrun: " << error << "\n";
            return 1;
        }
    }
    const int code = command.battles ? PlayMany(command) : PlayOne(command);
    platform::FrameLoop::Main().RunQuitPath();
    return code;
}

}  // namespace Game::App
