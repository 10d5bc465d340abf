/*
 * Averages frame deltas while visible and publishes a new rate about once per second of
 * accumulated time.
 */
#include "platform/debug_console/frame_rate_monitor.h"

namespace platform {

FrameRateMonitor* FrameRateMonitor::Instance() {
#ifdef CLAWRUN_RELEASE
    return nullptr;
#else
    static FrameRateMonitor monitor;
    return &monitor;
#endif
}

void FrameRateMonitor::Sample(double unscaledDelta) noexcept {
    if (!visible_ || unscaledDelta <= 0) return;
    window_ += unscaledDelta;
    ++frames_;
    // Dividing by the actual window keeps an overshoot from skewing the rate: 50 frames over 1.25
    // s give 40.
    if (window_ >= 1) {
        fps_ = frames_ / window_;
        window_ = 0;
        frames_ = 0;
    }
}

void FrameRateMonitor::Reset() noexcept {
    *this = FrameRateMonitor();
}

}  // namespace platform
