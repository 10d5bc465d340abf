/*
 * Keeps the meta game's time: StartTimer measures the spans to the next day and week, then
 * subscribes Tick to a one-second stream and a handler to the application's pause events. Each
 * tick shortens both spans and every keyed countdown, runs the interval tasks, runs the actions of
 * expired countdowns and last handles the rollovers. Resumes and debug shifts meet in
 * Application_OnResume, which moves only the two spans and tells its subscribers, leaving any
 * rollover to the next tick. Actions may change the countdown and task maps while a tick runs, so
 * Tick works from lists gathered beforehand.
 */
#include "meta/time/timer.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/time/device_clock.h"
#include "meta/time/timers_api.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/frame_stream.h"
#include "platform/tasks/scheduler.h"

namespace Game::RetentionLayer::Timers {

using Quendar::Core::DeviceClock;

void IntervalTask::Tick(TickSpan delta) {
    // Checked before any time is added, so a task lacking either action fails on its first tick,
    // not when its cycle ends.
    if (!onTimerUpdate || !onFinishCycle)
        platform::Throw(platform::ExceptionKind::NullReference, "Interval task " + key + " has no action");
    timeElapsed += delta;
    onTimerUpdate(delta);
    if (timeElapsed >= interval) {
        // The excess is carried before the action runs, so the action sees the new cycle's elapsed
        // time. With an interval of 2 s and 3 s elapsed, a tick reaches 4 s, ends one cycle and
        // leaves 2 s, which ends another on the next tick.
        timeElapsed -= interval;
        onFinishCycle();
    }
}

Timer::Timer() = default;

Timer::~Timer() {
    DisposeSubscriptions();
}

DateTime Timer::Now() const {
    return GetRelativeTime(DeviceClock::UtcNow());
}

void Timer::StartTimer() {
    // Read once, so both spans are measured from the same instant.
    const DateTime u = DeviceClock::UtcNow();
    NewDayTime = API::GetNextDayDate() - u;
    NewWeekTime = API::GetNextWeekDate() - u;

    // The old subscription and stream go first; otherwise a second start would leave two streams
    // ticking and time would run at double speed.
    _secondObserver.Dispose();
    _secondStream.reset();
    _secondStream = std::make_unique<platform::FrameStream>(platform::FrameStream::Interval(
        1, platform::Scheduler::Clock::Unscaled, platform::FramePhase::Update));
    _secondObserver = _secondStream->Subscribe([this] { Tick(TickInterval); });

    _pauseObserver.Dispose();
    _pauseObserver = platform::FrameLoop::Main().OnApplicationPause().Subscribe([this](bool paused) {
        if (paused)
            _lastTimePause = Now();
        else
            Application_OnResume(Now() - _lastTimePause);
    });

    // The registration is left alone inside its own callback; the next start replaces it.
    _exitRegistration = platform::ApplicationExitToken().Register([this] {
        _secondObserver.Dispose();
        _secondStream.reset();
        _pauseObserver.Dispose();
    });
}

void Timer::Tick(TickSpan delta) {
    NewDayTime -= delta;
    NewWeekTime -= delta;

    _expiredCount = 0;
    // Expired keys are only collected here, because a finish action may add or erase countdowns,
    // and erasing the current entry would break this loop. A 5 s countdown reaches zero, and so
    // expires, on the fifth tick.
    for (auto& [key, param] : _listeners) {
        param.time -= delta;
        if (param.time <= TickSpan::zero()) {
            // Strings from earlier ticks stay in the vector for reuse, so only the first
            // _expiredCount entries belong to this tick.
            if (_expiredCount == _expired.size()) _expired.emplace_back();
            _expired[_expiredCount++].assign(key);
        }
    }

    // A task's actions may register or remove tasks: this tick runs the tasks held when it began.
    _taskPass.clear();
    // Copying the shared pointers keeps a task alive even if an action unregisters it during the
    // pass.
    for (const auto& [key, task] : _intervalTasks) _taskPass.push_back(task);
    // One try surrounds the whole pass: a task that throws also costs the tasks after it this
    // tick, but the countdowns below still run.
    try {
        for (const auto& task : _taskPass)
            if (task) task->Tick(TickInterval);
    } catch (...) {
        platform::Console::Exception(std::current_exception());
    }
    // Lets go of the tasks but keeps the vector's storage, so an unregistered task does not linger
    // until the next tick.
    for (auto& task : _taskPass) task.reset();

    for (size_t i = 0; i < _expiredCount; ++i) {
        const std::string& key = _expired[i];
        auto it = _listeners.find(key);
        // An action that ran earlier in this loop may have unregistered this key, in which case
        // its own action must not run.
        if (it == _listeners.end()) continue;
        // Moved out first: the action may replace its own entry while it runs.
        auto finish = std::move(it->second.onFinish);
        // A failing action is logged like a failing interval task; the tick goes on.
        try {
            if (finish) finish();
        } catch (...) {
            platform::Console::Exception(std::current_exception());
        }
        // Erased by key, since the action may have removed the entry and left the iterator
        // invalid. A countdown the action registered under the same key is erased too.
        _listeners.erase(key);
    }

    // Past the last date the clock can hold (the device clock or the debug offset at the year
    // 9999's end) a rollover has no date to go to: it is skipped, and said once.
    if (NewDayTime <= _timeOffset) {
        try {
            // The date is computed before the span changes, so an exception from it leaves
            // NewDayTime as it was. There is one roll per tick: a span of -58 h passes through -34
            // h and -10 h to 14 h over three ticks, apart from the seconds ticked off.
            const DateTime next = Now().Date().AddDays(1);
            NewDayTime += std::chrono::hours(24);
            _nextDay.SetValue(next);
            API::ResetNextDayDate();
        } catch (const platform::Exception& e) {
            ReportRolloverOutOfRange(e);
        }
    }
    if (NewWeekTime <= _timeOffset) {
        try {
            const DateTime next = Now().Date().AddDays(DAY_PER_WEEK);
            NewWeekTime += std::chrono::hours(24 * DAY_PER_WEEK);
            _nextWeek.SetValue(next);
            API::ResetNextWeekDate();
        } catch (const platform::Exception& e) {
            ReportRolloverOutOfRange(e);
        }
    }
}

void Timer::ReportRolloverOutOfRange(const platform::Exception& e) {
    // Day and week share this flag, so whichever fails first gives the only message for this
    // instance.
    if (_rolloverOutOfRangeReported) return;
    _rolloverOutOfRangeReported = true;
    platform::Console::Error(std::string("The meta clock skips its day and week rollovers: ") + e.what());
}

std::string Timer::RegisterListener(const std::string& key, TimeListenerParam timeParam) {
    if (timeParam.time < TickSpan::zero()) return "";
    _listeners.insert_or_assign(key, std::move(timeParam));
    return key;
}

void Timer::UnregisterListener(const std::string& key) {
    _listeners.erase(key);
}

TickSpan Timer::GetCurrentTime(const std::string& key) const {
    if (key.empty()) return TickSpan::zero();
    auto it = _listeners.find(key);
    return it == _listeners.end() ? TickSpan::max() : it->second.time;
}

void Timer::OffsetTimeTracker(const std::string& key, TickSpan offset) {
    if (key.empty()) return;
    // Only the remaining time changes here; a countdown pushed to zero or below finishes on the
    // next tick.
    if (auto it = _listeners.find(key); it != _listeners.end()) it->second.time += offset;
}

void Timer::RegisterIntervalTask(const std::string& key, std::shared_ptr<IntervalTask> task) {
    if (key.empty()) return;
    _intervalTasks.insert_or_assign(key, std::move(task));
}

void Timer::UnregisterIntervalTask(const std::string& key) {
    if (key.empty()) return;
    _intervalTasks.erase(key);
}

std::shared_ptr<IntervalTask> Timer::GetIntervalTask(const std::string& key) const {
    auto it = _intervalTasks.find(key);
    return it == _intervalTasks.end() ? nullptr : it->second;
}

void Timer::Application_OnResume(TickSpan delta) {
    NewDayTime -= delta;
    NewWeekTime -= delta;
    _onResume.Invoke(delta);
}

void Timer::DisposeSubscriptions() {
    _secondObserver.Dispose();
    _secondStream.reset();
    _pauseObserver.Dispose();
    _exitRegistration = {};
}

void Timer::Dispose() {
    DisposeSubscriptions();
    _onResume.Clear();
}

void Timer::Dispose(bool isDisposing) {
    if (!isDisposing) Dispose();
}

TickSpan Timer::GetToEndOfTheDayTimeSpan() {
    const DateTime now = Instance().Now();
    return now.Date().AddDays(1) - now;
}

DateTime Timer::GetNextWeekday(DateTime start, int startDayOfWeek) {
    // The remainder of a negative difference is negative in C++, so 7 is added and reduced again
    // to land in 0 to 6. From Tuesday (2) to Monday (1), -1 becomes 6 days; the same weekday gives
    // 0.
    const int days = ((startDayOfWeek - start.DayOfWeek()) % 7 + 7) % 7;
    return start.AddDays(days);
}

void Timer::Shift(TickSpan span) {
    // The offset moves first, so resume subscribers that read Now() already see the shifted time.
    _timeOffset += span;
    Application_OnResume(span);
}

namespace {
TickSpan SecondsSpan(double seconds) {
    return TickSpan(static_cast<int64_t>(std::llround(seconds * DateTime::kTicksPerSecond)));
}
}  // namespace

void Timer::OffSetTimeBySecond(double second) {
    Instance().Shift(SecondsSpan(second));
}

void Timer::OffSetTimeByMinute(double minute) {
    Instance().Shift(SecondsSpan(minute * SECOND_PER_MINUTE));
}

void Timer::OffSetTimeByHour(double hour) {
    Instance().Shift(SecondsSpan(hour * SECOND_PER_HOUR));
}

#ifndef CLAWRUN_RELEASE
void Timer::ResetForTesting() {
    if (IsExist()) Instance().Dispose();
    Singleton<Timer>::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::Timers
