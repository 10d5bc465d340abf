/*
 * Turns what a headless run left into text and a hash, and decides when a run has stopped moving.
 * A day's line feeds `DaysText`, which together with the final record feeds `ComputeHash`, so a
 * change to the line format changes the hashes. `ResultLine` prints the stored `hash` and does not
 * compute it, so the field has to be filled in first. `StuckWatch` stands apart: it keeps the last
 * progress text and the time it changed, and expects to be called again and again with a time that
 * doesn't go back.
 */
#include "stage_events/headless/day_loop_report.h"

#include <cstdio>

#include "core/utilities/fnv_hash.h"
#include "platform/enums/enum.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

// No parts give "[]", so a day without answers or claims still fills its place in the line.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text = "[";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += ' ';
        text += parts[i];
    }
    return text + "]";
}

}  // namespace

const char* ResultName(DayLoopResult result) {
    switch (result) {
        case DayLoopResult::Win:
            return "Win";
        case DayLoopResult::Lose:
            return "Lose";
        case DayLoopResult::Failed:
            return "Failed";
        case DayLoopResult::Stuck:
            return "Stuck";
        case DayLoopResult::SetupFailed:
            return "SetupFailed";
        case DayLoopResult::Stopped:
            return "Stopped";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

std::string DayLine::Text() const {
    char health_[32];
    // Nine significant digits tell any two different floats apart, so the smallest drift in health
    // shows in the hash, while 80 still prints as "80".
    std::snprintf(health_, sizeof health_, "%.9g", static_cast<double>(health));
    return "stage " + std::to_string(stage) + " " + std::string(platform::EnumName(type)) + " answers " +
           Joined(answers) + " claims " + Joined(claims) + " health " + health_ + " coin " +
           std::to_string(coin);
}

std::string DayLoopReport::DaysText() const {
    std::string text;
    for (const auto& day : days) text += day.Text() + "\n";
    return text;
}

uint64_t DayLoopReport::ComputeHash() const {
    // The hash of the day lines is the starting value for hashing the record, so both parts and
    // their order count.
    return Quendar::Core::Fnv1a64(finalRecord, Quendar::Core::Fnv1a64(DaysText()));
}

std::string DayLoopReport::ResultLine() const {
    if (result == DayLoopResult::SetupFailed) return "set-up failed: " + error;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s after %zu days, %d answers, %.1f s of game time, hash 0x%016llx",
                  ResultName(result), days.size(), answers, gameSeconds,
                  static_cast<unsigned long long>(hash));
    std::string line = buffer;
    // Appended outside the fixed buffer, so a long error isn't cut.
    if (!error.empty()) line += ": " + error;
    return line;
}

std::optional<std::string> StuckWatch::Observe(double now, const std::string& progress,
                                               int32_t answersToday) {
    // Checked before progress, because each answer may itself count as progress and would keep
    // resetting the clock. With a limit of 200, the 200th answer passes and the 201st is stuck.
    if (answersToday > maxAnswersPerDay_)
        return std::to_string(answersToday) + " answers in one day (more than " +
               std::to_string(maxAnswersPerDay_) + ")";
    // `started_` makes the first call start the clock even when its progress is empty and so
    // equals the initial `lastProgress_`; otherwise stillness would be measured from time 0.
    if (!started_ || progress != lastProgress_) {
        started_ = true;
        lastProgress_ = progress;
        lastChange_ = now;
        return std::nullopt;
    }
    // With a limit of 10 and the last change at 5, a call at 14.9 passes and one at 15 reports "10
    // s". The clock isn't reset, so later calls without progress report again.
    if (now - lastChange_ >= stillSeconds_) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f s of game time without a change", now - lastChange_);
        return std::string(buffer);
    }
    return std::nullopt;
}

}  // namespace Game::Gameplay::StageEvents::Headless
