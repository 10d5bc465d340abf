#pragma once

// The logic items carry while they lie in the claw pool: the countdown bomb and the auras. The
// growth-on-kill passives of 1059, 1090 and 1121 belong to their usage classes (attack_items.h)
// and are defined in item_passives.cpp beside these.

#include <cstdint>
#include <string_view>

#include "run/entities/passive.h"

namespace Game::ClawMachine {

// Counts down at each start of the player's turn and then hits the player for the enemy that
// dropped it.
class Item_1018 final : public IPassiveLogic {
public:
    static constexpr std::string_view KEY = "item_1018";
    static constexpr float ATK_PERCENT = 3.0f;
    static constexpr int32_t ROUND_SUBTRACT = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Auras: at the start of the player's turn, an item effect once to each matching pool item in
// range.
class Item_1035 final : public IPassiveLogic {
public:
    static constexpr std::string_view KEY = "item_aura_1035";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

class Item_1060 final : public IPassiveLogic {
public:
    static constexpr std::string_view KEY = "item_aura_1060";
    static constexpr int32_t ITEM_EFFECT_ID = 510;
    static constexpr int32_t STACK = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

class Item_1073 final : public IPassiveLogic {
public:
    static constexpr std::string_view KEY = "item_aura_1073";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::ClawMachine
