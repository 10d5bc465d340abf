#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/stage_event_presenter.h"

namespace Game::Gameplay::StageEvents::Headless {

// The presenter of a headless run: it keeps each step in the running day's dialogue history as
// the game's presenter does, writes it to the log as the debugging presenter does, and keeps every
// step and the last step's choice receiver for the scripted player. It shows nothing.
class ScriptedStageEventPresenter final : public IStageEventPresenter {
public:
    // With `showOn`, each step is shown there too, as the game's presenter shows it.
    explicit ScriptedStageEventPresenter(BaseGameplayModeData& run, bool log = true,
                                         ICombatWorld* showOn = nullptr)
        : run_(run), log_(log), showOn_(showOn) {}

    platform::Task<> ShowDialogueAsync(const DialogueState& dialogueState,
                                       platform::CancellationToken cancellationToken) override;

    // Runs as each step is shown, before it is kept.
    void SetOnShow(std::function<void(const DialogueState&)> onShow) { onShow_ = std::move(onShow); }

    // Every step shown, in order.
    const std::vector<DialogueState>& Steps() const noexcept { return steps_; }
    // The receiver of the last step's choices; null before the first step or when it has none.
    ISelectorAsync<ChoiceIndex>* Selector() const noexcept { return selector_; }

private:
    BaseGameplayModeData& run_;
    bool log_;
    ICombatWorld* showOn_;
    std::function<void(const DialogueState&)> onShow_;
    std::vector<DialogueState> steps_;
    ISelectorAsync<ChoiceIndex>* selector_ = nullptr;
};

}  // namespace Game::Gameplay::StageEvents::Headless
