#pragma once

#include <string>
#include <vector>

#include "run/entities/stage_events/dialogue_state.h"
#include "run/stage_event_executer.h"

namespace Game::Gameplay::StageEvents {

// A presenter that keeps every step it is shown, in order, and takes each at once.
class RecordingStageEventPresenter final : public IStageEventPresenter {
public:
    platform::Task<> ShowDialogueAsync(const DialogueState& dialogueState,
                                       platform::CancellationToken cancellationToken) override;
    const std::vector<DialogueState>& Shown() const noexcept { return shown_; }

private:
    std::vector<DialogueState> shown_;
};

// An executer that keeps its calls in order ("StartCombat", "EndDay", "PickReward",
// "DeployEnemies", "DisposeSpawnedEnemies", "UnblockChoices 0.5") and completes every wait at
// once. Library code: with a RecordingCombatWorld it runs one event alone.
class RecordingStageEventExecuter final : public IStageEventExecuter {
public:
    IStageEventPresenter& Presenter() override { return presenter_; }
    RecordingStageEventPresenter& RecordingPresenter() noexcept { return presenter_; }
    void StartCombat() override { calls_.emplace_back("StartCombat"); }
    void EndDay() override { calls_.emplace_back("EndDay"); }
    void PickReward() override { calls_.emplace_back("PickReward"); }
    platform::Task<> DeployEnemiesAsync(platform::CancellationToken cancellationToken) override;
    platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken cancellationToken) override;
    platform::Task<> UnblockChoicesAsync(float delay, platform::CancellationToken cancellationToken) override;

    const std::vector<std::string>& Calls() const noexcept { return calls_; }

private:
    RecordingStageEventPresenter presenter_;
    std::vector<std::string> calls_;
};

}  // namespace Game::Gameplay::StageEvents
