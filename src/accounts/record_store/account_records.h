#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/i_data.h"
#include "core/data/rune.h"
#include "core/time/date_time.h"
#include "platform/json/fields.h"

// The records the accounts keep on the device. Only their shapes live here, so the registry can
// bind them; the account facade and the backup queue add their behaviour above.

namespace Game::RetentionLayer::Accounts {

// "AccountData": the player's game account as this device knows it.
struct Data : Quendar::Core::IData {
    static constexpr int32_t VERSION = 1;

    std::optional<std::string> id;  // the game server's player id; none before a sign-in
    std::optional<std::string> displayName;
    std::optional<std::string> email;
    bool isLinked = false;
    // The last successful server save of this device (the meta clock's time at creation).
    Quendar::Core::DateTime lastSyncTime;
    // Purchase counts by "<limit type>_<product key>".
    std::map<std::string, int32_t> iapCounter;

    Data() { Version = VERSION; }
    // lastSyncTime from the meta clock.
    void SetDefaultValue() override;
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(id), FIELD(displayName), FIELD(email),
                      FIELD(isLinked), FIELD(lastSyncTime), FIELD(iapCounter))

using Slot = Quendar::Core::Rune<Data>;

}  // namespace Game::RetentionLayer::Accounts

namespace Game::GameSystem::BackupSystems {

// One queued purchase backup as the device stores it (the wire form is the game server's
// snake_case record).
struct StoredRequest {
    std::optional<std::string> UserId;
    std::optional<std::string> TransactionId;
    std::optional<std::string> CompressedGameData;
    bool operator==(const StoredRequest&) const = default;
};
RECORD_FIELDS(StoredRequest, FIELD(UserId), FIELD(TransactionId), FIELD(CompressedGameData))

// "BackupData": the backups the server has not accepted yet, in queueing order.
struct Data : Quendar::Core::IData {
    static constexpr int32_t VERSION = 1;
    std::vector<StoredRequest> backingUpRequests;
    Data() { Version = VERSION; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(backingUpRequests))

using Slot = Quendar::Core::Rune<Data>;

}  // namespace Game::GameSystem::BackupSystems
