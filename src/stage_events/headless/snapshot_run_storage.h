#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_storage.h"
#include "core/json/data_converter.h"
#include "run/base_gameplay_mode.h"

namespace Game::Gameplay::StageEvents::Headless {

// One save of a run as it was at the call.
struct RunSnapshot {
    std::string statePath;  // the run's states, "StageEventState > RewardingStageEventState"
    int32_t stage = 0;
    std::string text;  // the record as the run slot stores it
};

// The run slot's storage in a headless run: each save serialises the live record at once (the
// game's store writes later, from the live record) and keeps it with the state path and stage,
// so every save point can be resumed. Reads see the newest save.
class SnapshotRunStorage final : public Quendar::Core::IDataStorage<BaseGameplayModeData> {
public:
    using Data = BaseGameplayModeData;
    using Quendar::Core::IDataStorage<BaseGameplayModeData>::Load;
    explicit SnapshotRunStorage(std::function<std::string()> statePath = {});

    // Where the state path of each save comes from (the harness sets it once the tree exists).
    void SetStatePath(std::function<std::string()> statePath) { statePath_ = std::move(statePath); }

    void SaveToLocal(std::shared_ptr<Data> data) override;
    Quendar::Core::Result<Data> Load(Quendar::Core::LoadReport* report) override;
    Quendar::Core::Result<std::string> LoadRaw() override;
    void Delete() override { current_.reset(); }
    bool IsHasData() override { return current_.has_value(); }

    const std::vector<RunSnapshot>& Snapshots() const noexcept { return snapshots_; }

    // Runs after each save is kept, with it (a trace writes it through at once).
    void SetOnSave(std::function<void(const RunSnapshot&)> onSave) { onSave_ = std::move(onSave); }

    // A saved text read back as a run record (what the slot would load), or the reader's error.
    static Quendar::Core::Result<Data> Read(const std::string& text);

private:
    std::function<std::string()> statePath_;
    std::shared_ptr<Quendar::Core::IDataConverter> converter_;
    std::vector<RunSnapshot> snapshots_;
    std::optional<std::string> current_;
    std::function<void(const RunSnapshot&)> onSave_;
};

}  // namespace Game::Gameplay::StageEvents::Headless
