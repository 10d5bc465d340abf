#pragma once

#include <span>

#include "run/base_gameplay_mode.h"
#include "run/entities/attack_clip.h"
#include "run/entities/damage.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations {

// Every hit of a battle: resolves it through the run model's normal attack, shows it, offers
// `Attacking` to the passives at once, then lets the receiver take it and lose the blocked block.
class AttackOperations {
public:
    // Resolves one hit; always true. A record without Owner raises an argument error before
    // anything changes.
    static bool TryExecute(BaseGameplayModeData& data, const Damage& damage, EventContext& context);
    // Resolves every hit before applying any (contexts[i] belongs to damages[i]). False, with
    // nothing done, when the lengths differ.
    static bool TryMultipleExecute(BaseGameplayModeData& data, std::span<const Damage> damages,
                                   std::span<EventContext> contexts);
    // The hit without applying it; always true.
    static bool GetNormalAttackResult(BaseGameplayModeData& data, const Damage& damage,
                                      const EventContext& context, NormalAttack& attack);
    static void TriggerEvent(BaseGameplayModeData& data, const Damage& damage, const EventContext& context,
                             const NormalAttack& attack);
    static void ExecuteReceiverTakingDamage(BaseGameplayModeData& data, const Damage& damage,
                                            EventContext& context, const NormalAttack& attack);
};

}  // namespace Game::Gameplay::Operations
