#pragma once

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"
#include "stage_events/library/stage_event_contracts.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent {

// The base of a selecting state where the player picks the day's event among several offered
// ones. Its own day step chooses nothing: it advances the stage and executes, or wins once the
// new stage reaches the goal (one day earlier than the route selector wins). No run mode builds
// it; the door selection derives from it and replaces that step.
class SelectingStageEventState : public Quendar::Core::AsyncHierarchyStateMachine,
                                 public Quendar::StageEventSystems::Core::IAsyncStageEventSelectingListener {
public:
    SelectingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                             BaseGameplayModeData& gameplayModeData)
        : Quendar::Core::AsyncHierarchyStateMachine(root), _gameplayModeData(gameplayModeData) {}

    platform::Task<> SelectAsync(int32_t optionIndex, platform::CancellationToken cancellation) override = 0;

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

    BaseGameplayModeData& GameplayModeData() noexcept { return _gameplayModeData; }

private:
    BaseGameplayModeData& _gameplayModeData;
};

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent
