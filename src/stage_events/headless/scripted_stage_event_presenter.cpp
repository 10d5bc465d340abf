/*
 * Passes each dialogue step along in a fixed order: the day's history, the log, the listener, the
 * kept steps and, when one was given, a combat world. Without a world the returned task is already
 * complete, so the dialogue does not wait.
 */
#include "stage_events/headless/scripted_stage_event_presenter.h"

#include "platform/console.h"
#include "stage_events/day_loop/stage_event_presenter.h"
#include "stage_events/dialogue/debugging_stage_event_presenter.h"

namespace Game::Gameplay::StageEvents::Headless {

namespace {

// As the game's presenter shows a step (its enqueue already made).
platform::Task<> ShowOnWorldAsync(ICombatWorld& world, DialogueState step,
                                  platform::CancellationToken token) {
    StageEventViewState state;
    state.dialogData = std::move(step);
    ICombatWorld* shown = &world;
    state.onClickAlchemist = [shown] { shown->OnClickAlchemist(); };
    co_await world.ShowStageEventView(std::move(state), token);
}

}  // namespace

platform::Task<> ScriptedStageEventPresenter::ShowDialogueAsync(
    const DialogueState& dialogueState, platform::CancellationToken cancellationToken) {
    StageEventPresenter::Enqueue(run_.stageEventData.get(), dialogueState);
    if (log_)
        for (const auto& line : DebuggingStageEventPresenter::LogLines(dialogueState))
            platform::Console::Log(line);
    // The listener runs before the two updates below, so `Steps` and `Selector` still describe the
    // previous step while it does.
    if (onShow_) onShow_(dialogueState);
    // Overwritten even with null, so a step without choices does not leave the earlier receiver
    // behind.
    selector_ = dialogueState.choiceSelector;
    steps_.push_back(dialogueState);
    if (!showOn_) return platform::CompletedTask();
    return ShowOnWorldAsync(*showOn_, dialogueState, cancellationToken);
}

}  // namespace Game::Gameplay::StageEvents::Headless
