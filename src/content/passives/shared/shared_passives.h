#pragma once

#include <cstdint>

#include "run/entities/passive.h"

// The plain passives that serve other content: a perk's strength clean-up, the enemies' block echo
// and the return of stolen items.
namespace Game::Passives {

class Passive_ClearPerk1051_WhenConditionMeet final : public IPassiveLogic {
public:
    static constexpr const char* KEY =
        "passive_remove_passive_strength_modifier_of_key_when_above_half_health";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Block gained on the owner's side echoes as half as much block on every living opponent.
class Passive_EnemyGainBlock_OnBlockGained final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "passive_enemy_gain_block_on_block_gained";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A thief's death gives the stolen items back to their living owners and drops its whole
// inventory into the pool.
class Passive_GiveStolenItemBackToOwner_OnBeingKilled final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "passive_give_stolen_item_back_to_owner_on_being_killed";
    static constexpr int32_t PASSIVE_ID = -120;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives
