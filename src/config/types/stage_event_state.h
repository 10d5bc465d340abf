#pragma once

#include "core/state_machine/async_hierarchy_state_machine.h"

namespace Quendar::StageEventSystems::Core {

// The parent state of a run's day loop. It has no behaviour of its own; the game's stage-event
// state derives from it and adds what it does on entering.
class StageEventState : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    using Quendar::Core::AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
    ~StageEventState() override = 0;
};

inline StageEventState::~StageEventState() = default;

}  // namespace Quendar::StageEventSystems::Core
