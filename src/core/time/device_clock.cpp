/*
 * Answers with the newest manual clock, or with the system time when none is installed. Manual
 * clocks link to the one they replaced by raw pointer, so they must be destroyed newest first.
 */
#include "core/time/device_clock.h"

#include <cmath>

#include "platform/frame_loop.h"

namespace Quendar::Core {
namespace {

ManualDeviceClock*& Installed() {
    static ManualDeviceClock* installed = nullptr;
    return installed;
}

double LoopTime() {
    return platform::FrameLoop::Main().UnscaledTime();
}

}  // namespace

DateTime DeviceClock::UtcNow() {
    if (const auto* manual = Installed()) return manual->Now();
    return DateTime::UtcNow();
}

ManualDeviceClock::ManualDeviceClock(DateTime now) : base_(now), previous_(Installed()) {
    Installed() = this;
}

ManualDeviceClock::~ManualDeviceClock() {
    if (Installed() == this) Installed() = previous_;
}

DateTime ManualDeviceClock::Now() const {
    if (!follow_) return base_;
    const double seconds = LoopTime() - loopBase_;
    // Rounding absorbs floating-point error: thirty frames of 0.1 s still give exactly 30'000'000
    // ticks.
    return base_ + TickSpan(static_cast<int64_t>(std::llround(seconds * DateTime::kTicksPerSecond)));
}

void ManualDeviceClock::Set(DateTime now) {
    base_ = now;
    if (follow_) loopBase_ = LoopTime();
}

void ManualDeviceClock::Advance(TickSpan span) {
    // Now() must be read first, because Set restarts the loop base and would drop the time
    // followed so far.
    Set(Now() + span);
}

void ManualDeviceClock::FollowFrameLoop(bool follow) {
    if (follow == follow_) return;
    // Freezes the time under the old mode, so switching never makes the clock jump.
    base_ = Now();
    follow_ = follow;
    if (follow_) loopBase_ = LoopTime();
}

}  // namespace Quendar::Core
