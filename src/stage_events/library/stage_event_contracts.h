#pragma once

#include <cstdint>
#include <vector>

#include "config/types/stage_event_core_data.h"
#include "config/types/stage_event_state.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::StageEventSystems::Core {

// The base of the state that runs the chosen event; entering does the state's own step only.
class ExecutingState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using Quendar::Core::AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
};

// A stage event modelled as a state. The game models its events through IStageEvent instead.
template <class TEventType>
class BaseStageEvent : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using Quendar::Core::AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
    virtual TEventType EventType() const = 0;
};

// A rule that may change the events offered for a day in place; the answer says whether it did.
template <class TEventType, class TStageEventData>
class IConvertRule {
public:
    virtual ~IConvertRule() = default;
    virtual bool TryConvert(std::vector<TStageEventData>& selections) = 0;
};

// Told which of several offered events the player picked.
class IAsyncStageEventSelectingListener {
public:
    virtual ~IAsyncStageEventSelectingListener() = default;
    virtual platform::Task<> SelectAsync(int32_t optionIndex, platform::CancellationToken cancellation) = 0;
};

}  // namespace Quendar::StageEventSystems::Core

namespace Quendar::StageEventSystems::MonoRoute {

// The library's own event record; the game's record derives from the core one directly.
template <class TEventType>
class StageEventData : public Core::Data<TEventType> {
public:
    StageEventData() = default;
};

}  // namespace Quendar::StageEventSystems::MonoRoute
