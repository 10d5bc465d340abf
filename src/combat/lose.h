#pragma once

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"

namespace Game {
class ICombatWorld;
}  // namespace Game

namespace Game::Combat {

// The battle-lost state: passives react to the loss, then the run is lost (the hero dead, or a
// Lose result on a hero who did not die) or the day goes on to its reward with an Exception
// result (a hero a passive revived goes on too). It needs only the world seam, so scripted battles
// (the headless day loop) keep its rule.
class Lose : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    Lose(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    BaseGameplayModeData& _data;
    ICombatWorld& _combatWorld;
};

}  // namespace Game::Combat
