/*
 * Checks that a player casts in a battle, then records the clips that take the hand's items out
 * and drop them again. It works on a copy of the hand and leaves the battle's own list as it is.
 */
#include "run/operations/spell_02.h"

#include "run/base_gameplay_mode.h"
#include "run/operations/battle_data_guard.h"

namespace Game::Gameplay::Operations {

bool Spell_02::IsValidContext(BaseGameplayModeData& data, Entity&, const EventContext& context) {
    return data.combatData && context.Source && context.Source->type == EntityType::Player;
}

bool Spell_02::Invoke(BaseGameplayModeData& data, Entity&, EventContext&) {
    const ItemList pool = RequireBattle(data, "Spell_02").hand;
    auto& scope = data.triggerScope->current();
    for (const auto& item : pool)
        scope.AppendAnimationClip(data.animationClipFactory().CreateRemoveItemFromPool(*item, true));
    data.randomState.Get(RandomType::ItemDropPositionInPool);
    // Recorded even for an empty pool. The clip gets the shared random stream itself, and nothing
    // is drawn from it here.
    scope.AppendAnimationClip(data.animationClipFactory().CreateDropItemsToPool(
        pool, data.randomState.randoms.at(RandomType::ItemDropPositionInPool)));
    return true;
}

}  // namespace Game::Gameplay::Operations
