/*
 * Puts a dialogue step into the running day's history and then shows that same step through the
 * combat world.
 */
#include "stage_events/day_loop/stage_event_presenter.h"

namespace Game::Gameplay::StageEvents {

void StageEventPresenter::Enqueue(StageEventStateData* stageEventData, const DialogueState& dialogueState) {
    // Between days there is no current record, so the step is left out of the history.
    if (stageEventData && stageEventData->currentStageEventData)
        stageEventData->currentStageEventData->dialogueStates.push_back(dialogueState);
}

platform::Task<> StageEventPresenter::ShowDialogueAsync(const DialogueState& dialogueState,
                                                        platform::CancellationToken cancellationToken) {
    // Copied before the first suspension: the caller's step may not outlive it.
    const DialogueState step = dialogueState;
    Enqueue(stageEventData_.get(), step);
    StageEventViewState state;
    state.dialogData = step;
    // The click callback holds the world's address and not this presenter, so it depends only on
    // the world staying alive.
    ICombatWorld* world = &world_;
    state.onClickAlchemist = [world] { world->OnClickAlchemist(); };
    co_await world_.ShowStageEventView(std::move(state), cancellationToken);
}

}  // namespace Game::Gameplay::StageEvents
