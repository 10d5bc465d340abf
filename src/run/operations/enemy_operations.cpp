/*
 * Takes a leaving enemy out of the battle formation and then appends its leave clip, after
 * rejecting a context without a target.
 */
#include "run/operations/enemy_operations.h"

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/operations/battle_data_guard.h"

namespace Game::Gameplay::Operations {

void EnemyOperations::Leave(BaseGameplayModeData& data, const EventContext& context) {
    if (!context.Target)
        platform::Throw(platform::ExceptionKind::Argument,
                        "Leave needs the leaving enemy as the context's target.");
    const Entity& target = *context.Target;
    // The index picks the slot and the guid proves who stands there, so another enemy now in that
    // slot stays.
    RequireBattle(data, "Leave").enemyFormation.ClearAt(target.index, target.guid);
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateEnemyLeave(context.Target));
}

}  // namespace Game::Gameplay::Operations
