#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless/run_harness.h"
#include "config/types/stage_event_type.h"

namespace Game::App {

// `clawrun --run ...` plays one whole run headless and prints a line per day and per battle, then
// its result; with --resume-check it also resumes the run from each of its save points.
struct RunCommand {
    Headless::RunOptions options;
    std::string traceFile;
    bool resumeCheck = false;
    bool scriptedBattles = false;
    std::string saveDir;
    // The run's end settled on the player's save through the campaign completion.
    bool settle = false;
    // On the battle scene with the real stage-event screen: in the window, or drawn offscreen at
    // frame `frames` into `screenshot`.
    bool window = false;
    std::string screenshot;
    int64_t frames = -1;
    // `--days T1,T2,...`: the chapter played as these fixed days after the run's opening; an
    // unknown type is named in `unknownDay`.
    std::vector<StageEventType> days;
    std::string unknownDay;
};
RunCommand ReadRunCommand(const CommandLine& line);
// Starts the run harness's bindings and checks `options`; a failure is said on stderr and answers
// false (the command then exits 1).
bool PrepareRunOrSay(const Headless::RunOptions& options);
// The exit code: 0 a won or lost run, 1 a set-up failure or a failed run, 3 a stuck run.
int RunRunCli(const CommandLine& line);

// What resuming a run from each of its save points found.
struct ResumeCheck {
    int32_t points = 0;
    int32_t identical = 0;
    int32_t weights = 0;   // the fortune weights restarted from their initial weights
    int32_t atReward = 0;  // a save at the reward step's opening: the day resumed at its reward
    // On the claw machine: a battle begun from the same holdings ended otherwise, the machine's
    // physical state (its bodies, the crane, the engine's random) being no part of a save.
    int32_t refought = 0;
    std::vector<std::string> failures;

    // "N save points: R resumed identically, Q differ as a resume must (weights: a, resumed at a
    // reward: b, battle fought again: c), 0 failures"
    std::string Summary() const;
};
// How one continuation (`again`, resumed from the save at `savedStage` in `statePath`) compares
// with `run`: counted in `check`, a failure named after `point`. A fortune day counts as the
// weights' only when another fortune was drawn there; a day resumed at its reward must end as it
// did and the days after it compare as any; a battle fought again must have begun from the same
// items (ids and ranks) and perks.
void CompareContinuation(const Headless::RunReport& run, const Headless::RunReport& again, int32_t savedStage,
                         const std::string& statePath, bool scriptedBattles, const std::string& point,
                         ResumeCheck& check);
// Resumes `run` (played with `options`) from each of its save points, each on a new frame loop
// of this process, and compares every continuation with the run.
ResumeCheck CheckResumes(const Headless::RunOptions& options, const Headless::RunReport& run);

}  // namespace Game::App
