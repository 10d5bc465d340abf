#pragma once

#include <array>

#include "config/binding/binder.h"

namespace Game::Config {

using Quendar::Core::TypeBinder::BindingKey;

// The equipment skills whose stat effect is shown outside a run (also passive logics).
inline constexpr std::array<BindingKey, 16> kPredictiveStatLogicKeys{{
    {"equipment_skill_3001", "EquipmentSkill_3001"},
    {"equipment_skill_3002", "EquipmentSkill_3002"},
    {"equipment_skill_3003", "EquipmentSkill_3003"},
    {"equipment_skill_3004", "EquipmentSkill_3004"},
    {"equipment_skill_3005", "EquipmentSkill_3005"},
    {"equipment_skill_3006", "EquipmentSkill_3006"},
    {"equipment_skill_3007", "EquipmentSkill_3007"},
    {"equipment_skill_3013", "EquipmentSkill_3013"},
    {"equipment_skill_3035", "EquipmentSkill_3035"},
    {"equipment_skill_3036", "EquipmentSkill_3036"},
    {"equipment_skill_3037", "EquipmentSkill_3037"},
    {"equipment_skill_3038", "EquipmentSkill_3038"},
    {"equipment_skill_3039", "EquipmentSkill_3039"},
    {"equipment_skill_3054", "EquipmentSkill_3054"},
    {"equipment_skill_3055", "EquipmentSkill_3055"},
    {"equipment_skill_3056", "EquipmentSkill_3056"},
}};

}  // namespace Game::Config
