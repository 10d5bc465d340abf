/*
 * Declares one stateless handler per item, reached through the Execute override of IItemUsage. The
 * constants in a class fix its key, target choice and damage type at compile time, while
 * rank-dependent numbers are looked up in the item data during the use. Where a class splits its
 * work into public static steps, Execute calls them in the order they are declared, and the steps
 * do not check readiness themselves.
 */
#pragma once

// The attack items that do one more thing in the same use: a buff to the user, a debuff on the
// targets, harm to the user, or spending the user's Block. One family, one header.

#include <cstdint>
#include <string_view>

#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "run/entities/damage.h"
#include "run/item_usage.h"

namespace Game::ClawMachine {

// Attack, then a buff to the user.
class Item_1027 final : public IItemUsage {
public:
    // Passed along with the item's grant. It views a string literal, so it stays valid for the
    // whole run.
    static constexpr std::string_view KEY = "item_1027";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    static void Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
    static void Buff(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
};

// Runs the same steps as Item_1027 against the nearest enemy instead of the front line.
class Item_1108 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1108";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    static void Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
    static void Buff(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
};

class Item_1051 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1051";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    // The targets of the attack (taken before the hit).
    static Targets Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
    // targetsCount is the size of the list Attack returned; 0 is allowed and makes the stack
    // product 0.
    static void Buff(BaseGameplayModeData& data, const EventContext& context, int32_t targetsCount,
                     int32_t rank);
};

// Needs both an enemy and a user who can take the buff, or nothing is hit or granted. The stack
// count depends on whether the first target is wounded.
class Item_1053 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1053";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Hits harder for the stacks of its own passive that the user already has, then adds to them.
class Item_1055 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1055";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    // lifeStealStack is the count from before the attack; the base is multiplied by it plus one.
    static void Attack(BaseGameplayModeData& data, const EventContext& context, int32_t lifeStealStack,
                       int32_t rank);
};

// Attack with a debuff on the targets, laid before or after the hit.
class Item_1037 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1037";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    // Strength and stacks are totals split evenly over the targets, so more enemies means less for
    // each.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Lays its debuff while the attack is being built, so the target has it when the hit lands.
class Item_1047 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1047";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Lays one passive in proportion to the stacks of another already on the target; without those it
// is a plain attack.
class Item_1048 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1048";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// One debuff grant followed by several hits, their number taken from the item data by rank.
class Item_1068 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1068";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Debuff before the hit, as in Item_1047, but on the furthest enemy.
class Item_1083 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1083";
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The debuff follows the hit here, and a target killed by the hit still gets it.
class Item_1091 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1091";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Item_1091's order of hit and debuff, aimed at the furthest enemy.
class Item_1092 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1092";
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Ties the target's debuff to a passive on the user, counted after the hit; with no stacks of it
// the attack stands alone.
class Item_1118 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1118";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Harm to the user, with or without an attack on the enemies.
class Item_1011 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1011";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    // A fraction despite the name: it is multiplied straight onto max health, so 0.04 takes 4 of
    // 100.
    static constexpr float MAX_HP_PERCENT = GConst::ItemData::Item1011::HealthPercent;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1042 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1042";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    static void AttackEnemy(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
    // Takes no rank: the harm depends on the user's max health and the number of grabbed items.
    static void SelfDamage(BaseGameplayModeData& data, const EventContext& context);
};

class Item_1052 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1052";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    // Kept apart from DAMAGE_TYPE so the self-hit can be Pierce while the attack stays
    // CanBeCritical.
    static constexpr DamageType SELF_DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Hits with the user's Block, then keeps half of it.
class Item_1116 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1116";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
    static void Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank);
    // Call it after Attack, which reads the Block that this step halves.
    static void ChangeStat(BaseGameplayModeData& data, const EventContext& context);
};

}  // namespace Game::ClawMachine
