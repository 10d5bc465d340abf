#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/defer.h"

namespace Quendar::Core {

// Timing helpers; the sample names are accepted for the callers' readability and not used.
class ProfilingUtility {
public:
    // A disposer that does nothing; every call shares one no-op action.
    static Defer::Disposer StartSampleDefer(std::string_view sampleName);
    // Runs `action` `time` times in a row (not at all when `time` < 1).
    static void CaptureSample(std::string_view sampleName, int time, const std::function<void()>& action);
    static void CaptureSample(std::string_view sampleName, const std::function<void()>& action);
    // The same, timed: writes "Time elapsed: <span>" to the console as a plain entry.
    static void CaptureWithTimeSample(std::string_view sampleName, int time,
                                      const std::function<void()>& action);
    static void CaptureSampleWithTime(std::string_view sampleName, const std::function<void()>& action);

    // A span in the constant form: [-][d.]hh:mm:ss[.fffffff] (100 ns ticks).
    static std::string FormatTimeSpan(int64_t ticks);
};

}  // namespace Quendar::Core
