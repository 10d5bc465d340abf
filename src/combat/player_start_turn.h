#pragma once

#include "combat/battle_state.h"

namespace Game::Combat::Players {

// Between the drop and the grab: start-of-turn passives, the new turn's block, one step less
// water, the battle-end check, battle spells' cooldowns, then the grab.
class StartTurn : public BattleState {
public:
    static constexpr int32_t MAX_WATER_LEVEL = 4;

    StartTurn(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat::Players
