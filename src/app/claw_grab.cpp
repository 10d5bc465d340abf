#include "app/claw_grab.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/headless/stand_in_battles.h"
#include "app/register_all_bindings.h"
#include "claw_machine/machine/claw_grab_run.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "config/loader/loader.h"
#include "config/tables/battle/grabber_config.h"
#include "config/tables/battle/item_physic_config.h"
#include "platform/frame_loop.h"

namespace Game::App {

namespace {

constexpr int32_t kLonePlaces = 29;

template <class T>
bool Parse(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

bool Wanted(int argc, char** argv, const char* mode) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], mode) == 0) return true;
    return false;
}

struct Command {
    ClawGrabRun::Options options;
    int32_t seeds = 30;
    bool lone = false;
    std::optional<int32_t> item;
};

// Parses the options both modes share, and those of `mode`; prints the reason and answers 2 on a
// bad one, else -1.
int ParseCommand(int argc, char** argv, const char* mode, Command& command) {
    const bool sweep = std::strcmp(mode, "--claw-sweep") == 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == mode) continue;
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        bool takesValue = true;
        auto& o = command.options;
        if (arg == "--items") {
            ok = ok && Parse(value, o.items) && o.items >= 0;
        } else if (arg == "--x") {
            ok = ok && Parse(value, o.targetX);
            o.aim = ClawGrabRun::Aim::X;
        } else if (arg == "--grabs") {
            ok = ok && Parse(value, o.grabs) && o.grabs >= 1;
        } else if (arg == "--aim") {
            ok = ok && (std::strcmp(value, "highest") == 0 || std::strcmp(value, "x") == 0);
            if (ok)
                o.aim = std::strcmp(value, "highest") == 0 ? ClawGrabRun::Aim::Highest : ClawGrabRun::Aim::X;
        } else if (!sweep && arg == "--claw") {
            ok = ok && Parse(value, o.clawId);
        } else if (!sweep && arg == "--seed") {
            ok = ok && Parse(value, o.seed);
        } else if (sweep && arg == "--seeds") {
            ok = ok && Parse(value, command.seeds) && command.seeds >= 1;
        } else if (sweep && arg == "--item") {
            int32_t id = 0;
            ok = ok && Parse(value, id);
            command.item = id;
        } else if (sweep && arg == "--lone") {
            takesValue = false;
            command.lone = true;
            ok = true;
        } else {
            std::cerr << "clawrun: " << mode << " does not take " << arg << " (see --help)\n";
            return 2;
        }
        if (!ok) {
            std::cerr << "clawrun: " << arg << " takes "
                      << (value ? "a valid value, not " + std::string(value) : "a value") << "\n";
            return 2;
        }
        if (takesValue) ++i;
    }
    return -1;
}

std::vector<int32_t> ClawIds() {
    std::vector<int32_t> ids;
    if (const auto set = Config::Loader::Current(); set && set->GrabberConfig)
        for (const auto& [id, row] : set->GrabberConfig->Records()) ids.push_back(id);
    return ids;
}

int RunSweep(const Command& command) {
    int code = 0;
    for (const int32_t claw : ClawIds()) {
        int32_t lost = 0, spilled = 0, claws = 0, collected = 0, empty = 0;
        for (int32_t seed = 1; seed <= command.seeds; ++seed) {
            ClawGrabRun::Options options = command.options;
            options.clawId = claw;
            options.seed = static_cast<uint32_t>(seed);
            options.recordPhases = false;
            const ClawGrabRun run = ClawGrabRun::Run(options);
            if (!run.error.empty()) {
                std::cerr << "clawrun: claw " << claw << " seed " << seed << ": " << run.error << "\n";
                code = 1;
            }
            lost += run.lost;
            spilled += run.spilled;
            claws += static_cast<int32_t>(run.grabs.size());
            collected += run.CollectedCount();
            empty += run.EmptyGrabs();
        }
        std::printf(
            "claw %d: %d seeds, %d claws, lost %d, spilled %d, items per claw %.2f, empty claws %.1f%%\n",
            claw, command.seeds, claws, lost, spilled, claws ? static_cast<double>(collected) / claws : 0.0,
            claws ? 100.0 * empty / claws : 0.0);
    }
    return code;
}

// Each item alone, spawned at 29 places from x -3.5 to 3.5 and aimed at as the battle policy aims.
int RunLone(const Command& command) {
    std::vector<Id> items;
    if (command.item) {
        items.emplace_back(*command.item);
    } else if (const auto table = Config::Loader::ItemPhysicConfig()) {
        for (const auto& [id, row] : table->Records()) items.push_back(id);
    }
    int code = 0;
    for (const int32_t claw : ClawIds()) {
        for (const Id& item : items) {
            int32_t collected = 0;
            for (int32_t place = 0; place < kLonePlaces; ++place) {
                ClawGrabRun::Options options;
                options.items = 1;
                options.itemIds = {item};
                options.clawId = claw;
                options.seed = static_cast<uint32_t>(place + 1);
                options.aim = ClawGrabRun::Aim::Highest;
                options.spawnX = -3.5f + 0.25f * static_cast<float>(place);
                options.recordPhases = false;
                const ClawGrabRun run = ClawGrabRun::Run(options);
                if (!run.error.empty()) {
                    std::cerr << "clawrun: claw " << claw << " item " << item.MainId() << ": " << run.error
                              << "\n";
                    code = 1;
                }
                collected += run.CollectedCount() > 0 ? 1 : 0;
            }
            std::printf("claw %d item %d: collected alone from %d of %d places\n", claw, item.MainId(),
                        collected, kLonePlaces);
        }
    }
    return code;
}

}  // namespace

int MaybeRunClawGrab(int argc, char** argv) {
    if (!Wanted(argc, argv, "--claw-grab")) return -1;
    Command command;
    if (const int code = ParseCommand(argc, argv, "--claw-grab", command); code >= 0) return code;
    RegisterAllBindings(&Headless::RegisterStandInBattles);
    if (auto error = Headless::BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    std::vector<std::string> bands;
    auto trace = ItemSpawner::TraceBands([&bands](const ItemSpawner::Band& band) {
        char line[96];
        std::snprintf(line, sizeof line, "band %d count %d wait %.3f", band.index, band.count, band.wait);
        bands.emplace_back(line);
    });
    const ClawGrabRun run = ClawGrabRun::Run(command.options);
    trace = {};
    for (const std::string& line : bands) std::cout << line << "\n";
    for (const std::string& line : run.Lines()) std::cout << line << "\n";
    if (!run.error.empty()) {
        std::cerr << "clawrun: " << run.error << "\n";
        return 1;
    }
    return 0;
}

int MaybeRunClawSweep(int argc, char** argv) {
    if (!Wanted(argc, argv, "--claw-sweep")) return -1;
    Command command;
    command.options.items = 23;
    command.options.grabs = 10;
    command.options.aim = ClawGrabRun::Aim::Highest;
    if (const int code = ParseCommand(argc, argv, "--claw-sweep", command); code >= 0) return code;
    RegisterAllBindings(&Headless::RegisterStandInBattles);
    if (auto error = Headless::BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    return command.lone ? RunLone(command) : RunSweep(command);
}

}  // namespace Game::App
