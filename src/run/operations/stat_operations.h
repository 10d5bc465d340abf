#pragma once

#include <string>

#include "config/types/stat_type.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/event_context.h"
#include "run/entities/stat.h"

namespace Game::Gameplay::Operations {

// The run's stat changes that passives hear about (a queued `ChangingStat`) and the screen shows
// (a stat clip that is not waited for). Each acts on the context's Target; a context without one
// is an argument error before anything changes.
class StatOperations {
public:
    // The event carries the requested amount, the clip the amount the target's request
    // modifiers let through. The clip starts a group of its own during an enemy's intent.
    static void Update(BaseGameplayModeData& data, StatType type, float amount, const EventContext& context,
                       bool playAnimation);
    // False, with no event and no clip, when an identical modifier is already there.
    static bool TryAddModifier(BaseGameplayModeData& data, StatType type, const StatModifier& modifier,
                               const EventContext& context, bool playAnimation, float delay);
    // Event and clip are recorded also when nothing was removed.
    static void RemoveModifier(BaseGameplayModeData& data, StatType type, const std::string& key,
                               const EventContext& context, bool playAnimation);
    static void Set(BaseGameplayModeData& data, StatType type, float newValue, const EventContext& context);
    // Drops every modifier of the stat, then sets it.
    static void Reset(BaseGameplayModeData& data, StatType type, float newValue, const EventContext& context);
    // Adds a MaxHealth modifier and keeps the health ratio. From a maximum of 0 or less there is
    // no ratio: health becomes the new maximum.
    static bool IncreaseMaxHealth(BaseGameplayModeData& data, const StatModifier& modifier,
                                  const EventContext& context);
};

}  // namespace Game::Gameplay::Operations
