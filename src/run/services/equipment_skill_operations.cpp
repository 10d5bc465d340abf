/*
 * Collects the skill ids of the equipped items for a run, taking the items from the equipments
 * port and, with the filter on, checking each id against the skill table and the logic binder.
 * Repeated ids are kept.
 */
#include "run/services/equipment_skill_operations.h"

#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "run/services/ports/equipments_api.h"
#include "run/services/ports/service_port.h"

namespace Game::GameSystem::Operations {

std::vector<int32_t> EquipmentSkillOperations::CollectRunSkills(bool campaignFilter) {
    std::vector<int32_t> ids;
    const auto skills = Config::Loader::Equipments::SkillConfig();
    for (const EquippedItem& item : Port<IEquipmentsApi>::Get().GetEquipmentInSlots()) {
        for (const int32_t skillId : item.skills) {
            if (!campaignFilter) {
                ids.push_back(skillId);
                continue;
            }
            // Without a skill table the filter drops every id, while the unfiltered path above
            // still returns them all.
            if (!skills) continue;
            const auto record = skills->Get(skillId);
            if (record.IsErr()) continue;
            if (Quendar::Core::TypeBinder::Binder<IPredictiveStatLogic>::IsRegistered(record.Value->logic))
                continue;
            ids.push_back(skillId);
        }
    }
    return ids;
}

}  // namespace Game::GameSystem::Operations
