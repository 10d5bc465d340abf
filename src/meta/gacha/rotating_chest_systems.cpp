/*
 * Runs the limited chest through the rotating table on the meta clock and remembers where it is. A
 * stored rotation holds ids and a start; building a CurrentRotation looks up both table rows and
 * works out the duration and end from them. Start-up therefore loads the record, rebuilds it,
 * catches up on ended rotations and only then registers the interval task, whose finish runs the
 * same check again. The record in the slot is the shared state that these steps read and replace.
 */
#include "meta/gacha/rotating_chest_systems.h"

#include <chrono>
#include <exception>
#include <functional>
#include <string>

#include "config/loader/loader.h"
#include "core/singletons/static_disposer.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::RotatingChestSystems {
namespace {

using Timers::Timer;

// Returns the shared pointer, so a caller that holds it keeps the table alive while it uses
// references to its rows.
std::shared_ptr<const Config::RotatingChestConfig> RotatingTable() {
    auto table = Config::Loader::Gachas::RotatingChestConfig();
    if (!table)
        platform::Throw(
            platform::ExceptionKind::InvalidOperation,
            "The rotating chest table (Configuration/Gacha/LimitedChest/RotatingChest) is not loaded");
    return table;
}

// The row is returned by reference and is valid only as long as the table is.
template <class Table>
const auto& Find(const Table& table, int32_t id) {
    const auto* row = table[id];  // logs "Key {0} not found in {1}"
    if (!row)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + std::to_string(id) + " not found in " + table.TableName());
    return *row;
}

const Config::EquipmentChestGachaConfig& ChestTable() {
    auto table = Config::Loader::Gachas::EquipmentChestGachaConfig();
    if (!table)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The chest table (Configuration/Gacha/EquipmentChestGachaConfig) is not loaded");
    return *table;
}

// At the end of the clock's range a start or an end that cannot be represented is its last moment:
// the rotation then lasts as long as the clock does, and the start-up goes on.
DateTime Later(DateTime time, TickSpan span) {
    // Compares the span with the room left instead of adding first, because the sum itself could
    // overflow. One day before the maximum, a span of three days exceeds the one day left and
    // gives the maximum.
    if (span > TickSpan::zero() && DateTime::MaxValue - time < span) return DateTime::MaxValue;
    return time + span;
}

// The current rotation rebuilt from its stored ids and start.
void Rebuild(Data& data) {
    const auto& c = data.current;
    // The new rotation is complete before it is assigned. If a lookup raises, data.current still
    // holds the stored ids, which the error line in RebuildOrReset prints.
    data.current = CurrentRotation(c.rotatingChestId, c.equipmentChestConfigId, c.startTime);
}

std::string RotationText(const CurrentRotation& c) {
    return "rotation " + std::to_string(c.rotatingChestId) + " (chest " +
           std::to_string(c.equipmentChestConfigId) + ", from " + c.startTime.ToString() + ")";
}

// The stored rotation as the tables now have it; ids they no longer hold give the default
// rotation, the old text kept aside.
void RebuildOrReset(Data& data) {
    try {
        Rebuild(data);
    } catch (const platform::Exception& e) {
        platform::Console::Error("The stored limited chest " + RotationText(data.current) +
                                 " is not in the tables (" + e.what() + "): the default rotation starts");
        API::Slot::Reset();
    }
}

const std::function<void(bool)>& Disposal() {
    // One function object lasts for the whole process, so repeated calls to Initialize register
    // the same one.
    static const std::function<void(bool)> disposal = [](bool isDisposing) { API::Dispose(isDisposing); };
    return disposal;
}

}  // namespace

CurrentRotation::CurrentRotation(int32_t id, DateTime start)
    : CurrentRotation(id, Find(*RotatingTable(), id).chestEquipmentConfigId, start) {}

CurrentRotation::CurrentRotation(int32_t id, int32_t chestId, DateTime start)
    : rotatingChestId(id), equipmentChestConfigId(chestId), startTime(start) {
    const auto table = RotatingTable();
    // The rows are copied into the rotation, so it stays usable after the table pointer is
    // released.
    rotatingChestConfigRecord = Find(*table, id);
    record = Find(ChestTable(), chestId);
    duration = std::chrono::duration_cast<TickSpan>(rotatingChestConfigRecord.duration);
    endTime = Later(startTime, duration);
}

