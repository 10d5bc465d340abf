#include "stage_events/headless/scripted_stage_event_presenter.h"

#include "platform/console.h"
#include "stage_events/day_loop/stage_event_presenter.h"
#include "stage_events/dialogue/debugging_stage_event_presenter.h"

namespace Game::Gameplay::StageEvents::Headless {

platform::Task<> ScriptedStageEventPresenter::ShowDialogueAsync(const DialogueState& dialogueState,
                                                                platform::CancellationToken) {
    StageEventPresenter::Enqueue(run_.stageEventData.get(), dialogueState);
    if (log_)
        for (const auto& line : DebuggingStageEventPresenter::LogLines(dialogueState))
            platform::Console::Log(line);
    if (onShow_) onShow_(dialogueState);
    selector_ = dialogueState.choiceSelector;
    steps_.push_back(dialogueState);
    return platform::CompletedTask();
}

}  // namespace Game::Gameplay::StageEvents::Headless
