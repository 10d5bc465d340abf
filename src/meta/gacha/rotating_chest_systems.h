#pragma once

#include <cstdint>
#include <memory>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/rotating_chest_config.h"
#include "core/data/i_data.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"
#include "platform/event.h"

namespace Game::RetentionLayer::RotatingChestSystems {

using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;

// The limited chest on offer now. Only the two ids and the start are stored; the records, the
// duration and the end are looked up again when it is read back.
struct CurrentRotation {
    int32_t rotatingChestId = 0;
    Config::RotatingChestRecord rotatingChestConfigRecord;
    int32_t equipmentChestConfigId = 0;
    Config::EquipmentChestGachaRecord record;
    DateTime startTime = DateTime::MinValue;
    TickSpan duration{};
    DateTime endTime = DateTime::MinValue;

    CurrentRotation() = default;
    // The rotating record's chest. An id either table lacks raises.
    CurrentRotation(int32_t rotatingChestId, DateTime startTime);
    // The chest given, so a stored rotation keeps its chest until it ends.
    CurrentRotation(int32_t rotatingChestId, int32_t equipmentChestConfigId, DateTime startTime);

    friend bool operator==(const CurrentRotation& a, const CurrentRotation& b) {
        return a.rotatingChestId == b.rotatingChestId &&
               a.rotatingChestConfigRecord == b.rotatingChestConfigRecord &&
               a.equipmentChestConfigId == b.equipmentChestConfigId && a.startTime == b.startTime &&
               a.duration == b.duration && a.endTime == b.endTime;
    }
};
RECORD_FIELDS(CurrentRotation, FIELD(rotatingChestId), FIELD(equipmentChestConfigId), FIELD(startTime))

// "RotatingChestData": the current rotation.
struct Data : Quendar::Core::IData {
    CurrentRotation current;

    // The first record of the rotating table, from the coming midnight of the meta clock.
    void SetDefaultValue() override;
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(current))

// The limited chest's cycle through the rotating table on the meta clock, caught up at start for
// the rotations that ended while the game was closed.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "RotatingChestSystems.API";
    static constexpr const char* TIMER_KEY = "rotating_chest";

    // The record (a stored rotation whose ids the tables lack: an error line, the old text kept
    // aside and the default rotation), the catch-up and the interval task, then the quit-time
    // disposal.
    static void Initialize();
    static void OverwriteData(std::shared_ptr<Data> rotatingChests);
    // False: the interval task is removed. True: nothing.
    static void Dispose(bool isDisposing);

    // Raised once for every rotation that ends, after the new one is current.
    static platform::Event<>& OnFinishRotatingChest();
    static bool IsOpenRotatingChest() { return true; }
    static CurrentRotation GetCurrentRotation();

    // Advances past every ended rotation, then saves once. The start rule is chosen once, from
    // the ended rotation: under a day the next starts at its end, else at the date of its end.
    // A rotation without a positive duration stops the check with an error; the current one stays.
    static void Timer_OnFinished();
    // The catch-up, then the interval task "rotating_chest" with the current duration and the
    // time since the current start (negative before it starts).
    static void StartTrackingTime();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::RotatingChestSystems
