/*
 * Stands in for a live executer and presenter by appending what it is given to a list and
 * returning an already finished task, so an event that awaits it carries on at once.
 */
#include "stage_events/contract/recording_stage_event_executer.h"

#include <fmt/format.h>

namespace Game::Gameplay::StageEvents {

platform::Task<> RecordingStageEventPresenter::ShowDialogueAsync(const DialogueState& dialogueState,
                                                                 platform::CancellationToken) {
    shown_.push_back(dialogueState);
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventExecuter::DeployEnemiesAsync(platform::CancellationToken) {
    calls_.emplace_back("DeployEnemies");
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventExecuter::DisposeSpawnedEnemiesAsync(platform::CancellationToken) {
    calls_.emplace_back("DisposeSpawnedEnemies");
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventExecuter::UnblockChoicesAsync(float delay, platform::CancellationToken) {
    // The delay is only written into the text, not waited for, so a test can check the value the
    // event asked for.
    calls_.push_back(fmt::format("UnblockChoices {}", delay));
    return platform::CompletedTask();
}

}  // namespace Game::Gameplay::StageEvents
