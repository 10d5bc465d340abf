#pragma once

#include <cstdint>

#include "run/entities/passive.h"

// The debuffs: passives that harm their holder. Each class is one shared, stateless instance.
namespace Game::Passives::Debuffs {

#define GAME_DEBUFF_LOGIC_MEMBERS                                                                         \
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override; \
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,              \
                   EventContext& context) override;

// Poison: pierce damage at the holder's turn start, two stacks lost each time.
class Debuff_301 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_301";
    static constexpr int32_t DEBUFF_ID = 301;
    static constexpr int32_t STACK_REMOVE = 2;
    static constexpr float MAX_HEALTH_RATIO_EACH_STACK = 0.01f;
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Bleeding: normal damage at the holder's turn start; it never ends by itself.
class Debuff_302 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_302";
    static constexpr int32_t DEBUFF_ID = 302;
    static constexpr float MAX_HEALTH_RATIO_EACH_STACK = 0.01f;
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Lost claws: every five stacks cost a claw when the turn's claws are queued.
class Debuff_303 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_303";
    static constexpr int32_t DEBUFF_ID = 303;
    static constexpr int32_t INVOKE_STACK = 5;
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Doom: the battle is lost at the end of the holder's turn once the fight has gone on too long.
class Debuff_304 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_304";
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Weakness.
class Debuff_305 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_305";
    static constexpr float ATTACK_RATIO_EACH_STACK = -0.1f;
    GAME_DEBUFF_LOGIC_MEMBERS
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// Vulnerability.
class Debuff_306 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_306";
    static constexpr float MULTIPLIER_PER_STACK = 0.05f;
    GAME_DEBUFF_LOGIC_MEMBERS
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// Recoil: the holder hurts itself when it attacks the other side.
class Debuff_307 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "debuff_307";
    static constexpr float MAX_HEALTH_RATIO_EACH_STACK = 0.01f;
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Decay: normal damage from the current health at the holder's turn start.
class Debuff_311 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_311";
    static constexpr int32_t DEBUFF_ID = 311;
    static constexpr float CURRENT_HEALTH_RATIO_EACH_STACK = 0.01f;
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Wetness: the acting state reads its stacks; the logic itself never reacts.
class Debuff_313 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_313";
    GAME_DEBUFF_LOGIC_MEMBERS
};

// Drains attack up (buff 201) at the end of the holder's turn, then goes.
class Debuff_314 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "debuff_314";
    static constexpr int32_t BUFF_ID = 201;
    static constexpr int32_t DEBUFF_ID = 314;
    static constexpr int32_t STRENGTH_REMOVE_EACH_STACK = 4;
    GAME_DEBUFF_LOGIC_MEMBERS
};

#undef GAME_DEBUFF_LOGIC_MEMBERS

}  // namespace Game::Passives::Debuffs
