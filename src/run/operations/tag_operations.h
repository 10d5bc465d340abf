#pragma once

#include <cstdint>
#include <memory>

#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations {

// Entity tags with an optional end turn; they record clips only, no events.
class TagOperations {
public:
    // Needs a running battle (its player turn count): without one an invalid-operation error,
    // nothing changed. Adding a tag the entity holds only renews a recorded end turn.
    static void AddTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity, EntityTag tag,
                       int32_t duration, const EventContext& context);
    // Removes every tag whose end turn is at or before `turn`.
    static void UpdateEndTurnTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity,
                                 int32_t turn, const EventContext& context);
    static void RemoveTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity, EntityTag tag,
                          const EventContext& context);
};

}  // namespace Game::Gameplay::Operations
