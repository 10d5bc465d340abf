#pragma once

// The items that change stats directly: Block, heals, health traded for Block, an enemy's health.

#include <string_view>

#include "run/entities/damage.h"
#include "run/item_usage.h"

namespace Game::ClawMachine {

// Block + base x Defense.
class Item_1109 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1109";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block + base x grab count x Defense.
class Item_1107 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1107";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block + base x the player's Defense, on the player.
class Item_1019 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1019";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block + base x the player's Defense x the player's strength.
class Item_1033 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1033";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Doubles (triples) the Block.
class Item_1106 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1106";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block + missing health x multiplier.
class Item_1120 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1120";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block + the Block of every living enemy (twice it upgraded).
class Item_1062 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1062";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// A fifth of the health into Block.
class Item_1115 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1115";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Below 80% health, current and missing health change places; then Block.
class Item_1045 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1045";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Heals the user per grabbed item.
class Item_1003 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1003";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Heals the user per grabbed item and weakness stack.
class Item_1086 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1086";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Heals the user.
class Item_1022 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1022";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Heals the user per missing percent.
class Item_1040 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1040";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Health + strength-based amount, capped at the missing health.
class Item_1054 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1054";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Cures all poison, or heals when there is none.
class Item_1095 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1095";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Sets the enemy's health to the user's health ratio.
class Item_1044 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1044";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

}  // namespace Game::ClawMachine
