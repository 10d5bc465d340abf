#pragma once

#include "combat/battle_state.h"

namespace Game::Combat {

// After the new round: moves every living enemy's intent loop on, shows the intents and hands
// the round to the player's dropping step.
class ShowIntentState : public BattleState {
public:
    ShowIntentState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat
