#pragma once

#include <memory>

#include "content/register_bindings.h"
#include "run/entities/passive_manager.h"
#include "run/testing/battle_situation.h"

// What the content tests add to the battle fixture: the content's own registration and short
// forms of the events a battle raises.
namespace Game::Content::Testing {

using Game::Testing::BattleSituation;
using Game::Testing::Outcome;

inline std::unique_ptr<BattleSituation> NewSituation(Game::Testing::SituationStats player = {}) {
    return std::make_unique<BattleSituation>(&Game::Content::RegisterBindings, player);
}

inline Outcome Raise(BattleSituation& situation, EventType type, const std::shared_ptr<Entity>& source,
                     const std::shared_ptr<Entity>& target = nullptr) {
    return situation.Offer(EventContext(type, source, target));
}

inline int32_t StackOf(const Entity& entity, int32_t passiveId) {
    return entity.PassiveManager().GetPassiveStack(passiveId);
}

inline float StatOf(const Entity& entity, StatType type) {
    return entity.StatManager().GetStatValue(type);
}

// A fixed strength for one passive id of an entity.
inline void SetStrength(Entity& entity, int32_t passiveId, float strength) {
    entity.PassiveManager().TryAddPassiveStrengthModifier(
        passiveId, StatModifier(strength, StatModifierType::Set, LifeTimeType::None, "test"));
}

}  // namespace Game::Content::Testing
