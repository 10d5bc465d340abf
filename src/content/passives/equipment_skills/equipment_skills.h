#pragma once

#include <cstdint>
#include <span>

#include "content/passives/once_per_addition.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity.h"
#include "run/entities/event_context.h"
#include "run/entities/passive.h"
#include "run/entities/stat_manager.h"
#include "run/services/ports/predictive_stat_logic.h"

// The passives the hero's equipment brings into a run. Stateless shared instances: what they
// change lives in the run model.
namespace Game::Passives::EquipmentSkills {

// One stat a stat-bonus skill raises, by its per-copy percentage.
struct SkillStat {
    StatType type;
    float percentage;
};

// A plain stat bonus, once per addition, that can also be shown before a run: in battle each
// trigger adds its bonus on top of what its key already holds; before a run each equipped copy
// adds its percentage to the stand-alone table.
class PredictiveSkill : public OncePerAddition, public IPredictiveStatLogic {
public:
    bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) override;
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                   EventContext& context) override;
    void PredictStatUpdate(StatManager& statManager) override;

protected:
    enum class Scaling { ByStackAndStrength, Fixed };
    enum class Result { LastWrite, Always };
    PredictiveSkill(const char* key, std::span<const SkillStat> stats, Scaling scaling, Result result)
        : key_(key), stats_(stats), scaling_(scaling), result_(result) {}

private:
    const char* key_;
    std::span<const SkillStat> stats_;
    Scaling scaling_;
    Result result_;
};
// +10 % attack.
class EquipmentSkill_3001 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3001";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3001();
};

// +10 % maximum health.
class EquipmentSkill_3002 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3002";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3002();
};

// +10 % defense.
class EquipmentSkill_3003 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3003";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    EquipmentSkill_3003();
};

// +10 % heal amplify.
class EquipmentSkill_3004 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3004";
    static constexpr float MODIFIER_PERCENTAGE = 0.1f;
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    EquipmentSkill_3004();
};

// +10 % attack and heal amplify, whatever the stack and strength.
class EquipmentSkill_3005 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3005";
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::Attack;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::HealAmplify;
    EquipmentSkill_3005();
};

// +10 % maximum health and defense.
class EquipmentSkill_3006 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3006";
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::MaxHealth;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::Defense;
    EquipmentSkill_3006();
};

// Critical chance and critical damage.
class EquipmentSkill_3007 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3007";
    static constexpr float STAT_PERCENTAGE_1 = 0.05f;
    static constexpr StatType STAT_TYPE_1 = StatType::CriticalChance;
    static constexpr float STAT_PERCENTAGE_2 = 0.2f;
    static constexpr StatType STAT_TYPE_2 = StatType::CriticalDamage;
    EquipmentSkill_3007();
};

// Critical damage and critical chance.
class EquipmentSkill_3013 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3013";
    static constexpr float STAT_PERCENTAGE_1 = 0.1f;
    static constexpr StatType STAT_TYPE_1 = StatType::CriticalDamage;
    static constexpr float STAT_PERCENTAGE_2 = 0.1f;
    static constexpr StatType STAT_TYPE_2 = StatType::CriticalChance;
    EquipmentSkill_3013();
};

// +5 % attack.
class EquipmentSkill_3035 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3035";
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3035();
};

// +5 % maximum health.
class EquipmentSkill_3036 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3036";
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3036();
};

// +5 % defense.
class EquipmentSkill_3037 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3037";
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::Defense;
    EquipmentSkill_3037();
};

// +5 % heal amplify.
class EquipmentSkill_3038 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3038";
    static constexpr float STAT_PERCENTAGE = 0.05f;
    static constexpr StatType STAT_TYPE = StatType::HealAmplify;
    EquipmentSkill_3038();
};

// +3 points of critical chance.
class EquipmentSkill_3039 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3039";
    static constexpr float STAT_PERCENTAGE = 0.03f;
    static constexpr StatType STAT_TYPE = StatType::CriticalChance;
    EquipmentSkill_3039();
};

// +40 % attack.
class EquipmentSkill_3054 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3054";
    static constexpr float STAT_PERCENTAGE = 0.4f;
    static constexpr StatType STAT_TYPE = StatType::Attack;
    EquipmentSkill_3054();
};

// +40 % maximum health.
class EquipmentSkill_3055 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3055";
    static constexpr float STAT_PERCENTAGE = 0.4f;
    static constexpr StatType STAT_TYPE = StatType::MaxHealth;
    EquipmentSkill_3055();
};

// +20 points of critical chance.
class EquipmentSkill_3056 final : public PredictiveSkill {
public:
    static constexpr const char* KEY = "equipment_skill_3056";
    static constexpr float STAT_PERCENTAGE = 0.2f;
    static constexpr StatType STAT_TYPE = StatType::CriticalChance;
    EquipmentSkill_3056();
};

// Binds every skill by its key, and the stat bonuses also as predictions.
void RegisterEquipmentSkillBindings();

}  // namespace Game::Passives::EquipmentSkills
