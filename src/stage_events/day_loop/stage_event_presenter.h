#pragma once

#include <memory>

#include "run/combat_model/world/combat_world_interface.h"
#include "run/stage_event_presenter.h"
#include "run/stage_event_state_data.h"

namespace Game::Gameplay::StageEvents {

// The game's presenter: keeps each step in the current day's dialogue history (when a day is
// running), then has the combat world show it on the stage-event view, the alchemist button
// opening the world's alchemist.
class StageEventPresenter : public IStageEventPresenter {
public:
    StageEventPresenter(std::shared_ptr<StageEventStateData> stageEventData, ICombatWorld& world)
        : stageEventData_(std::move(stageEventData)), world_(world) {}

    platform::Task<> ShowDialogueAsync(const DialogueState& dialogueState,
                                       platform::CancellationToken cancellationToken) override;

    // The enqueue on its own, for presenters that show the step elsewhere.
    static void Enqueue(StageEventStateData* stageEventData, const DialogueState& dialogueState);

private:
    std::shared_ptr<StageEventStateData> stageEventData_;
    ICombatWorld& world_;
};

}  // namespace Game::Gameplay::StageEvents
