#pragma once

#include <cstdint>
#include <memory>

#include "config/types/usage_scope.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/event_context.h"
#include "run/entities/player_entity.h"
#include "run/entities/spell.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

// Testing, casting, adding and cooling down the player's spells, each in its own scope. Holds no
// state.
class SpellOperations {
public:
    static bool CanCastSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner,
                             int32_t configId, const EventContext& context);
    // False (nothing recorded) when the player lacks the spell or may not cast it now.
    static bool CastSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner,
                          int32_t configId, const EventContext& context);
    static bool AddSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner, int32_t slot,
                         int32_t configId);
    static bool RemoveSpell(PlayerEntity& owner, int32_t slot);
    // Empties the slot, then fills it; no clip.
    static bool ReplaceSpell(PlayerEntity& owner, int32_t slot, int32_t configId);
    // True when the slot exists; its spell may be empty.
    static bool TryGetSpellInSlot(const PlayerEntity& owner, int32_t slot, std::shared_ptr<Spell>& spell);

    // One step down for the run player's spells of `scope`, shown and played, then the scope stack
    // goes back to its root.
    static platform::Task<> CooldownSpellAsync(BaseGameplayModeData& data, ICombatWorld& combatWorld,
                                               UsageScope scope, platform::CancellationToken token = {});
    // The same, down to ready at once.
    static platform::Task<> ResetSpellCooldownAsync(BaseGameplayModeData& data, ICombatWorld& combatWorld,
                                                    UsageScope scope, platform::CancellationToken token = {});
};

}  // namespace Game::Gameplay::Operations
