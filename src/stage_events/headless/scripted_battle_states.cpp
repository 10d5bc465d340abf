/*
 * Settles a battle by asking a function whether it is won, with no turns played. Entering the
 * state starts `ResolveAsync` on its own; that stores the result, informs the day's combat
 * controller and then sends the trigger that moves the day on. `ScriptedBattleStateSet` builds a
 * set of slots around this state and returns it, leaving the installing to the caller.
 */
#include "stage_events/headless/scripted_battle_states.h"

#include <utility>

#include "combat/lose.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/triggers.h"
#include "run/factories/combat_state_data_factory.h"
#include "run/mode/ports/fake_states.h"

namespace Game::Gameplay::StageEvents::Headless {

ScriptedCombatState::ScriptedCombatState(const StateContext& context,
                                         std::function<bool(const BaseGameplayModeData&)> winsBattle)
    : AsyncHierarchyStateMachine(context.root), data_(context.data), winsBattle_(std::move(winsBattle)) {}

platform::Task<> ScriptedCombatState::EnteringAsync(Quendar::Core::IContext* context,
                                                    platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // Not awaited, so entering finishes before the battle is decided and the trigger is not sent
    // from inside the entry. Failures are logged because nobody awaits this task.
    platform::LogFailures(ResolveAsync(token)).Forget();
}

platform::Task<> ScriptedCombatState::ResolveAsync(platform::CancellationToken token) {
    // The result comes a frame after the battle starts, as the first turn would at the soonest.
    co_await platform::Scheduler::Main().NextFrame(token);
    // An event that fights builds the battle's data first; one that did not gets it here.
    if (!data_.combatData) data_.combatData = Factories::CombatStateDataFactory::FromGameplayModeData(data_);
    // Without a function every battle is won. It is asked once the combat data exists, so it may
    // read that data.
    const bool win = !winsBattle_ || winsBattle_(data_);
    data_.combatData->battleResult =
        BattleResult(win ? BattleResultOutcome::Win : BattleResultOutcome::Lose, data_.stage);
    // The health drops to zero before the controller and the lost-battle state run, so both find
    // the hero dead.
    if (!win && data_.player) {
        const EventContext context(EventType::None, data_.player, data_.player);
        data_.player->StatManager().SetStat({StatType::CurrentHealth, 0, context});
    }
    // Awaited before the trigger is sent, since leaving this state sets the controller field to
    // null.
    if (auto controller = data_.combatController) co_await controller->OnCombatOverAsync(data_, win, token);
    co_await SendTriggerAsync(win ? Triggers::Combats::Win : Triggers::Combats::Lose, token);
}

platform::Task<> ScriptedCombatState::OnExitAsync(platform::CancellationToken token) {
    data_.combatController = nullptr;
    return AsyncHierarchyStateMachine::OnExitAsync(std::move(token));
}

BattleStateSet ScriptedBattleStateSet(std::function<bool(const BaseGameplayModeData&)> winsBattle) {
    // The fakes of every slot, taken from the installer without disturbing the installed sets.
    const DayLoopStateSet day = DayLoopStateSet::Installed();
    const BattleStateSet battle = BattleStateSet::Installed();
    // This replaces the installed sets, which is why both were copied first. The fake battle set
    // has to be read before those copies go back, or `set` would be the caller's own.
    InstallFakeStateSets();
    BattleStateSet set = BattleStateSet::Installed();
    DayLoopStateSet::Install(day);
    BattleStateSet::Install(battle);
    // The slot keeps the function and gives each new state a copy, so it can serve one battle
    // after another.
    set.combatState = [winsBattle = std::move(winsBattle)](const StateContext& context) {
        return std::make_shared<ScriptedCombatState>(context, winsBattle);
    };
    set.lose = [](const StateContext& context) {
        return std::make_shared<Combat::Lose>(context.root, context.data, context.world);
    };
    return set;
}

}  // namespace Game::Gameplay::StageEvents::Headless
