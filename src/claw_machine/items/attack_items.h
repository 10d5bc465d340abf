/*
 * Gives each attack item its key, target type and damage type as compile-time constants, next to
 * the one Execute override that uses the latter two. Execute passes them to the target search and
 * the building of records, so changing a constant here changes whom an item hits, or how, without
 * touching its code. They are statics of each class and not virtual, so they cannot be reached
 * through an IItemUsage reference. Base values live in the item data tables, and Execute brings in
 * the rank and the state of the battle.
 */
#pragma once

// The attack items: each use only deals damage. The classes are a few lines each and differ only
// in their numbers, so the family shares one header.

#include <string_view>

#include "run/entities/damage.h"
#include "run/item_usage.h"

namespace Game::ClawMachine {

// Plain attacks: (base + conversion) x attack on the targets of the class's target type.
class Item_1020 final : public IItemUsage {
public:
    // The digits match the class name and the Data::Item1020 table read by Execute. Keep all three
    // in step when a new item is made by copying a class.
    static constexpr std::string_view KEY = "item_1020";
    // A taunting enemy counts as the nearest: with enemies in slots 0, 2 and 4 the hit lands on 0,
    // but on 2 when that one taunts.
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    // Damage types combine as flags. An item whose own temporary type is Pierce produces records
    // of Pierce | CanBeCritical, so this is the starting type and not always the final one.
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// With enemies in slots 0, 2 and 4 the front line is 0 and 2. Each takes the full strength; it is
// not shared out between them.
class Item_1025 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1025";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Same targets and type as Item_1025 with higher numbers: 15 against 8.5 at rank 0 and attack 10.
class Item_1026 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1026";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Pierce stands alone here, without the CanBeCritical flag.
class Item_1057 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1057";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1058 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1058";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The upgrade does not change the strength: 6 at both ranks at attack 10, where Item_1057 goes
// from 7 to 10.5.
class Item_1059 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1059";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Of enemies in slots 0, 2 and 4 this one hits slot 4.
class Item_1063 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1063";
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1066 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1066";
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The counterpart of Item_1058 that can be critical: every enemy takes the full strength, 6 at
// rank 0 and attack 10 against 5 there.
class Item_1067 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1067";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Stronger than Item_1057 with the same targets and type: 8 and 12 at attack 10 for ranks 0 and 1.
class Item_1090 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1090";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1121 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1121";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Attacks whose strength depends on the situation.
class Item_1021 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1021";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Grows with the number of items in the grab, itself included, so even a lone grab counts as one.
class Item_1034 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1034";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1036 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1036";
    static constexpr TargetType TARGET_TYPE = TargetType::FrontLineEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Grows with the number of Sword items, and every enemy takes the full result.
class Item_1038 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1038";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Compares health as a share of the maximum, not in points, so an enemy with 500 of 1000 is no
// better off than a player with 50 of 100.
class Item_1041 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1041";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Hits harder the more health the player has lost; at full health only the base remains.
class Item_1043 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1043";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Has two damage types: DAMAGE_TYPE is for the ordinary hit, and EXECUTE_TYPE replaces it when a
// lesser enemy is met while the player's health is low.
class Item_1046 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1046";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Normal;
    // Strength 1 of this type kills outright.
    static constexpr DamageType EXECUTE_TYPE = DamageType::Execute;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Takes its strength from the target's Block, so a target without Block is hit for 0.
class Item_1061 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1061";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Repeated attacks: the same records resolved n times.
class Item_1032 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1032";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The number of repetitions comes from the rank alone, while Item_1032 takes its extra ones from
// stacks on the source.
class Item_1056 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1056";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

}  // namespace Game::ClawMachine
