/*
 * Keeps one RunStageEvents per run record in a static map keyed by the record's address. Forget
 * belongs to the end of a record's life, since a new record at that address would find the old
 * entry.
 */
#include "run/mode/run_stage_events.h"

#include <memory>
#include <unordered_map>

namespace Game {
namespace {

std::unordered_map<const BaseGameplayModeData*, std::unique_ptr<RunStageEvents>>& Records() {
    static std::unordered_map<const BaseGameplayModeData*, std::unique_ptr<RunStageEvents>> records;
    return records;
}

}  // namespace

RunStageEvents& RunStageEvents::Of(const BaseGameplayModeData& data) {
    auto& slot = Records()[&data];
    if (!slot) slot = std::make_unique<RunStageEvents>();
    return *slot;
}

void RunStageEvents::Forget(const BaseGameplayModeData& data) {
    Records().erase(&data);
}

void RunStageEvents::ResetForTesting() {
    Records().clear();
}

}  // namespace Game
