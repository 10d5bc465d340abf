/*
 * Turns a target type into a list of entities in three steps: GetTargets collects one side's
 * candidates and filters them, GetMainTarget picks one of them, and Find widens that pick to its
 * row or returns a whole side. FindAliveTarget is Find with the living test as its condition.
 * Nearest and furthest mean first and last in the candidate list, so the order delivered by the
 * run data decides the result.
 */
#include "run/find_target.h"

#include <algorithm>

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/formation.h"

namespace Game {
namespace {

// Null is tested because an unfiltered candidate list can hold empty slots.
bool HasTaunt(const std::shared_ptr<Entity>& entity) {
    return entity && TagExtensions::HasFlagFast(entity->tag, EntityTag::Taunt);
}

// All counts as the own side, so Find can reach the other half by swapping the source type.
bool IsOwnSide(TargetType targetType) {
    return targetType == TargetType::Self || targetType == TargetType::AllAllies ||
           targetType == TargetType::All;
}

}  // namespace

bool FindTarget::IsAlive(const std::shared_ptr<Entity>& entity) {
    return entity && (entity->type == EntityType::Player || entity->type == EntityType::Enemy) &&
           !entity->IsDead();
}

FindTarget::Targets FindTarget::FindAliveTarget(const BaseGameplayModeData& data, EntityType sourceType,
                                                int32_t sourcePositionIndex, TargetType targetType) {
    static const Condition kAlive = [](const std::shared_ptr<Entity>& entity) { return IsAlive(entity); };
    return Find(data, sourceType, sourcePositionIndex, targetType, kAlive);
}

FindTarget::Targets FindTarget::GetTargets(const BaseGameplayModeData& data, EntityType sourceType,
                                           TargetType targetType, const Condition& condition) {
    const EntityType side =
        IsOwnSide(targetType) ? sourceType : BaseGameplayModeData::GetOppositeEntityType(sourceType);
    Targets candidates = data.GetAllEntitiesOfType(side, -1);
    if (!condition) return candidates;
    // Erasing keeps the order of the rest, which the first and last picks depend on.
    std::erase_if(candidates, [&](const std::shared_ptr<Entity>& entity) { return !condition(entity); });
    return candidates;
}

FindTarget::Targets FindTarget::Find(const BaseGameplayModeData& data, EntityType sourceType,
                                     int32_t sourcePositionIndex, TargetType targetType,
                                     const Condition& condition) {
    Targets candidates = GetTargets(data, sourceType, targetType, condition);
    // The whole-side types leave here, before a main target is picked, so taunt has no effect on
    // them.
    switch (targetType) {
        case TargetType::AllEnemies:
        case TargetType::AllAllies:
            return candidates;
        case TargetType::All: {
            Targets opposite = GetTargets(data, BaseGameplayModeData::GetOppositeEntityType(sourceType),
                                          TargetType::All, condition);
            candidates.insert(candidates.end(), opposite.begin(), opposite.end());
            return candidates;
        }
        default:
            break;
    }
    // The main target comes first and fixes the row. With enemies in slots 0, 1, 3, 4 and 5 and
    // taunt on 4, FrontLineEnemies picks 4, which stands in the back row, and returns 4, 3, 5.
    const std::shared_ptr<Entity> main = GetMainTarget(candidates, sourcePositionIndex, targetType);
    // Without a main target nothing is narrowed: Self with no matching slot, or an empty slot
    // picked from an unfiltered list, hands back the candidates.
    if (!main) return candidates;
    Targets result{main};
    if (targetType == TargetType::FrontLineEnemies || targetType == TargetType::BackLineEnemies) {
        const bool mainInFront = Formation::IsFrontRow(main->index);
        for (const auto& entity : candidates) {
            if (!entity || entity->index == main->index) continue;
            if (Formation::IsFrontRow(entity->index) == mainInFront) result.push_back(entity);
        }
    }
    return result;
}

std::shared_ptr<Entity> FindTarget::GetMainTarget(const Targets& targets, int32_t sourcePositionIndex,
                                                  TargetType targetType) {
    if (targets.empty()) return nullptr;
    switch (targetType) {
        case TargetType::NearestEnemy:
        case TargetType::FrontLineEnemies:
        case TargetType::AllEnemies: {
            auto it = std::find_if(targets.begin(), targets.end(), HasTaunt);
            return it != targets.end() ? *it : targets.front();
        }
        case TargetType::FurthestEnemy:
        case TargetType::BackLineEnemies: {
            // Searching from the end makes the last taunt win: with taunts in slots 0 and 5 the
            // result is 5.
            auto it = std::find_if(targets.rbegin(), targets.rend(), HasTaunt);
            return it != targets.rend() ? *it : targets.back();
        }
        case TargetType::AllAllies:
        case TargetType::All:
            return targets.front();
        case TargetType::Self: {
            auto it =
                std::find_if(targets.begin(), targets.end(), [&](const std::shared_ptr<Entity>& entity) {
                    return entity && entity->index == sourcePositionIndex;
                });
            return it != targets.end() ? *it : nullptr;
        }
    }
    // Reached only by a value that no case above handles.
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, "targetType");
}

}  // namespace Game
