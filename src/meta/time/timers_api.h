#pragma once

#include <memory>

#include "core/data/i_data.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"

namespace Game::RetentionLayer::Timers {

// The meta clock's record ("TimerData"): the dates of the next day and week rollovers.
struct Data : Quendar::Core::IData {
    Quendar::Core::DateTime nextDayDate = Quendar::Core::DateTime::MinValue;
    Quendar::Core::DateTime nextWeekDate = Quendar::Core::DateTime::MinValue;
    void SetDefaultValue() override { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(nextDayDate), FIELD(nextWeekDate))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Timers.API";

    static void Initialize() { InitializeRecord(); }
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }

    static Quendar::Core::DateTime GetNextDayDate();
    static Quendar::Core::DateTime GetNextWeekDate();
    // The midnight after Now(); saved only when the stored date changes (a fresh record rolls
    // on every tick until the game is first closed).
    static void ResetNextDayDate();
    // The next Monday from Now() (Now() itself on a Monday), time of day kept; saved only when
    // its calendar date changes.
    static void ResetNextWeekDate();
};

}  // namespace Game::RetentionLayer::Timers
