#pragma once

#include <cstdint>

#include "content/passives/once_per_addition.h"
#include "platform/json/fields.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/passive.h"
#include "run/entities/stat_manager.h"

// The hero's run-long passives. Stateless shared instances: everything they change lives in the
// run model, and none undoes its work when it is removed.
namespace Game::Passives::Perks {

using Game::Passives::OncePerAddition;

// +10 % maximum health per stack.
class Perk_1000 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1000";
    static constexpr float ADDITIONAL_MAX_HEALTH = 0.1f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A claw that grabbed a single usable item runs it more times.
class Perk_1002 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1002";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// The first item of a turn runs more times.
class Perk_1003 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1003";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// More room for neutral items in the pool.
class Perk_1005 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1005";
    static constexpr int32_t ADDITIONAL_CAPACITY = 10;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// +10 % maximum health per stack.
class Perk_1006 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1006";
    static constexpr float ADDITIONAL_MAX_HEALTH = 0.1f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Every enemy spawned from now on has less maximum health.
class Perk_1008 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1008";
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Critical chance, and critical hits of the player's items pierce.
class Perk_1009 final : public OncePerAddition {
public:
    static constexpr const char* LOGIC_KEY = "perk_1009";
    static constexpr StatType STAT_TYPE = StatType::CriticalChance;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Less damage taken.
class Perk_1011 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1011";
    static constexpr float DAMAGE_REDUCTION_PERCENTAGE_PER_STACK = -0.15f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Sword items run more times.
class Perk_1013 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1013";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Each sword kill raises maximum health and attack for the rest of the run.
class Perk_1015 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1015";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Items used before any attack item of the grab pierce.
class Perk_1021 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1021";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Every hit of an attack item pierces.
class Perk_1022 final : public OncePerAddition {
public:
    static constexpr const char* LOGIC_KEY = "perk_1022";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Each battle won raises maximum health for the rest of the run.
class Perk_1042 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1042";
    static constexpr float ADDITIONAL_MAX_HEALTH = 0.1f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Defense up, but enemies gain the block the owner gains.
class Perk_1049 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1049";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A kill heals a share of maximum health.
class Perk_1010 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1010";
    static constexpr float ADDITIONAL_HEALTH = 0.15f;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Losing health grants buff 201.
class Perk_1016 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1016";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A battle starts with buff 201.
class Perk_1017 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1017";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Later grants of buff 201 are multiplied.
class Perk_1018 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1018";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A heal that leaves the owner below full grants buff 201.
class Perk_1019 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1019";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A piercing attack grants buff 201.
class Perk_1020 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1020";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Healing items no longer heal; buff 202 grows stronger instead.
class Perk_1023 final : public OncePerAddition, public IUpdateStatRequestModifier {
public:
    static constexpr const char* KEY = "perk_1023";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    // Both bases order by priority; the perk keeps the default.
    int32_t Priority() const override { return 0; }
    bool IsModifiable(const UpdateStatRequest& request) const override;
    UpdateStatRequest Modify(const UpdateStatRequest& request) const override;
};
// Saved with the request chain of a run; it has no members.
RECORD_FIELDS(Perk_1023)

// Each turn costs health and grants buff 202.
class Perk_1024 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1024";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Falling to 40 % health grants a burst of buff 201.
class Perk_1026 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1026";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A second life: the first death after the perk was gained is undone.
class Perk_1027 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1027";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// An extra claw each turn at low health.
class Perk_1028 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1028";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Each turn grants buff 213.
class Perk_1036 final : public OncePerAddition {
public:
    static constexpr const char* KEY = "perk_1036";
    static constexpr int32_t SUSTAIN_GAIN_STACK = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A sword item used grants block from defense.
class Perk_1038 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1038";
    static constexpr StatType STAT_TYPE = StatType::Block;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// A kill heals by the heal amplification.
class Perk_1043 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1043";
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    static constexpr float STAT_PERCENT = 1;
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Half of the owner's buff 202 turns into buff 201 each turn.
class Perk_1050 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1050";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Buff 202 grows stronger while the owner is below half health.
class Perk_1051 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1051";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Buff 202's heals past full health become block.
class Perk_1052 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1052";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Each turn heals by a share of block.
class Perk_1056 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1056";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// Each turn ends with block for a quarter of the missing health.
class Perk_1064 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1064";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

// One stack of buff 201 per missing fifth of maximum health each turn.
class Perk_1065 final : public IPassiveLogic {
public:
    static constexpr const char* KEY = "perk_1065";
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
};

}  // namespace Game::Passives::Perks
