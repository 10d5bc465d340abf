/*
 * Puts tags on an entity and takes them off, keeping two records in step: the bits in the entity's
 * `tag` and a map from tag to the player turn at which it ends. Adding computes the end turn from
 * the battle's turn count, and the expiry pass compares it with the turn its caller hands in.
 * Expiry goes through RemoveTag like a direct removal, so both clear the two records and append a
 * clip to the current trigger scope.
 */
#include "run/operations/tag_operations.h"

#include "core/utilities/cloner.h"
#include "platform/exception.h"

namespace Game::Gameplay::Operations {
namespace {

Entity& Require(const std::shared_ptr<Entity>& entity) {
    if (!entity)
        platform::Throw(platform::ExceptionKind::ArgumentNull, "Value cannot be null. (Parameter 'entity')");
    return *entity;
}

}  // namespace

void TagOperations::AddTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity, EntityTag tag,
                           int32_t duration, const EventContext&) {
    Entity& target = Require(entity);
    // End turns count player turns, which only a running battle has.
    if (!data.combatData)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "A tag can be added only while a battle runs.");
    const int32_t turn = data.combatData->playerTurnCount;
    auto& endTurns = target.TagToEndTurnDict();
    if (!TagExtensions::HasFlagFast(target.tag, tag)) {
        target.tag |= tag;
        // A duration of 0 or less leaves no entry, so UpdateEndTurnTag passes over the tag. At
        // turn 3 a duration of 2 records 5: the tag outlives a pass for turn 4 and goes in the
        // pass for turn 5.
        if (duration > 0) endTurns[tag] = turn + duration;
        if (tag == EntityTag::Taunt && target.type == EntityType::Enemy)
            data.triggerScope->current().AppendAnimationClip(
                data.animationClipFactory().CreateEnemyChangeTag(entity, EntityTag::Taunt, true));
        return;
    }
    // Held already: only a timed tag is renewed; one without a duration stays without.
    if (auto it = endTurns.find(tag); it != endTurns.end()) it->second = turn + duration;
}

void TagOperations::UpdateEndTurnTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity,
                                     int32_t turn, const EventContext& context) {
    Entity& target = Require(entity);
    // Over a copy: RemoveTag erases from the map being walked.
    const auto endTurns = Quendar::Core::Cloner::SafeClone(&target.TagToEndTurnDict()).Unwrap();
    for (const auto& [tag, endTurn] : endTurns)
        if (endTurn <= turn) RemoveTag(data, entity, tag, context);
}

void TagOperations::RemoveTag(BaseGameplayModeData& data, const std::shared_ptr<Entity>& entity,
                              EntityTag tag, const EventContext&) {
    Entity& target = Require(entity);
    target.tag &= ~tag;
    // Without this a later pass would find the old end turn and remove the tag again.
    target.TagToEndTurnDict().erase(tag);
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateEnemyChangeTag(entity, tag, false));
}

}  // namespace Game::Gameplay::Operations
