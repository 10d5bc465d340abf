/*
 * Picks the event of the coming day while the state is being entered. Entering readies three
 * weight systems, then either takes up a choice still pending in the loop record or makes a new
 * one, and both paths end in ProcessStageEvent. The derived class supplies the weight systems, the
 * fit test, the record and the effects through hooks, while the order of those hooks is fixed
 * here. Progress between days lives in the loop record and the stage controller, both held by
 * reference, so they must outlive the state.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "config/types/stage_controller.h"
#include "config/types/stage_event_factory.h"
#include "config/types/stage_event_type.h"
#include "platform/console.h"
#include "random/key_text.h"
#include "stage_events/library/event_group_unstable_weight_system.h"
#include "stage_events/library/event_type_unstable_weight_system.h"
#include "stage_events/library/fortune_unstable_weight_system.h"
#include "stage_events/library/selecting_stage_event_state.h"

namespace Quendar::StageEventSystems::MonoRoute {

// The day's event on a single route, with no one asked: the stage's forced event when there is
// one, else a group, a fortune type (fortune group only) and a type that fits both, each from its
// own weight system. The choice is recorded in the loop record before the hooks run, so a run
// interrupted after it resumes with that choice rather than drawing again.
template <class TEventType, class TStageEventData>
class MonoRouteSelectingStageEventState : public Core::SelectingStageEventState<TEventType, TStageEventData> {
public:
    using Base = Core::SelectingStageEventState<TEventType, TStageEventData>;
    using LoopData = typename Base::LoopData;
    using DataPtr = std::shared_ptr<TStageEventData>;
    using StageEventFactory = Core::IStageEventFactory<TEventType, TStageEventData>;
    using EventGroupUnstableWeightSystem = WeightSystems::EventGroupUnstableWeightSystem;
    using FortuneUnstableWeightSystem = WeightSystems::FortuneUnstableWeightSystem;
    using EventTypeUnstableWeightSystem =
        WeightSystems::EventTypes::EventTypeUnstableWeightSystem<TEventType>;

    MonoRouteSelectingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root,
                                      Core::IStageController& stageController,
                                      StageEventFactory& stageEventFactory, LoopData& stageEventData)
        : Base(root, stageEventData),
          _stageController(stageController),
          _stageEventFactory(stageEventFactory) {}

protected:
    virtual EventGroupUnstableWeightSystem& EventGroupWeightSystem() = 0;
    virtual FortuneUnstableWeightSystem& FortuneWeightSystem() = 0;
    virtual EventTypeUnstableWeightSystem& StageEventWeightSystem() = 0;
    // For a group other than Fortune the fortune passed is Normal, not None.
    virtual bool IsEventTypeIncluded(Game::EventGroup eventGroup, Game::FortuneType fortuneType,
                                     TEventType type) = 0;
    // Called for a drawn type only, since a forced event already comes as a record. The result
    // must not be null: the log line reads its type at once.
    virtual DataPtr CreateData(TEventType type) = 0;
    virtual void ChangeWeight(const DataPtr& selection) = 0;
    // Has to advance the controller's stage: nothing else here does, and the goal test that
    // follows reads the new value.
    virtual void ProcessNextStage(const DataPtr& selection) = 0;
    virtual void ProcessWinStage() = 0;
    virtual void ExecuteStageEvent(const DataPtr& selection) = 0;

    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        co_await Quendar::Core::AsyncHierarchyStateMachine::EnteringAsync(context, token);
        auto& loop = this->_stageEventData;
        // Assigned on each entry, so the choice of an earlier entry is not mistaken for a pending
        // one.
        _selection = loop.selectingStageEvents.empty() ? nullptr : loop.selectingStageEvents.front();
        // The choice is for the day after the current one: at stage 2 the pools and the forced
        // events are asked for 3.
        const int32_t stage = _stageController.CurrentStage() + 1;
        // All three are readied even when a pending or forced event needs no draw, because a
        // weight system without a pool cannot rebalance and only logs an error.
        Prepare(EventGroupWeightSystem(), stage);
        Prepare(FortuneWeightSystem(), stage);
        Prepare(StageEventWeightSystem(), stage);
        if (_selection) {
            ProcessStageEvent(_selection);
            co_return;
        }
        co_await InitNewDataEventAsync(stage, loop.goalStage, token);
    }

    platform::Task<> InitNewDataEventAsync(int32_t stage, int32_t goalStage,
                                           platform::CancellationToken token) {
        (void)token;
        auto forced = _stageEventFactory.GetStageEvents(stage, goalStage);
        if (forced.empty()) {
            // An empty pool throws here, before the loop record is touched, so a failed draw
            // leaves no choice behind.
            const Game::EventGroup group = EventGroupWeightSystem().GetRandomFromList();
            const Game::FortuneType fortune = group == Game::EventGroup::Fortune
                                                  ? FortuneWeightSystem().GetRandomFromList()
                                                  : Game::FortuneType::Normal;
            const TEventType type = StageEventWeightSystem().GetRandomFromList(
                [&](const TEventType& t) { return !IsEventTypeIncluded(group, fortune, t); });
            _selection = CreateData(type);
            platform::Console::Log(fmt::format("Selected event: {} {} {} at stage {} with goal stage {}",
                                               platform::EnumName(group), platform::EnumName(fortune),
                                               RandomGenerators::KeyText(_selection->eventEventType), stage,
                                               goalStage));
        } else {
            // Only the first forced event is used; further ones for the same stage are dropped.
            _selection = std::make_shared<TStageEventData>(std::move(forced.front()));
        }
        auto& loop = this->_stageEventData;
        // Both lists share one object. The first list grows with each choice, the second is cut to
        // this entry, which the next entering looks for.
        loop.selectedStageEvents.push_back(_selection);
        loop.selectingStageEvents.clear();
        loop.selectingStageEvents.push_back(_selection);
        ProcessStageEvent(_selection);
        co_return;
    }

    // The weights move and the stage advances before the goal test, so the choice for the stage
    // past the goal is still made and counted, and kept, but never executed.
    void ProcessStageEvent(const DataPtr& selection) {
        ChangeWeight(selection);
        ProcessNextStage(selection);
        if (_stageController.IsReachedGoalStage())
            ProcessWinStage();
        else
            ExecuteStageEvent(selection);
    }

    Core::IStageController& _stageController;
    StageEventFactory& _stageEventFactory;
    DataPtr _selection;

private:
    template <class System>
    static void Prepare(System& system, int32_t stage) {
        // A pool holds up to, but not including, its next stage: with a mark of 20, stage 19 is
        // valid and stage 20 starts a new range from the initial weights. A valid but empty system
        // is set up with false, so stored weights that fit its pool come back. A valid, filled one
        // is left alone and keeps its moved weights.
        const bool valid = system.IsPoolValid(stage);
        if (!valid || system.IsPoolEmpty()) system.SetupRandomEvent(stage, !valid);
    }
};

}  // namespace Quendar::StageEventSystems::MonoRoute
