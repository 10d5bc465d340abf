#include "combat/lose.h"

#include "combat/combat_steps.h"
#include "run/combat_model/triggers.h"
#include "run/combat_model/world/combat_world_interface.h"

namespace Game::Combat {

Lose::Lose(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(world) {}

platform::Task<> Lose::EnteringAsync(Quendar::Core::IContext* context, platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    const bool diedInBattle = !_data.player || _data.player->IsDead();
    co_await ScopeStepAsync(_data, _combatWorld, "trigger-passive",
                            EventContext(EventType::LosingCombat, _data.player, nullptr), nullptr, token);
    const auto& battle = _data.combatData;
    if (!_data.player || _data.player->IsDead()) {
        SendDetached(*this, Triggers::GameLose, token);
    } else if (!diedInBattle && battle && battle->battleResult &&
               battle->battleResult->outcome == BattleResultOutcome::Lose) {
        // A hero alive on entering with a Lose result lost by the battle's own rule (sudden
        // death, say) and loses the run; a hero revived from death goes on.
        SendDetached(*this, Triggers::GameLose, token);
    } else {
        if (battle) battle->battleResult = BattleResult(BattleResultOutcome::Exception, _data.stage);
        SendDetached(*this, Triggers::StageEvents::PickReward, token);
    }
}

}  // namespace Game::Combat
