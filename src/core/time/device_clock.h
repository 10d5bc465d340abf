#pragma once

#include "core/time/date_time.h"

namespace Quendar::Core {

// The one way the meta game reads the device's clock: the system clock's UTC time, unless a
// manual clock is installed (tests and headless harnesses), which answers instead.
class DeviceClock {
public:
    DeviceClock() = delete;
    static DateTime UtcNow();
};

// A device clock set by hand: installed while it lives (the newest one answers), optionally
// moving on with the main frame loop's unscaled time, so stepping frames also moves the clock.
class ManualDeviceClock {
public:
    explicit ManualDeviceClock(DateTime now);
    ~ManualDeviceClock();
    ManualDeviceClock(const ManualDeviceClock&) = delete;
    ManualDeviceClock& operator=(const ManualDeviceClock&) = delete;

    DateTime Now() const;
    void Set(DateTime now);
    void Advance(TickSpan span);
    // On: from now on the clock adds the unscaled time the main loop runs. Off: it stops where
    // it is.
    void FollowFrameLoop(bool follow);

private:
    DateTime base_;
    bool follow_ = false;
    double loopBase_ = 0;
    ManualDeviceClock* previous_ = nullptr;
};

}  // namespace Quendar::Core
