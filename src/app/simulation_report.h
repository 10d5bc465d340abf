#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Game::App {

// One simulated run as the report keeps it.
struct SimulatedRun {
    int32_t index = 0;  // the run's place in its sweep: the seed is the sweep's first seed + index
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

// How many runs held an id at the end, and how many of those won.
struct Held {
    int32_t runs = 0;
    int32_t wins = 0;
};

// The 95 % Wilson score interval of `wins` out of `runs`: {low, high}, {0, 1} for no runs.
std::pair<double, double> WilsonInterval(int32_t wins, int32_t runs);

// Items held by fewer runs than this are listed in items.csv but not ranked on the page: two runs
// that both won say nothing about the item.
inline constexpr int32_t kMinimumRanked = 10;

// A sweep's report: what it was played with, its runs in sweep order and what they held.
struct SimulationReport {
    // "key: value" lines of sweep.txt in order (the format's own first), "seeds" left out: it is
    // written from the runs. Two folders merge only when all of these agree.
    std::vector<std::pair<std::string, std::string>> sweep;
    std::vector<SimulatedRun> runs;
    std::map<std::string, Held> items;
    std::map<std::string, Held> perks;

    // A value of `sweep`, empty when it has none.
    std::string Setting(const std::string& key) const;
};

// The format line sweep.txt starts with; a folder with another one is from another version.
inline constexpr const char* kReportFormat = "clawrun simulation report 2";

// The report of `runs` played with `sweep` (without the format line, which this adds); the
// holdings are counted from the runs' ids.
SimulationReport MakeSimulationReport(std::vector<std::pair<std::string, std::string>> sweep,
                                      std::vector<SimulatedRun> runs);

// The summary a designer reads: win rate per class and chapter, mean days, where runs end. The
// same runs give the same text, whatever processes or machines played them.
std::string SimulationSummary(const std::vector<SimulatedRun>& runs);

// "1-5,11-15": the seeds of `runs` (in sweep order) as ranges; "none" for no runs.
std::string SeedRanges(const std::vector<SimulatedRun>& runs);

// Writes sweep.txt, runs.csv, items.csv, perks.csv and report.svg into `folder`; empty or the
// failure.
std::string WriteSimulationReport(const SimulationReport& report, const std::string& folder);
// The page alone.
std::string ReportPage(const SimulationReport& report);

// Reads a folder WriteSimulationReport wrote (the runs without their ids: the holdings are read
// from items.csv and perks.csv); empty or the failure, naming the folder.
std::string ReadSimulationReport(const std::string& folder, SimulationReport& report);

// Merges the report folders into one, as one sweep over all their seeds would have written it.
// Refuses, naming the folder: one that is no report, one from another version (format or game),
// from other tables, from another sweep (seeds, runs, class, chapter, policies, battles), or one
// whose seeds another folder already has.
std::string MergeSimulationReports(const std::vector<std::string>& folders, SimulationReport& merged);

}  // namespace Game::App
