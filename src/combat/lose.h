#pragma once

#include "combat/battle_state.h"

namespace Game::Combat {

// The battle-lost state: passives react to the loss, then the run is lost (the hero dead, or a
// Lose result on a hero who did not die) or the day goes on to its reward with an Exception
// result (a hero a passive revived goes on too).
class Lose : public BattleState {
public:
    Lose(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

}  // namespace Game::Combat
