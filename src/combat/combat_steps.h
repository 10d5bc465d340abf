#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/enemy_entity.h"

namespace Game {
class CombatWorld;
}  // namespace Game

namespace Game::Combat {

// The battle states' one shape of work on the scope stack: open a named scope with the record
// (queued unless its type is None), let `body` record into it, resolve it, drop it, play the clips
// of the scope that is then current and reset the stack to its root.
platform::Task<> ScopeStepAsync(BaseGameplayModeData& data, ICombatWorld& world, std::string_view name,
                                const EventContext& context, const std::function<void()>& body,
                                platform::CancellationToken token);

// Plays the current scope's clips, then resets the stack to its root.
platform::Task<> PlayCurrentScopeAsync(BaseGameplayModeData& data, ICombatWorld& world,
                                       platform::CancellationToken token);

// One intent of an enemy's turn: the "perform-intent" scope over `context`, the log's line, the
// intent's clip and its execution (which may change `context` for the intents after it), a pause of
// `interval` seconds when above 0, then the scope's actions resolved and the scope dropped.
void PerformIntent(BaseGameplayModeData& data, const std::shared_ptr<Entity>& enemy,
                   const IntentState& intent, int32_t index, EventContext& context, float interval = 0);

// Sends a trigger without waiting for it: a cancellation of the send is swallowed, any other
// failure goes to the process-wide handler of detached tasks.
void SendDetached(Quendar::Core::AsyncHierarchyStateMachine& machine, int32_t trigger,
                  platform::CancellationToken token);

// The concrete scene behind a state's world; any other world fails building the state, naming it.
CombatWorld& RequireCombatWorld(ICombatWorld& world, std::string_view stateName);

}  // namespace Game::Combat
