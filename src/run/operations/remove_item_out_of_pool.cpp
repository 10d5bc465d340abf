/*
 * Takes one item out of the battle's pool and undoes what it gained there. The collected passive
 * effects go first, then the use-time stat modifiers and its place in the hand; a consumed item
 * may then be filed in one of the deck's piles, and the temporary data is reset last.
 */
#include <algorithm>
#include <vector>

#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/operations/passive_operations.h"

namespace Game {

void CombatStateData::RemoveItemOutOfPool(BaseGameplayModeData& runData,
                                          const std::shared_ptr<ItemEntity>& item, bool isConsumed) {
    using Gameplay::Operations::PassiveOperations;
    if (!item) platform::Throw(platform::ExceptionKind::ArgumentNull, "RemoveItemOutOfPool needs an item.");

    // The item effects bound to the battle or shorter; permanent ones and those without an id stay.
    std::vector<std::shared_ptr<Passive>> effects;
    const auto& byType = item->PassiveManager().passiveByTypes;
    // A passive without a config counts as not permanent, so it is collected too.
    if (const auto groups = byType.find(PassiveType::ItemEffect); groups != byType.end())
        for (const auto& [priority, group] : groups->second)
            for (const auto& [key, passive] : group)
                if (passive && passive->configId != -1 &&
                    (!passive->Config() || passive->Config()->scope != UsageScope::Permanent))
                    effects.push_back(passive);

    const EventContext context(EventType::None, item, item, item);
    // Works on the collected list because a removal may change the item's own maps while they are
    // being walked. Each passive goes with its whole current stack.
    for (const auto& passive : effects)
        PassiveOperations::Remove(runData, PassiveType::ItemEffect, passive->configId,
                                  passive->stackManager.CurrentStack, context);
    item->StatManager().RemoveAllStatModifiers(LifeTimeType::UseTime);

    if (const auto it = std::find(hand.begin(), hand.end(), item); it != hand.end()) hand.erase(it);

    // Read before the reset below brings the consume type back to the record's.
    const ClassType classes = item->Config() ? item->Config()->classTypes : ClassType::None;
    const bool neutralEnemy = platform::EnumHasFlag(classes, ClassType::Neutral) &&
                              platform::EnumHasFlag(classes, ClassType::Enemy);
    // A consume type other than Battle or None leaves the item in neither pile.
    if (isConsumed && !neutralEnemy && deck) {
        if (item->temporaryData->consumeType == ItemEntityConsumeType::Battle)
            deck->AddCardToConsumedPile(item);
        else if (item->temporaryData->consumeType == ItemEntityConsumeType::None)
            deck->AddCardToDiscardPile(item);
    }
    item->ResetTemporaryData();
}

}  // namespace Game