void Data::SetDefaultValue() {
    Version = 1;
    const auto table = RotatingTable();
    // Checked before front() is called below, which has no defined result on an empty sequence.
    if (table->Records().Count() == 0)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The rotating chest table is empty: there is no first limited chest");
    const int32_t first = table->Records().Values().front().id;
    // Date() drops the time of day and a day is added: 15:00 on 1 June gives 00:00 on 2 June. At
    // exactly midnight the start is still a full day ahead, so a default rotation begins in the
    // future.
    current = CurrentRotation(first, Later(Timer::Instance().Now().Date(), std::chrono::hours(24)));
}

platform::Event<>& API::OnFinishRotatingChest() {
    static platform::Event<> event;
    return event;
}

CurrentRotation API::GetCurrentRotation() {
    return Record(kName).current;
}

void API::Initialize() {
    // A record read back has a zero duration and the minimum end time until it is rebuilt. Without
    // this step the check in StartTrackingTime would take it for an ended rotation without a
    // duration.
    if (!InitializeRecord()) RebuildOrReset(Record(kName));
    StartTrackingTime();
    Quendar::Core::StaticDisposer::Register(Disposal());
}

void API::OverwriteData(std::shared_ptr<Data> rotatingChests) {
    OverwriteRecord(std::move(rotatingChests));
    RebuildOrReset(Record(kName));
}

void API::Dispose(bool isDisposing) {
    if (isDisposing) return;
    Timer::Instance().UnregisterIntervalTask(TIMER_KEY);
}

void API::Timer_OnFinished() {
    auto& data = Record(kName);
    const DateTime now = Timer::Instance().Now();
    const auto table = RotatingTable();
    const auto count = static_cast<int32_t>(table->Records().Count());
    CurrentRotation cur = data.current;
    // Fixed before the loop, so later rotations in the same check don't change the rule even if
    // their own durations differ.
    const bool underOneDay = cur.duration < std::chrono::hours(24);
    // The end is exclusive: at exactly endTime the next rotation takes over.
    while (now >= cur.endTime) {
        // Such a rotation would not move the end forward, so the loop could go round without
        // reaching now.
        if (cur.duration <= TickSpan::zero()) {
            platform::Console::Error("Rotating chest record " + std::to_string(cur.rotatingChestId) +
                                     " has no positive duration: the limited chest stays at " +
                                     RotationText(cur));
            break;
        }
        if (count == 0)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The rotating chest table is empty: no rotation follows " + RotationText(cur));
        // Ids have to run from 1 to count without gaps. With three rows, 1 leads to 2, 2 to 3, and
        // 3 % 3 + 1 back to 1; a missing id makes the constructor raise.
        const int32_t nextId = (cur.rotatingChestId % count) + 1;
        // For an end at 15:00 on 3 June, a long rotation hands over from 00:00 that day, so the
        // next one's start lies before that end. A short one hands over at 15:00.
        const DateTime start = underOneDay ? cur.endTime : cur.endTime.Date();
        CurrentRotation next(nextId, start);
        // The candidate is tested before it becomes current, so a bad row leaves the ended
        // rotation in place and raises no event.
        if (next.duration <= TickSpan::zero()) {
            platform::Console::Error("Rotating chest record " + std::to_string(nextId) +
                                     " has no positive duration: the limited chest stays at " +
                                     RotationText(cur));
            break;
        }
        cur = std::move(next);
        // Stored before the event is raised, because listeners read the new rotation through
        // GetCurrentRotation.
        data.current = cur;
        OnFinishRotatingChest().Invoke();
    }
    Slot::Save();
}

void API::StartTrackingTime() {
    // Has to come first: the interval and the elapsed time below are taken from whatever rotation
    // is current after the catch-up.
    Timer_OnFinished();
    const auto& cur = Record(kName).current;
    // With a 72-hour rotation starting in nine hours, the elapsed time is -9 h, so 81 hours must
    // pass before the finish callback runs.
    auto task = std::make_shared<Timers::IntervalTask>(
        TIMER_KEY, cur.duration, [](TickSpan) {}, [] { Timer_OnFinished(); },
        Timer::Instance().Now() - cur.startTime);
    Timer::Instance().RegisterIntervalTask(TIMER_KEY, std::move(task));
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    Slot::ResetForTesting();
    // The event is a static outside the slot, so its subscribers would otherwise carry over into
    // the next test.
    OnFinishRotatingChest().Clear();
}
#endif

}  // namespace Game::RetentionLayer::RotatingChestSystems
