#pragma once

#include "core/time/date_time.h"

namespace Game::RetentionLayer::Offers {

using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;

// `time` + `span`, held at the clock's last moment where the sum cannot be represented: an offer
// bought then lasts as long as the clock does, and the start-up goes on.
inline DateTime Later(DateTime time, TickSpan span) {
    if (span > TickSpan::zero() && DateTime::MaxValue - time < span) return DateTime::MaxValue;
    return time + span;
}

// The time since the last midnight: one day less the time to the next one, without reaching past
// the clock's range on its last day.
inline TickSpan SinceMidnight(DateTime now) {
    return now - now.Date();
}

}  // namespace Game::RetentionLayer::Offers
