#pragma once

#include <cmath>
#include <memory>
#include <utility>

#include "content/passives/logic_helpers.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"
#include "run/entities/stack_manager.h"

// What the perks add to every logic's helpers: the health ratio and the item tests of the
// trigger-count perks.
namespace Game::Passives::Perks::Detail {

using Game::Passives::Detail::Is;
using Game::Passives::Detail::IsOwnAddition;
using Game::Passives::Detail::IsOwnEvent;
using Game::Passives::Detail::OwnerIn;
using Game::Passives::Detail::StatOf;
using Game::Passives::Detail::Triggered;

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
