#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless/run_harness.h"

namespace Game::App {

// `clawrun --simulate N --seed S ...` plays N whole runs on seeds S .. S+N-1 on J worker
// processes, each run's slot in memory, and prints a balance summary (and writes a report).
struct SimulateCommand {
    int32_t runs = 1;
    uint32_t seed = 1;
    bool allClasses = false;
    int32_t classId = 1;
    int32_t chapter = 0;
    int32_t jobs = 1;
    std::string reportDir;
    Headless::RunPolicyKind runPolicy = Headless::RunPolicyKind::First;
    Headless::PolicyKind clawPolicy = Headless::PolicyKind::Highest;
    bool scriptedBattles = false;
    // Why the command cannot run as given (a usage error), empty when it can.
    std::string usageError;
};
SimulateCommand ReadSimulateCommand(const CommandLine& line);
int RunSimulateCli(const CommandLine& line);

// One simulated run as the report keeps it.
struct SimulatedRun {
    int32_t index = 0;
    uint32_t seed = 0;
    int32_t classId = 0;
    int32_t chapter = 0;
    std::string result;  // Win, Lose, Failed, Stuck, SetupFailed
    int32_t days = 0;
    int32_t battles = 0;
    int32_t gold = 0;
    int32_t items = 0;
    int32_t perks = 0;
    std::string hash;
    int32_t lastStage = 0;
    std::string lastEvent;
    std::vector<std::string> itemIds;
    std::vector<std::string> perkIds;

    // One line of tab-separated fields; Parse reads it back (false on a malformed line).
    std::string Line() const;
    static bool Parse(const std::string& line, SimulatedRun& run);
};

// The summary a designer reads: win rate per class and chapter, mean days, where runs end. The
// same runs give the same text, whatever processes played them.
std::string SimulationSummary(const std::vector<SimulatedRun>& runs);
// Writes runs.csv, items.csv, perks.csv and report.svg into `folder`; empty or the failure.
std::string WriteSimulationReport(const std::vector<SimulatedRun>& runs, const std::string& folder);

}  // namespace Game::App
