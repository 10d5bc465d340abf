#pragma once

#include <cmath>
#include <memory>
#include <utility>

#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/stack_manager.h"

// What every passive logic repeats: naming its owner in an event by id, and the copy of the event
// it hands to the rules.
namespace Game::Passives::Detail {

// Compares ids only: logics run on every event of a battle, so this must stay free.
inline bool Is(const std::shared_ptr<Entity>& entity, const Entity& owner) noexcept {
    return entity && entity->guid == owner.guid;
}

// The owner's shared handle, taken from the event that names it (Source first).
inline std::shared_ptr<Entity> OwnerIn(const EventContext& context, const Entity& owner) {
    if (Is(context.Source, owner)) return context.Source;
    if (Is(context.Target, owner)) return context.Target;
    return nullptr;
}

// The caller's record is never changed: the rules get this copy.
inline EventContext Triggered(const EventContext& context, std::shared_ptr<Entity> target) {
    EventContext copy = context;
    copy.EventType = EventType::PassiveTriggered;
    copy.Target = std::move(target);
    return copy;
}

// The owner's own PassiveAdded event.
inline bool IsOwnAddition(const Entity& owner, const EventContext& context) {
    return context.EventType == EventType::PassiveAdded && Is(context.Target, owner);
}

// An event of the owner's own (its turn, its attack, its death).
inline bool IsOwnEvent(const Entity& owner, const EventContext& context, EventType type) {
    return context.EventType == type && Is(context.Source, owner);
}

inline int32_t Floored(float stack) {
    return StackManager::RoundStackCount(stack);
}

inline float StatOf(const Entity& owner, StatType type) {
    return owner.StatManager().GetStatValue(type);
}

}  // namespace Game::Passives::Detail
