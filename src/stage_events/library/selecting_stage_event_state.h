#pragma once

#include "config/types/stage_event_state_data.h"
#include "core/state_machine/async_hierarchy_state_machine.h"

namespace Quendar::StageEventSystems::Core {

// The base of every state that chooses the next day's event; it writes into the loop record.
template <class TEventType, class TStageEventData>
class SelectingStageEventState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using LoopData = StageEventStateData<TEventType, TStageEventData>;

    SelectingStageEventState(Quendar::Core::AsyncHierarchyStateMachine* root, LoopData& stageEventData)
        : Quendar::Core::AsyncHierarchyStateMachine(root), _stageEventData(stageEventData) {}

protected:
    LoopData& _stageEventData;
};

}  // namespace Quendar::StageEventSystems::Core
