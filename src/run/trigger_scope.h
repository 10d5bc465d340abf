#pragma once

#include <vector>

#include "run/entities/event_context.h"
#include "run/scope.h"

namespace Game {

// A scope's pending passive triggers: offered once its queue is drained and its deaths resolved.
class TriggerScope final : public IScope {
public:
    void AddPassiveTrigger(const EventContext& trigger) { passiveTrigger.push_back(trigger); }
    void OnCreate() override { passiveTrigger.clear(); }
    void DropCurrentScope() override { passiveTrigger.clear(); }

    std::vector<EventContext> passiveTrigger;
};

using TriggerScopeStack = Scope<TriggerScope>;

}  // namespace Game

namespace Game {

// Defined with dispatch: the death's events go to the run's stack.
template <>
bool ScopeData<TriggerScope>::TryAddDeadEntity(BaseGameplayModeData& data, const EventContext& eventContext);

}  // namespace Game
