#include "combat/lose.h"

#include "combat/combat_steps.h"
#include "combat/model/triggers.h"
#include "combat/world/combat_world.h"

namespace Game::Combat {

Lose::Lose(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : BattleState(root, data, world, "Lose") {}

platform::Task<> Lose::EnteringAsync(Quendar::Core::IContext* context, platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    co_await ScopeStepAsync(_data, _combatWorld, "trigger-passive",
                            EventContext(EventType::LosingCombat, _data.player, nullptr), nullptr, token);
    const auto& battle = _data.combatData;
    if (!_data.player || _data.player->IsDead()) {
        SendDetached(*this, Triggers::GameLose, token);
    } else if (battle && battle->battleResult && battle->battleResult->outcome == BattleResultOutcome::Lose) {
        // A revived hero still loses the run when the battle was lost.
        SendDetached(*this, Triggers::GameLose, token);
    } else {
        if (battle) battle->battleResult = BattleResult(BattleResultOutcome::Exception, _data.stage);
        SendDetached(*this, Triggers::StageEvents::PickReward, token);
    }
}

}  // namespace Game::Combat
