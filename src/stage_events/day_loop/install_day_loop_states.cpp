/*
 * Supplies the functions with which the day loop later builds its states, its presenter and its
 * event factory. Installing only stores these functions; an object is made when a slot is called
 * with its context.
 */
#include "stage_events/day_loop/install_day_loop_states.h"

#include <memory>
#include <optional>
#include <utility>

#include "run/factories/fixed_stage_event_factory.h"
#include "run/mode/ports/state_sets.h"
#include "stage_events/day_loop/executing_stage_event_state.h"
#include "stage_events/day_loop/rewarding_stage_event_state.h"
#include "stage_events/day_loop/selecting_stage_event_state.h"
#include "stage_events/day_loop/stage_event_presenter.h"

namespace Game::Gameplay::StageEvents {

void InstallDayLoopStates() {
    // Starting from the installed set instead of an empty one keeps whatever the slots not
    // assigned here already hold.
    DayLoopStateSet set = DayLoopStateSet::Installed();
    // The run must have its stage event data by the time this slot is called, because it is
    // dereferenced here.
    set.selecting = [](const DayLoopContext& context) -> StatePtr {
        auto& run = context.state.data;
        return std::make_shared<Modes::Base::SelectingStageEvent::Door::MonoRoute::SelectingStageEventState>(
            context.state.root, context.state.world, context.stageController, context.stageEventFactory,
            *run.stageEventData, run);
    };
    // The presenter comes from the context, as it does for the rewarding state, so both can show
    // their lines through the same one.
    set.executing = [](const DayLoopContext& context) -> StatePtr {
        return std::make_shared<Modes::Base::ExecutingStageEventState>(
            context.state.root, context.state.data, context.state.world, context.presenter);
    };
    set.rewarding = [](const DayLoopContext& context) -> StatePtr {
        return std::make_shared<Modes::Base::RewardingStageEventState>(
            context.state.root, context.state.world, context.state.data, context.presenter);
    };
    set.presenter = [](const StateContext& context) -> std::shared_ptr<IStageEventPresenter> {
        return std::make_shared<StageEventPresenter>(context.data.stageEventData, context.world);
    };
    set.stageEventFactory =
        [](const StateContext& context, const std::vector<Config::FixedStageEvent>& fixed,
           const Config::BattlePoolRecord* battlePool) -> std::shared_ptr<IStageEventFactory> {
        // The record is copied into an optional that the factory receives, so the caller's pointer
        // is not needed after the call; null becomes an empty optional.
        std::optional<Config::BattlePoolRecord> pool;
        if (battlePool) pool = *battlePool;
        return std::make_shared<Factories::FixedStageEventFactory>(context.data, fixed, std::move(pool));
    };
    DayLoopStateSet::Install(std::move(set));
}

}  // namespace Game::Gameplay::StageEvents
