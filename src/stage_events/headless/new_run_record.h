#pragma once

#include <cstdint>
#include <memory>

#include "run/base_gameplay_mode.h"
#include "run/mode/new_run_builder.h"

namespace Game::Gameplay::StageEvents::Headless {

// What a new run is made from.
struct NewRunOptions {
    int32_t classId = 1;
    uint32_t seed = 1;  // the run's streams
    int32_t chapter = 0;
    int32_t stage = 0;
    NewRunKind kind = NewRunKind::Campaign;  // the player and bonus data of that start
};

// The meta game as a new player of class `classId` has it, installed in the run's ports: the class
// owned and selected, no talents, no equipment, recording run results and analytics.
void InstallNewPlayerMetaServices(int32_t classId);
void ResetNewPlayerMetaServices();

// A new run's record as the campaign start builds it: the defaults, the streams of `seed`, the
// player and bonus data of the class (BuildNewRunPlayer), playing at `stage` of `chapter`, with
// the chapter's timespan as its goal. Needs the tables and the meta services above; a chapter without a row
// fails naming table and id. The caller sets the id counter and puts it in the slot.
std::shared_ptr<BaseGameplayModeData> NewRunRecord(const NewRunOptions& options);

// A new player's first run, the battle lesson's, built as the tutorial start builds it (no spell,
// every equipment skill, the default equipment and power): a new run of chapter 0 before its first day
// (stage -1, the goal chapter 0's timespan) whose current stage event is already the `Tutorial`
// event, so that its first day is the tutorial battle. Needs what NewRunRecord needs and the stage
// events registered; without a registered `Tutorial` event it fails naming it.
std::shared_ptr<BaseGameplayModeData> NewTutorialRunRecord(int32_t classId, uint32_t seed);

}  // namespace Game::Gameplay::StageEvents::Headless
