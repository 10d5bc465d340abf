#pragma once

#include <cmath>
#include <memory>
#include <utility>

#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"
#include "run/entities/stack_manager.h"

// What the perks repeat: naming the owner in an event by id, the copy handed to the rules, and
// the item tests of the trigger-count perks.
namespace Game::Passives::Perks::Detail {

// Ids only: every event of a battle passes through here.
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

inline bool IsOwnAddition(const Entity& owner, const EventContext& context) {
    return context.EventType == EventType::PassiveAdded && Is(context.Target, owner);
}

inline bool IsOwnEvent(const Entity& owner, const EventContext& context, EventType type) {
    return context.EventType == type && Is(context.Source, owner);
}

inline float StatOf(const Entity& owner, StatType type) {
    return owner.StatManager().GetStatValue(type);
}

// Current over maximum health; not a number at a maximum of 0, so every comparison is false.
inline float HealthRatio(const Entity& owner) {
    const float max = StatOf(owner, StatType::MaxHealth);
    if (max == 0) return std::nanf("");
    return StatOf(owner, StatType::CurrentHealth) / max;
}

// The item's current tags, which battle effects may have changed from its record's.
inline bool HasTag(const ItemEntity& item, ItemEntityTag tag) {
    return item.temporaryData && (item.temporaryData->tags & tag) != ItemEntityTag::None;
}

inline bool HasHealthChange(const EventContext& context) {
    return context.StatModifier && context.StatModifier->first == StatType::CurrentHealth;
}

}  // namespace Game::Passives::Perks::Detail
