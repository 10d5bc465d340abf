#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/types/stage_event_type.h"
#include "platform/console.h"
#include "stage_events/headless/snapshot_run_storage.h"

namespace Game::Gameplay::StageEvents::Headless {

// Stopped: the caller's `stopWhen` ended the run before it was over (a screenshot's frame, a closed
// window).
enum class DayLoopResult : uint8_t { Win, Lose, Failed, Stuck, SetupFailed, Stopped };
const char* ResultName(DayLoopResult result);

// One day as played: its stage and event, the player's answers (dialogue choices) and claims
// (popup answers) in order, and the hero's health and Coin as the day left them.
struct DayLine {
    int32_t stage = 0;
    StageEventType type = StageEventType::None;
    std::vector<std::string> answers;
    std::vector<std::string> claims;
    float health = 0;
    int32_t coin = 0;

    // "stage 3 NormalBattle answers [0 0] claims [ChooseReward:0] health 80 coin 62"
    std::string Text() const;
};

// What a headless run left: how it ended, a line per day, every save, the console's errors and a
// hash of the lines and the final record (two plays of one set of options give one hash).
struct DayLoopReport {
    DayLoopResult result = DayLoopResult::SetupFailed;
    // Why a run failed, stuck or did not start; a stuck one names state path, stage and last step.
    std::string error;
    std::vector<DayLine> days;
    std::vector<RunSnapshot> snapshots;
    std::vector<std::string> consoleErrors;  // error and exception entries, in order
    // The stand-in markers logged ("stand-in popup ChooseReward answered", "stand-in view X
    // shown"), in order: what of the run is still a stand-in on the screen.
    std::vector<std::string> standIns;
    std::string finalRecord;  // the live record as a save writes it, at the end
    uint64_t hash = 0;
    int64_t frames = 0;
    int32_t answers = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;

    // The day lines, each ended by a newline.
    std::string DaysText() const;
    // Fnv1a64 of DaysText() then finalRecord.
    uint64_t ComputeHash() const;
    std::string ResultLine() const;
};

// Decides when a run is stuck: `stillSeconds` of game time with no state change, no new step and
// no answer, or more than `maxAnswersPerDay` answers in one day.
class StuckWatch {
public:
    StuckWatch(double stillSeconds = 120, int32_t maxAnswersPerDay = 200)
        : stillSeconds_(stillSeconds), maxAnswersPerDay_(maxAnswersPerDay) {}

    // `progress` is anything that moves when the run moves (state path, steps and answers
    // counted); `answersToday` counts the answers of the running day. Answers why the run is
    // stuck, or nothing.
    std::optional<std::string> Observe(double now, const std::string& progress, int32_t answersToday);

private:
    double stillSeconds_;
    int32_t maxAnswersPerDay_;
    std::string lastProgress_;
    double lastChange_ = 0;
    bool started_ = false;
};

}  // namespace Game::Gameplay::StageEvents::Headless
