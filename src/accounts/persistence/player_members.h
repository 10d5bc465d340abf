#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "accounts/persistence/save_data.h"
#include "core/json/data_converter.h"

namespace Game::Accounts {

// One of the snapshot's eighteen player records: its JSON name, its slot, and what the loads do
// with it. One table serves the snapshot, the server load and the backup restore.
struct PlayerMember {
    const char* name;  // the JSON name in the snapshot and the load body
    const char* step;  // the load step that restores it
    std::optional<std::string> Loads::PlayerData::*loaded;
    // The live record (the slot's) into the snapshot.
    void (*capture)(Saves::PlayerData& into);
    // The snapshot's record as its local store writes it; none when absent.
    std::optional<std::string> (*text)(const Saves::PlayerData& from,
                                       const Quendar::Core::IDataConverter& converter);
    // A member text read into its record. Raises when the text is not a JSON object or cannot be
    // read at all; errors inside a readable record are logged and skipped by the converter.
    std::shared_ptr<void> (*read)(std::string_view text, const Quendar::Core::IDataConverter& converter);
    // The feature's release before its overwrite; null: nothing to release.
    void (*release)();
    // Whether the backup restore releases it too (it releases fewer features).
    bool releasedByBackup;
    // The record made the slot's and saved; null: a fresh default record (the run: deleted).
    void (*overwrite)(const std::shared_ptr<void>& record);
};

// In the snapshot's member order.
std::span<const PlayerMember> PlayerMembers();

// The server load's order: the snapshot's, with the feature flags last.
std::span<const PlayerMember* const> ServerLoadOrder();

}  // namespace Game::Accounts
