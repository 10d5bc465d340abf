#pragma once

// The items that act on the claw machine and the run's resources instead of on enemies: new
// items into the pool, copies of pool items, extra claws, the pool's water and a coin.

#include <cstdint>
#include <string_view>

#include "run/item_usage.h"

namespace Game::ClawMachine {

// Water 4 (the 1010s turn into 1012s); upgraded, ten 1012 sponges fall in as well.
class Item_1002 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1002";
    static constexpr int32_t WATER_LEVEL = 4;
    static constexpr int32_t ItemId = 1012;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// New single-battle items of one config into the pool.
class Item_1039 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1039";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1069 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1069";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Single-battle copies of pool items, Fluffy ones only to fill up.
class Item_1119 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1119";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// One more claw this turn; upgraded, an even chance of a second one.
class Item_1023 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1023";
    static constexpr int32_t GRABBER_ID = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1065 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1065";
    static constexpr int32_t GRABBER_ID = 2;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1105 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1105";
    static constexpr int32_t GRABBER_ID = 3;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The pool's water type.
class Item_1005 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1005";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1006 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1006";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1007 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1007";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1008 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1008";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// One coin.
class Item_1009 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1009";
    static constexpr int32_t COIN_QUANTITY = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

}  // namespace Game::ClawMachine
