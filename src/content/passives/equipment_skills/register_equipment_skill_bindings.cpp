#include "config/binding/bound_interfaces.h"
#include "content/passives/equipment_skills/equipment_skills.h"

namespace Game::Passives::EquipmentSkills {

namespace {

template <class Skill>
void BindPredictive() {
    Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<Skill>(Skill::KEY);
    Quendar::Core::TypeBinder::Binder<IPredictiveStatLogic>::Register<Skill>(Skill::KEY);
}

}  // namespace

void RegisterEquipmentSkillBindings() {
    BindPredictive<EquipmentSkill_3001>();
    BindPredictive<EquipmentSkill_3002>();
    BindPredictive<EquipmentSkill_3003>();
    BindPredictive<EquipmentSkill_3004>();
    BindPredictive<EquipmentSkill_3005>();
    BindPredictive<EquipmentSkill_3006>();
    BindPredictive<EquipmentSkill_3007>();
    BindPredictive<EquipmentSkill_3013>();
    BindPredictive<EquipmentSkill_3035>();
    BindPredictive<EquipmentSkill_3036>();
    BindPredictive<EquipmentSkill_3037>();
    BindPredictive<EquipmentSkill_3038>();
    BindPredictive<EquipmentSkill_3039>();
    BindPredictive<EquipmentSkill_3054>();
    BindPredictive<EquipmentSkill_3055>();
    BindPredictive<EquipmentSkill_3056>();
}

}  // namespace Game::Passives::EquipmentSkills
