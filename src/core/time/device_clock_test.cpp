/*
 * Walks one manual clock through its life: set by hand, hidden by a nested clock, following the
 * frame loop, then frozen. Readings go through DeviceClock, so installing and removing clocks is
 * tested together with their arithmetic. The frame loop is global and is reset at both ends.
 */
#include "core/time/device_clock.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"

namespace Quendar::Core {
namespace {

using namespace std::chrono_literals;

TEST(DeviceClockTest, AManualClockAnswersWhileItLivesAndCanFollowTheFrameLoop) {
    platform::FrameLoop::ResetForTesting();
    const DateTime start = DateTime::FromUtc(2025, 6, 1, 10);
    {
        ManualDeviceClock clock(start);
        EXPECT_EQ(DeviceClock::UtcNow(), start);
        clock.Advance(25min);
        EXPECT_EQ(DeviceClock::UtcNow(), start + 25min);
        {
            ManualDeviceClock inner(DateTime::FromUtc(2030, 1, 1));
            EXPECT_EQ(DeviceClock::UtcNow(), DateTime::FromUtc(2030, 1, 1));
        }
        // The outer clock answers again and kept its 25 minutes while it was hidden.
        EXPECT_EQ(DeviceClock::UtcNow(), start + 25min);

        clock.Set(start);
        clock.FollowFrameLoop(true);
        platform::FrameLoop::Main().RunFrames(30, 0.1);
        EXPECT_EQ(DeviceClock::UtcNow(), start + 3s);
        clock.Advance(1h);  // a jump, as when the device sleeps
        platform::FrameLoop::Main().Step(0.25);
        // The jump keeps the 3 s already followed, and the later frame adds 0.25 s.
        EXPECT_EQ(DeviceClock::UtcNow(), start + 1h + 3250ms);
        clock.FollowFrameLoop(false);
        platform::FrameLoop::Main().Step(0.25);
        EXPECT_EQ(DeviceClock::UtcNow(), start + 1h + 3250ms);
    }
    // No manual clock: the system clock.
    const DateTime before = DateTime::UtcNow();
    // Bracketed by two system readings, since the exact value cannot be known.
    const DateTime now = DeviceClock::UtcNow();
    EXPECT_LE(before, now);
    EXPECT_LE(now, DateTime::UtcNow());
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core
