#pragma once

#include <cstdint>

#include "run/entities/passive.h"

// The buffs: passives that favour their holder. Each class is one shared, stateless instance.
namespace Game::Passives::Buffs {

// Attack up, rewritten for the current stack on every addition and removal.
class Buff_201 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "buff_201";
    static constexpr float ATTACK_RATIO_EACH_STACK = 0.05f;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// Life steal on the holder's attacks; one stack per attack.
class Buff_202 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "buff_202";
    static constexpr int32_t BUFF_ID = 202;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Counterattack.
class Buff_203 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_203";
    static constexpr float ATTACK_DAMAGE_RATIO = 0.25f;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Heal at the end of the holder's turn; one stack per turn.
class Buff_206 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_206";
    static constexpr int32_t BUFF_ID = 206;
    static constexpr float HEAL_AMPLIFY_RATIO = 0.5f;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Invulnerability.
class Buff_207 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_207";

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// Block gained at the start of the holder's turn, from its defense.
class Buff_208 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_208";
    static constexpr float DEFENSE_RATIO_EACH_STACK = 0.4f;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Part of the block kept at the start of the holder's turn.
class Buff_213 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_213";

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Attack up (buff 201) at the start of every turn of the holder.
class Buff_214 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_214";
    static constexpr int32_t BUFF_ID = 201;

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The holder's swords always hit critically.
class Buff_217 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_217";

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                EventContext& context) override;
};

// A dying hero poisons every enemy.
class Buff_218 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_218";
    static constexpr int32_t DEBUFF_ID = 301;
    static constexpr int32_t POISON_STACK = 5;

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A dying enemy drops its junk into the pool (intent "124"). Keyed like a perk.
class Buff_219 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "perk_219";

    bool IsReachedMaxTimeTrigger(const Entity&, int32_t triggeredTimes) override {
        return triggeredTimes > 0;
    }
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Resting: a heal at the end of the holder's turn; one stack per turn.
class Buff_220 final : public IPassiveLogic {
public:
    static constexpr const char* LOGIC_KEY = "buff_220";

    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives::Buffs
