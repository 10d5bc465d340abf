/*
 * Carries the numbers of a finished hit, with the target's remaining health worked out once at
 * construction, and pairs them with the two entities involved.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "run/entities/damage.h"
#include "run/entities/entity_id.h"

namespace Game {

// The result of one hit on one target.
struct AttackClip {
    EntityId targetGuid;
    int32_t trueDamageAmount = 0;
    int32_t outputDamageAmount = 0;
    int32_t blockDamageAmount = 0;
    float targetFinalHealth = 0;
    DamageType damageType = DamageType::None;

    AttackClip() = default;
    // For a hit with nothing blocked: forwards to the full constructor with a block amount of 0.
    AttackClip(EntityId target, int32_t trueDamage, int32_t outputDamage, float healthBefore, DamageType type)
        : AttackClip(target, trueDamage, outputDamage, 0, healthBefore, type) {}
    // Only outputDamage lowers the health; the true and blocked amounts are stored as given. The
    // result stops at 0: health 10 with output 4 leaves 6, and with output 15 leaves 0, not -5.
    AttackClip(EntityId target, int32_t trueDamage, int32_t outputDamage, int32_t blockDamage,
               float healthBefore, DamageType type)
        : targetGuid(target),
          trueDamageAmount(trueDamage),
          outputDamageAmount(outputDamage),
          blockDamageAmount(blockDamage),
          targetFinalHealth(healthBefore - static_cast<float>(outputDamage) < 0
                                ? 0.0f
                                : healthBefore - static_cast<float>(outputDamage)),
          damageType(type) {}

    // Every number 0, damage type None (not Normal).
    static AttackClip Empty() { return AttackClip(); }
};

class Entity;

// Shares ownership of both entities, so they stay alive as long as the attack does.
struct NormalAttack {
    std::shared_ptr<Entity> attacker;
    AttackClip attackClip;
    std::shared_ptr<Entity> attackReceiver;
};

}  // namespace Game
