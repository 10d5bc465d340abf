#pragma once

#include <functional>

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/state_sets.h"

namespace Game::Gameplay::StageEvents::Headless {

// The battle of a headless day, scripted: on entering it sets the battle's result by the policy
// (a win, or a loss with the hero dead), awaits the day's combat controller's OnCombatOverAsync,
// then sends Combats.Win or Combats.Lose; leaving it clears the controller, as the real battle
// does. The battle's own sub-states are the scripted fakes.
class ScriptedCombatState final : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    ScriptedCombatState(const StateContext& context,
                        std::function<bool(const BaseGameplayModeData&)> winsBattle);

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    platform::Task<> ResolveAsync(platform::CancellationToken token);

    BaseGameplayModeData& data_;
    std::function<bool(const BaseGameplayModeData&)> winsBattle_;
};

// The battle slots of a headless run: the scripted fakes, the combat slot above, and the real
// lost-battle state (its rule decides between losing the run and going on to the reward).
BattleStateSet ScriptedBattleStateSet(std::function<bool(const BaseGameplayModeData&)> winsBattle);

}  // namespace Game::Gameplay::StageEvents::Headless
