#pragma once

#include "combat/battle_state.h"

namespace Game::Combat::Players {

// Closes the player's turn: end-of-turn passives and their clips, then the enemies' turn. It does
// not check whether the battle is over.
class EndTurnState : public BattleState {
public:
    EndTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat::Players
