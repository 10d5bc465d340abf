#include "meta/time/timers_api.h"

#include "meta/time/timer.h"

namespace Game::RetentionLayer::Timers {

Quendar::Core::DateTime API::GetNextDayDate() {
    return Record(kName).nextDayDate;
}

Quendar::Core::DateTime API::GetNextWeekDate() {
    return Record(kName).nextWeekDate;
}

void API::ResetNextDayDate() {
    auto& data = Record(kName);
    const auto next = Timer::Instance().Now().Date().AddDays(1);
    if (data.nextDayDate == next) return;  // a rollover repeated until the span is positive
    data.nextDayDate = next;
    Slot::Save();
}

void API::ResetNextWeekDate() {
    auto& data = Record(kName);
    const auto next = Timer::GetNextWeekday(Timer::Instance().Now(), 1);
    // The next Monday keeps the time of day, so on a fresh record it moves on every tick: only a
    // new calendar date is written, the live record always holds the latest.
    const bool newDate = data.nextWeekDate.Date() != next.Date();
    data.nextWeekDate = next;
    if (newDate) Slot::Save();
}

}  // namespace Game::RetentionLayer::Timers
