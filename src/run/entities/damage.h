/*
 * Describes a hit as a plain value and declares the interfaces that may change it. A modifier is
 * asked through IsModifiable and returns a changed copy, so a chain can pass one link's result to
 * the next.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/enums/enum.h"
#include "run/entities/entity_types.h"

namespace Game {

class Entity;

// Pierce, Critical, Execute and CanBeCritical are single bits that can be combined; Normal is the
// absence of bits.
enum class DamageType : uint8_t {
    Normal = 0,
    Pierce = 1,
    Critical = 2,
    Execute = 4,
    CanBeCritical = 8,
    None = 100
};
ENUM_FLAGS(DamageType, Normal, Pierce, Critical, Execute, CanBeCritical)

enum class DamageSource : uint8_t {
    Attack = 0,
    CounterAttack = 1,
    Passive = 2,
    Electrify = 3,
    Burned = 4,
    Destroyed = 5,
    StageEvent = 6
};
ENUM_NAMES(DamageSource, Attack, CounterAttack, Passive, Electrify, Burned, Destroyed, StageEvent)

enum class TargetType : uint8_t {
    Self = 0,
    NearestEnemy = 1,
    FurthestEnemy = 2,
    FrontLineEnemies = 3,
    BackLineEnemies = 4,
    AllEnemies = 5,
    AllAllies = 6,
    All = 7
};
ENUM_NAMES(TargetType, Self, NearestEnemy, FurthestEnemy, FrontLineEnemies, BackLineEnemies, AllEnemies,
           AllAllies, All)

struct TypeExtensions {
    // True when the two share at least one bit, not only when all match: Pierce with Critical is
    // 3, and 3 & 2 is 2, so Critical is found. Asking for Normal gives false for every value,
    // since its mask is 0.
    static constexpr bool HasFlagFast(DamageType value, DamageType flag) {
        return (static_cast<uint8_t>(value) & static_cast<uint8_t>(flag)) != 0;
    }
};

// One hit, copied and never shared. Entities compare by identity.
struct Damage {
    std::shared_ptr<Entity> Owner;
    std::shared_ptr<Entity> Attacker;
    std::shared_ptr<Entity> Receiver;
    float Strength = 0;
    // The member hides the enum of the same name inside this struct, hence the Game:: qualifier.
    Game::TargetType TargetType = Game::TargetType::Self;
    DamageType Type = DamageType::Normal;
    Game::DamageSource DamageSource = Game::DamageSource::Attack;

    friend bool operator==(const Damage&, const Damage&) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;
};

// A link of a damage chain.
class IDamageModifier : public IHasPriority {
public:
    virtual bool IsModifiable(const Damage& damage) const = 0;
    virtual Damage GetModifiedDamage(const Damage& damage) const = 0;
};

// The base of converters of fatal damage; nothing in the damage pipeline calls one.
class ConvertDamageCallback {
public:
    explicit ConvertDamageCallback(int32_t priority) : priority(priority) {}
    virtual ~ConvertDamageCallback() = default;
    // Health and block come in by value; the references let an implementation hand back new values
    // and alter the damages in place.
    virtual bool Invoke(Damage& damage, float health, float block, float& newHealth, float& newBlock,
                        Damage& lastDamage, Damage& newDamage) = 0;
    virtual bool IsActive() const = 0;
    int32_t priority;
};

}  // namespace Game
