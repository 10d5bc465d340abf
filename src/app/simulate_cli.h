#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless/run_harness.h"
#include "app/simulation_report.h"

namespace Game::App {

// `clawrun --simulate N --seed S ...` plays N whole runs on seeds S .. S+N-1 on J worker
// processes, each run's slot in memory, and prints a balance summary (and writes a report).
// `--shard K/M` plays only the K-th of M slices of those seeds (the runs keep their place in the
// whole sweep, so a shard's runs are those of the whole), to be merged with --merge-reports.
struct SimulateCommand {
    int32_t runs = 1;
    uint32_t seed = 1;
    bool allClasses = false;
    int32_t classId = 1;
    int32_t chapter = 0;
    int32_t jobs = 1;
    // The slice of the seeds to play: the shard-th (from 1) of `shards` equal runs of seeds.
    int32_t shard = 1;
    int32_t shards = 1;
    std::string reportDir;
    Headless::RunPolicyKind runPolicy = Headless::RunPolicyKind::First;
    Headless::PolicyKind clawPolicy = Headless::PolicyKind::Highest;
    bool scriptedBattles = false;
    // Why the command cannot run as given (a usage error), empty when it can.
    std::string usageError;
};
SimulateCommand ReadSimulateCommand(const CommandLine& line);
int RunSimulateCli(const CommandLine& line);

// `clawrun --merge-reports OUT DIR...` merges the report folders of a sweep's shards into OUT, as
// one process playing every seed would have written it, and prints the sweep's summary.
int RunMergeReportsCli(const CommandLine& line);
// The folders of `--merge-reports` (OUT first), or the usage error.
std::vector<std::string> ReadMergeReports(const CommandLine& line, std::string& usageError);

}  // namespace Game::App
