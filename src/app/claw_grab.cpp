/*
 * Turns command-line options into headless claw runs and prints what they did, either for one drop
 * or for a sweep over the claws of the loaded tables. A mode reads its options first, without
 * needing the tables, then loads the tables and hands an Options value to ClawGrabRun::Run, which
 * gives back counts, grabs and an error text. Loading has to come before the run and before the
 * claw ids are listed. No result is kept here from one run to the next. Results go to stdout and
 * errors to stderr, and a failed load or run makes the exit code 1.
 */
#include "app/claw_grab.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/register_all_bindings.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "config/loader/loader.h"
#include "config/tables/battle/grabber_config.h"
#include "config/tables/battle/item_physic_config.h"

namespace Game::App {

namespace {

// RunLone steps by 0.25 from -3.5, and 29 places have 28 steps between them, so the last one is
// -3.5 + 28 * 0.25 = 3.5. Change the count, the step and the start together, or the range shifts.
constexpr int32_t kLonePlaces = 29;

// The options both modes share: how many items, how many claws, and where they aim.
void ReadShared(const CommandLine& line, ClawGrabRun::Options& o) {
    o.items = static_cast<int32_t>(line.Whole("--items", o.items));
    o.grabs = static_cast<int32_t>(line.Whole("--grabs", o.grabs));
    if (line.Has("--x")) {
        // A float holds what the claw can reach; a double beyond its range would not convert.
        const double x = line.Decimal("--x", o.targetX);
        o.targetX = static_cast<float>(std::clamp<double>(x, -FLT_MAX, FLT_MAX));
        o.aim = ClawGrabRun::Aim::X;
    }
    // Read after --x so that it has the last word: --x 2 alone aims at 2, while --x 2 --aim
    // highest keeps the 2 in targetX but aims at the highest item.
    if (line.Has("--aim"))
        o.aim = line.Text("--aim") == "highest" ? ClawGrabRun::Aim::Highest : ClawGrabRun::Aim::X;
}

// Both modes stop with exit code 1 when this returns false; the reason is already on stderr by
// then.
bool LoadForClaws() {
    RegisterAllBindings();
    if (auto error = Headless::BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return false;
    }
    return true;
}

// Stays empty when no configuration set or no grabber table is loaded, and the sweeps then have no
// claw to loop over.
std::vector<int32_t> ClawIds() {
    std::vector<int32_t> ids;
    if (const auto set = Config::Loader::Current(); set && set->GrabberConfig)
        for (const auto& [id, row] : set->GrabberConfig->Records()) ids.push_back(id);
    return ids;
}

// Plays seeds 1 to command.seeds for each claw and adds the counts up into one line per claw. A
// run with an error does not stop the sweep: its counts are still added, the error goes to stderr
// and the exit code becomes 1.
int RunSweep(const ClawSweepCommand& command) {
    int code = 0;
    for (const int32_t claw : ClawIds()) {
        int32_t lost = 0, spilled = 0, stranded = 0, strandedSeeds = 0, claws = 0, collected = 0, empty = 0;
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
            stranded += run.stranded;
            // Counts seeds, not items: a run that leaves three items in the chute adds 3 to
            // stranded but 1 here.
            strandedSeeds += run.stranded > 0 ? 1 : 0;
            claws += static_cast<int32_t>(run.grabs.size());
            collected += run.CollectedCount();
            empty += run.EmptyGrabs();
        }
        // With no claws played both ratios print as 0 instead of dividing by zero. For example,
        // 450 items from 300 claws print 1.50, and 30 empty claws of those 300 print 10.0%.
        std::printf(
            "claw %d: %d seeds, %d claws, lost %d, spilled %d, left in the chute %d (in %d seeds), items per "
            "claw "
            "%.2f, empty claws %.1f%%\n",
            claw, command.seeds, claws, lost, spilled, stranded, strandedSeeds,
            claws ? static_cast<double>(collected) / claws : 0.0, claws ? 100.0 * empty / claws : 0.0);
    }
    return code;
}

// Each item alone, spawned at 29 places from x -3.5 to 3.5 and aimed at as the battle policy aims.
int RunLone(const ClawSweepCommand& command) {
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
                // Starts from default options, so --item is the one setting of the command that
                // reaches a lone run; --items, --grabs, --aim and --seeds have no effect here.
                ClawGrabRun::Options options;
                options.items = 1;
                options.itemIds = {item};
                options.clawId = claw;
                // Each place has its own fixed seed, 1 to 29, so a repeated sweep uses the same
                // seeds at the same places.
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

ClawGrabRun::Options ReadClawGrab(const CommandLine& line) {
    ClawGrabRun::Options options;
    ReadShared(line, options);
    options.clawId = static_cast<int32_t>(line.Whole("--claw", options.clawId));
    options.seed = static_cast<uint32_t>(line.Whole("--seed", options.seed));
    return options;
}

// Bands are collected while the run plays and printed before its lines. The callback refers to
// bands, which is declared before trace and so outlives it. The lines of a failed run are still
// printed, then its error.
int RunClawGrab(const CommandLine& line) {
    const ClawGrabRun::Options options = ReadClawGrab(line);
    if (!LoadForClaws()) return 1;
    std::vector<std::string> bands;
    auto trace = ItemSpawner::TraceBands([&bands](const ItemSpawner::Band& band) {
        char text[96];
        std::snprintf(text, sizeof text, "band %d count %d wait %.3f", band.index, band.count, band.wait);
        bands.emplace_back(text);
    });
    const ClawGrabRun run = ClawGrabRun::Run(options);
    // Gives up the trace handle as soon as the run is over, before the collected texts are read.
    trace = {};
    for (const std::string& text : bands) std::cout << text << "\n";
    for (const std::string& text : run.Lines()) std::cout << text << "\n";
    if (!run.error.empty()) {
        std::cerr << "clawrun: " << run.error << "\n";
        return 1;
    }
    return 0;
}

// The sweep's own defaults must be set before ReadShared, which passes the current values as
// fallbacks: without --items the 23 stays, and with --x alone the aim changes from Highest to X.
ClawSweepCommand ReadClawSweep(const CommandLine& line) {
    ClawSweepCommand command;
    command.options.items = 23;
    command.options.grabs = 10;
    command.options.aim = ClawGrabRun::Aim::Highest;
    ReadShared(line, command.options);
    command.seeds = static_cast<int32_t>(line.Whole("--seeds", command.seeds));
    command.lone = line.Has("--lone");
    // Left unset without --item, which RunLone takes as every item of the physics table.
    if (line.Has("--item")) command.item = static_cast<int32_t>(line.Whole("--item", 0));
    return command;
}

int RunClawSweep(const CommandLine& line) {
    const ClawSweepCommand command = ReadClawSweep(line);
    if (!LoadForClaws()) return 1;
    return command.lone ? RunLone(command) : RunSweep(command);
}

}  // namespace Game::App
