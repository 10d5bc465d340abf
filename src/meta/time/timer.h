#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/singleton.h"
#include "core/time/date_time.h"
#include "platform/event.h"
#include "platform/reactive_property.h"
#include "platform/tasks/cancellation.h"

namespace platform {
class Exception;
class FrameStream;
}  // namespace platform

namespace Game::RetentionLayer::Timers {

using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;

// One keyed countdown of the meta clock.
struct TimeListenerParam {
    TickSpan time{};
    std::function<void()> onFinish;

    TimeListenerParam() = default;
    TimeListenerParam(TickSpan t, std::function<void()> finish) : time(t), onFinish(std::move(finish)) {}
};

// One keyed repeating task: each tick adds to the cycle's elapsed time; a cycle ends (at most
// one a tick, the excess carried) once it reaches the interval.
class IntervalTask {
public:
    std::string key;
    TickSpan interval{};
    std::function<void(TickSpan)> onTimerUpdate;
    std::function<void()> onFinishCycle;
    TickSpan timeElapsed{};

    IntervalTask(std::string key, TickSpan interval, std::function<void(TickSpan)> onTimerUpdate,
                 std::function<void()> onFinishCycle, TickSpan timeElapsed = TickSpan::zero())
        : key(std::move(key)),
          interval(interval),
          onTimerUpdate(std::move(onTimerUpdate)),
          onFinishCycle(std::move(onFinishCycle)),
          timeElapsed(timeElapsed) {}

    // A missing action raises the null-reference error.
    void Tick(TickSpan delta);
};

// The single clock of the meta game: Now() is the device's UTC time plus a debug offset; once a
// second of real time it counts the keyed countdowns down, runs the interval tasks and rolls
// the day and the week over. Main thread only.
class Timer : public Quendar::Core::Singleton<Timer>, public Quendar::Core::IStaticDisposer {
public:
    // Half a day: read only by the number form of the countdown texts.
    static constexpr int SECOND_PER_DAY = 43200;
    static constexpr int SECOND_PER_HOUR = 3600;
    static constexpr int SECOND_PER_MINUTE = 60;
    static constexpr int DAY_PER_WEEK = 7;
    static constexpr TickSpan TickInterval = std::chrono::seconds(1);

    Timer();
    ~Timer() override;

    // The time left until the next day and week rollovers.
    TickSpan NewDayTime{};
    TickSpan NewWeekTime{};

    DateTime Now() const;
    DateTime GetRelativeTime(DateTime time) const { return time + _timeOffset; }

    // Spans from the stored dates (against the device time, without the offset), then a tick
    // once a second of unscaled real time and the pause watch, each replacing the last; both
    // end at the application's exit.
    void StartTimer();
    void Tick(TickSpan delta);

    // "" (and nothing registered) for a negative span; otherwise replaces any countdown of `key`.
    std::string RegisterListener(const std::string& key, TimeListenerParam timeParam);
    void UnregisterListener(const std::string& key);
    // Zero for "", the largest span for a key with no countdown.
    TickSpan GetCurrentTime(const std::string& key) const;
    void OffsetTimeTracker(const std::string& key, TickSpan offset);

    void RegisterIntervalTask(const std::string& key, std::shared_ptr<IntervalTask> task);
    void UnregisterIntervalTask(const std::string& key);
    std::shared_ptr<IntervalTask> GetIntervalTask(const std::string& key) const;

    const platform::ReactiveProperty<DateTime>& NextDay() const { return _nextDay; }
    const platform::ReactiveProperty<DateTime>& NextWeek() const { return _nextWeek; }
    // Told the paused span on every resume and every debug shift.
    platform::Event<TickSpan>& OnResume() { return _onResume; }

    void Application_OnResume(TickSpan delta);

    // Ends both subscriptions and drops every resume subscriber.
    void Dispose();
    void Dispose(bool isDisposing) override;

    // The time left until the next midnight of Now().
    static TickSpan GetToEndOfTheDayTimeSpan();
    // `start` moved forward to the weekday (Sunday 0 .. Saturday 6), time of day kept.
    static DateTime GetNextWeekday(DateTime start, int startDayOfWeek);

    static void OffSetTimeBySecond(double second);
    static void OffSetTimeByMinute(double minute);
    static void OffSetTimeByHour(double hour);

    TickSpan TimeOffset() const { return _timeOffset; }

#ifndef CLAWRUN_RELEASE
    // Disposes the instance and forgets it (tests).
    static void ResetForTesting();
#endif

private:
    void Shift(TickSpan span);
    void DisposeSubscriptions();
    void ReportRolloverOutOfRange(const platform::Exception& e);

    std::map<std::string, TimeListenerParam> _listeners;
    std::map<std::string, std::shared_ptr<IntervalTask>> _intervalTasks;
    platform::ReactiveProperty<DateTime> _nextDay;
    platform::ReactiveProperty<DateTime> _nextWeek;
    platform::Event<TickSpan> _onResume;
    TickSpan _timeOffset{};
    DateTime _lastTimePause = DateTime::MinValue;
    bool _rolloverOutOfRangeReported = false;

    std::unique_ptr<platform::FrameStream> _secondStream;
    platform::Subscription _secondObserver;
    platform::Subscription _pauseObserver;
    platform::CancellationRegistration _exitRegistration;

    // Reused by every tick, so a steady clock allocates nothing.
    std::vector<std::string> _expired;
    size_t _expiredCount = 0;
    std::vector<std::shared_ptr<IntervalTask>> _taskPass;
};

}  // namespace Game::RetentionLayer::Timers
