/*
 * Adds up the hero's stats outside a run and reduces them to one power number. GetTotalStats feeds
 * the bases, the talent sums and the equipment sums into a fresh StatManager, lets the skills act
 * on it and reads the final values back; GetPower works from that result. Nothing is kept between
 * calls: talents, equipment and the highest power come from their ports, the skills from the
 * loaded config.
 */
#include "run/services/stat_operations.h"

#include <memory>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/talent_config.h"
#include "run/entities/event_context.h"
#include "run/entities/stat_manager.h"
#include "run/services/ports/equipments_api.h"
#include "run/services/ports/predictive_stat_logic.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/talents_api.h"

namespace Game::GameSystem::Operations {
namespace {

// The bases every hero starts from, in the order they are added.
constexpr std::pair<StatType, float> kBaseStats[] = {
    {StatType::MaxHealth, 250.0f},  {StatType::Attack, 50.0f},        {StatType::Defense, 50.0f},
    {StatType::HealAmplify, 50.0f}, {StatType::CriticalChance, 0.0f}, {StatType::CriticalDamage, 0.5f},
};

void Add(StatManager& stats, StatType type, float amount) {
    stats.UpdateStat(UpdateStatRequest{type, amount, EventContext::Empty});
}

}  // namespace

StatOperations::Stats StatOperations::GetTotalStats() {
    StatManager stats;
    for (const auto& [type, amount] : kBaseStats) Add(stats, type, amount);
    for (const auto& [type, amount] : GetStatsByTalents()) Add(stats, type, amount);
    for (const auto& [type, amount] : GetStatsByEquipments()) Add(stats, type, amount);

    // Skills come last, so their logic sees a manager that already holds the bases, talents and
    // equipment.
    const auto skills = Config::Loader::Equipments::SkillConfig();
    for (const EquippedItem& item : Port<IEquipmentsApi>::Get().GetEquipmentInSlots()) {
        for (const int32_t skillId : item.skills) {
            // Without a skill table the skills count for nothing, but the other stats still do.
            if (!skills) break;
            const auto record = skills->Get(skillId);
            if (record.IsErr()) continue;
            std::shared_ptr<IPredictiveStatLogic> logic;
            // A skill whose logic name has no bound class is passed over, like an unknown id
            // above.
            if (!Quendar::Core::TypeBinder::Binded<IPredictiveStatLogic>::TryGet(record.Value->logic, logic))
                continue;
            logic->PredictStatUpdate(stats);
        }
    }

    Stats totals;
    // Asks the manager for the value instead of reading the entry, so that modifiers are included.
    for (const auto& [type, stat] : stats.Stats()) totals.emplace(type, stats.GetStatValue(type));
    return totals;
}

StatOperations::Stats StatOperations::GetStatsByTalents() {
    Stats sums;
    for (const auto& talent : Port<ITalentsApi>::Get().GetUnlockedTalents())
        if (talent.statAmount >= 0) sums[talent.statType] += talent.statAmount;
    return sums;
}

StatOperations::Stats StatOperations::GetStatsByEquipments() {
    Stats sums;
    for (const EquippedItem& item : Port<IEquipmentsApi>::Get().GetEquipmentInSlots()) {
        if (item.isEmptySlot || item.isEmptyEquipment) continue;
        for (const StatModel& stat : item.stats) sums[stat.type] += stat.value;
    }
    return sums;
}

float StatOperations::GetPower() {
    const Stats t = GetTotalStats();
    // The six types read below are all in kBaseStats, so `at` finds them even with no talents or
    // equipment; without its base, a type nothing else supplies would throw.
    const float attack = t.at(StatType::Attack);
    // Single precision, left to right, as the power has always been shown.
    float sum = attack;
    float crit = attack * t.at(StatType::CriticalChance);
    crit = crit * t.at(StatType::CriticalDamage);
    sum = sum + crit;
    sum = sum + t.at(StatType::Defense);
    sum = sum + t.at(StatType::HealAmplify);
    // Health is added after the factor and so counts once: the bases alone give (50 + 0 + 50 + 50)
    // x 5 + 250 = 1000.
    sum = sum * 5.0f;
    return sum + t.at(StatType::MaxHealth);
}

void StatOperations::UpdateHighestPower(float power) {
    auto& equipments = Port<IEquipmentsApi>::Get();
    if (power > equipments.GetHighestStatPower()) equipments.SaveHighestStatPower(power);
}

float StatOperations::GetHighestPower() {
    return Port<IEquipmentsApi>::Get().GetHighestStatPower();
}

}  // namespace Game::GameSystem::Operations
