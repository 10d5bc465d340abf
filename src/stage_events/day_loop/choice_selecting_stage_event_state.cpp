/*
 * Steps the run to its next stage on entry and sends the trigger that leaves this state. The stage
 * counter and the goal both live in the run's data, which the state holds by reference.
 */
#include "stage_events/day_loop/choice_selecting_stage_event_state.h"

#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/combat_model/triggers.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent {

platform::Task<> SelectingStageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                         platform::CancellationToken token) {
    co_await Quendar::Core::AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto& run = _gameplayModeData;
    // Checked before the counter moves, so a run without the record fails with its stage
    // unchanged.
    if (!run.stageEventData)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no day-loop record");
    // Raised before the comparison: with a goal of 5, entering at stage 3 gives 4 and executes,
    // while entering at 4 gives 5 and wins.
    run.stage += 1;
    const int32_t trigger =
        run.stage < run.stageEventData->goalStage ? Triggers::StageEvents::Executing : Triggers::GameWin;
    // Sent unawaited: the transition leaves this state, which must not wait on its own exit.
    platform::LogFailures(SendTriggerAsync(trigger)).Forget();
}

platform::Task<> SelectingStageEventState::OnExitAsync(platform::CancellationToken token) {
    return Quendar::Core::AsyncHierarchyStateMachine::OnExitAsync(std::move(token));
}

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent
