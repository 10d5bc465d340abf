#include "run/operations/heal_operations.h"

#include <algorithm>

#include "run/operations/operation_helpers.h"
#include "run/operations/stat_operations.h"

namespace Game::Gameplay::Operations {

void HealOperations::Execute(BaseGameplayModeData& data, float healAmount, const EventContext& context) {
    StatManager& stats = Detail::TargetOf(context).StatManager();
    const float missing =
        stats.GetStatValue(StatType::MaxHealth) - stats.GetStatValue(StatType::CurrentHealth);
    // Above its maximum (or with a negative amount) a heal changes nothing: it never lowers health.
    const float amount = std::max(0.0f, std::min(healAmount, missing));
    StatOperations::Update(data, StatType::CurrentHealth, amount, context, true);
}

}  // namespace Game::Gameplay::Operations
