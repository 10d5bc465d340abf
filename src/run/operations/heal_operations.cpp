#include "run/operations/heal_operations.h"

#include <algorithm>

#include "run/operations/operation_helpers.h"
#include "run/operations/stat_operations.h"

namespace Game::Gameplay::Operations {

void HealOperations::Execute(BaseGameplayModeData& data, float healAmount, const EventContext& context) {
    StatManager& stats = Detail::TargetOf(context).StatManager();
    const float missing =
        stats.GetStatValue(StatType::MaxHealth) - stats.GetStatValue(StatType::CurrentHealth);
    StatOperations::Update(data, StatType::CurrentHealth, std::min(healAmount, missing), context, true);
}

}  // namespace Game::Gameplay::Operations
