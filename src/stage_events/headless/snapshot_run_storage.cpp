/*
 * Keeps a run's saves in memory as JSON text. Each save becomes the current text, which `Load`
 * reads back, and also joins a list of snapshots. Since text is stored, later changes to the run
 * do not alter earlier saves.
 */
#include "stage_events/headless/snapshot_run_storage.h"

#include "core/json/json_convert_data.h"
#include "platform/json/record_json.h"

namespace Game::Gameplay::StageEvents::Headless {
namespace {

constexpr const char* kKey = "GameplayData";

}  // namespace

SnapshotRunStorage::SnapshotRunStorage(std::function<std::string()> statePath)
    : statePath_(std::move(statePath)), converter_(std::make_shared<Quendar::Core::JsonConvertData>()) {}

void SnapshotRunStorage::SaveToLocal(std::shared_ptr<Data> data) {
    RunSnapshot snapshot;
    if (statePath_) snapshot.statePath = statePath_();
    // Null data is recorded as stage 0.
    snapshot.stage = data ? data->stage : 0;
    {
        platform::json::RecordKeyScope scope(kKey);
        snapshot.text = converter_->Serialize(data);
    }
    current_ = snapshot.text;
    snapshots_.push_back(std::move(snapshot));
    // Called last, when the snapshot is already listed and current.
    if (onSave_) onSave_(snapshots_.back());
}

Quendar::Core::Result<BaseGameplayModeData> SnapshotRunStorage::Load(Quendar::Core::LoadReport* report) {
    if (!current_) return Quendar::Core::Result<Data>::Err(std::string("Data not found"));
    return converter_->Deserialize<Data>(*current_, report);
}

// Before the first save this succeeds with empty text, whereas `Load` returns an error.
Quendar::Core::Result<std::string> SnapshotRunStorage::LoadRaw() {
    return Quendar::Core::Result<std::string>::Ok(current_.value_or(std::string()));
}

// Reads the text it is given and leaves the current save alone, under the same key `SaveToLocal`
// writes with.
Quendar::Core::Result<BaseGameplayModeData> SnapshotRunStorage::Read(const std::string& text) {
    platform::json::RecordKeyScope scope(kKey);
    return Quendar::Core::JsonConvertData().Deserialize<Data>(text);
}

}  // namespace Game::Gameplay::StageEvents::Headless
