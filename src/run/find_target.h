#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "run/entities/damage.h"
#include "run/entities/entity.h"

namespace Game {

struct BaseGameplayModeData;

// Whom an action hits, seen from a source's side and board slot. Stateless; every list returned
// is new and may be empty.
class FindTarget {
public:
    using Targets = std::vector<std::shared_ptr<Entity>>;
    // Empty means no filtering. Without a condition the candidates keep their empty slots (null)
    // and dead entries, so a condition must accept a null entity.
    using Condition = std::function<bool(const std::shared_ptr<Entity>&)>;

    FindTarget() = delete;

    // The living targets: the form almost every caller uses.
    static Targets FindAliveTarget(const BaseGameplayModeData& data, EntityType sourceType,
                                   int32_t sourcePositionIndex, TargetType targetType);
    static Targets Find(const BaseGameplayModeData& data, EntityType sourceType, int32_t sourcePositionIndex,
                        TargetType targetType, const Condition& condition);
    // The side searched: the source's own for Self, AllAllies and All, the opposite one otherwise.
    static Targets GetTargets(const BaseGameplayModeData& data, EntityType sourceType, TargetType targetType,
                              const Condition& condition);
    // Null when there is none. Raises an argument-out-of-range error for a target type it does not
    // know, once there are candidates.
    static std::shared_ptr<Entity> GetMainTarget(const Targets& targets, int32_t sourcePositionIndex,
                                                 TargetType targetType);
    // A player or an enemy that is not dead; items never pass.
    static bool IsAlive(const std::shared_ptr<Entity>& entity);
};

}  // namespace Game
