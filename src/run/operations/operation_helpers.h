#pragma once

#include "platform/exception.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations::Detail {

inline EventContext WithType(const EventContext& event, EventType type) {
    EventContext copy = event;
    copy.EventType = type;
    return copy;
}

// The entity an operation acts on; a context without one is the caller's fault, raised before
// anything changes.
inline Entity& TargetOf(const EventContext& context) {
    if (!context.Target)
        platform::Throw(platform::ExceptionKind::Argument, "The event context names no target.");
    return *context.Target;
}

}  // namespace Game::Gameplay::Operations::Detail
