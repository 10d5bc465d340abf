/*
 * Sets both reward amounts to three when the passive itself is added to its holder; the trigger
 * limit in the header keeps it to a single run.
 */
#include "content/passives/class_passives/class_passive_4001.h"

#include "content/passives/logic_helpers.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::ClassPassives {

bool ClassPassive_4001::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return Detail::IsOwnAddition(owner, context);
}

bool ClassPassive_4001::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                                  EventContext& context) {
    // The owner comes as a plain reference, so it is looked up in the context to become the target
    // of both writes.
    const EventContext copy = Detail::Triggered(context, Detail::OwnerIn(context, owner));
    Gameplay::Operations::StatOperations::Set(data, StatType::ItemRewardAmount, 3, copy);
    Gameplay::Operations::StatOperations::Set(data, StatType::PerkRewardAmount, 3, copy);
    return true;
}

}  // namespace Game::Passives::ClassPassives
