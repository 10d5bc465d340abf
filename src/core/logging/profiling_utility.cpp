/*
 * Runs actions a given number of times, optionally timing them, and turns tick counts into span
 * text. The overloads without a count pass 1 to the counted ones, and the timed path goes through
 * the untimed one before it formats and logs the elapsed ticks.
 */
#include "core/logging/profiling_utility.h"

#include <cstdio>

#include "platform/console.h"

namespace Quendar::Core {

Defer::Disposer ProfilingUtility::StartSampleDefer(std::string_view) {
    static const std::function<void()> kNothing = [] {};
    return Defer::Disposer(kNothing);
}

void ProfilingUtility::CaptureSample(std::string_view, int time, const std::function<void()>& action) {
    for (int i = 0; i < time; ++i) action();
}

void ProfilingUtility::CaptureSample(std::string_view sampleName, const std::function<void()>& action) {
    CaptureSample(sampleName, 1, action);
}

void ProfilingUtility::CaptureWithTimeSample(std::string_view sampleName, int time,
                                             const std::function<void()>& action) {
    // The steady clock never goes backwards, so a change of the system time cannot distort the
    // span. If the action throws, no line is written.
    auto start = std::chrono::steady_clock::now();
    CaptureSample(sampleName, time, action);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Integer division drops a partial tick: 250 ns counts as 2.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    platform::Console::Log("Time elapsed: " + FormatTimeSpan(ticks));
}

void ProfilingUtility::CaptureSampleWithTime(std::string_view sampleName,
                                             const std::function<void()>& action) {
    CaptureWithTimeSample(sampleName, 1, action);
}

std::string ProfilingUtility::FormatTimeSpan(int64_t ticks) {
    std::string out;
    // Adding 1 before negating keeps the smallest int64_t from overflowing; for -10 this gives 9,
    // then 10.
    uint64_t t = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
    if (ticks < 0) out += '-';
    constexpr uint64_t kPerSecond = 10'000'000;
    uint64_t fraction = t % kPerSecond;
    uint64_t seconds = t / kPerSecond;
    uint64_t days = seconds / 86400;
    seconds %= 86400;
    char buf[64];
    if (days) out += std::to_string(days) + ".";
    std::snprintf(buf, sizeof buf, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60));
    out += buf;
    // A whole number of seconds gets no fraction; otherwise it is padded to seven digits, so 5
    // ticks read ".0000005".
    if (fraction) {
        std::snprintf(buf, sizeof buf, ".%07llu", static_cast<unsigned long long>(fraction));
        out += buf;
    }
    return out;
}

}  // namespace Quendar::Core
