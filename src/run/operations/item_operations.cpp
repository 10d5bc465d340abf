/*
 * Builds and copies run items, tells which of them can be triggered, and searches them by distance
 * or category. New items get a fresh guid, base stats and those record passives for which a logic
 * is bound; copies take their state from the old item. The trigger questions are answered by
 * looking up the record's key in the binding registries, so they depend on what is registered
 * there.
 */
#include "run/operations/item_operations.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/passive.h"
#include "run/item_usage.h"

namespace Game::Gameplay::Operations {

using Quendar::Core::TypeBinder::Binded;

std::shared_ptr<ItemEntity> ItemOperations::CreateEntityFromConfigId(const Id& configId, int32_t rank,
                                                                     EntityId owner) {
    // Looked up before the guid is drawn, so an unknown id uses up no guid.
    const auto record = FindItemRecord(configId);
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + configId.ToString() + " not found in ItemConfig");
    auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), configId, owner, rank);
    StatManager& stats = item->StatManager();
    stats.SetStat({StatType::Attack, 1, EventContext::Empty});
    stats.SetStat({StatType::AdditionalDamageTakenPercentage, 0, EventContext::Empty});
    for (const std::string& key : record->passives) {
        std::shared_ptr<IPassiveLogic> logic;
        // A key without a bound logic is skipped silently; the found logic itself is not used, as
        // only its existence matters.
        if (!Binded<IPassiveLogic>::TryGet(key, logic)) continue;
        // The request holds one stack and names the item itself as the source.
        item->PassiveManager().TryAddPassive(AddingPassiveRequest(PassiveType::Passive, key, 1, key),
                                             item->guid);
    }
    return item;
}

std::shared_ptr<ItemEntity> ItemOperations::CloneItem(const ItemEntity& oldItem) {
    auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), oldItem.configId,
                                             oldItem.ownerGuid, oldItem.rank);
    // Identity, record, owner and rank are set by the constructor call above, and the remaining
    // state follows here. No default stats or record passives are given in this method.
    item->CloneEntity(oldItem);
    return item;
}

bool ItemOperations::IsUsableItem(const ItemEntity* item) {
    if (!item || !item->Config()) return false;
    std::shared_ptr<IItemUsage> usage;
    return Binded<IItemUsage>::TryGet(item->Config()->triggerAction, usage);
}

// Wider than IsUsableItem: a key bound only to a passive logic is enough here. A null item or one
// without a record answers false in both.
bool ItemOperations::IsQueueableItem(const ItemEntity* item) {
    if (!item || !item->Config()) return false;
    std::shared_ptr<IItemUsage> usage;
    std::shared_ptr<IPassiveLogic> passive;
    const std::string& key = item->Config()->triggerAction;
    return Binded<IItemUsage>::TryGet(key, usage) || Binded<IPassiveLogic>::TryGet(key, passive);
}

bool ItemOperations::TryAddStatModifier(BaseGameplayModeData& data, Entity& entity, StatType statType,
                                        const StatModifier& modifier, const EventContext& context) {
    // A refused modifier returns before the clip, so no effect is shown for a change that did not
    // happen.
    if (!entity.StatManager().TryAddStatModifier(statType, modifier)) return false;
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateAddItemEffect(entity, context));
    return true;
}

ItemList ItemOperations::FindAllItemsInRange(const ItemEntity& fromItem, const ItemList& items) {
    ItemList inRange;
    const platform::Vector2 from = fromItem.temporaryData->position;
    for (const auto& item : items) {
        // Compares guids and not pointers, so another object with the same guid is left out too.
        // Null entries are skipped.
        if (!item || item->guid == fromItem.guid) continue;
        // The limit is inclusive: from (1, 1), an item at (3, 1) is exactly 2 away and counts,
        // while one at (1, 3.01) does not.
        if (platform::Vector2::Distance(from, item->temporaryData->position) <= kPoolRange)
            inRange.push_back(item);
    }
    return inRange;
}

std::vector<Id> ItemOperations::GetItemsInCategories(Categories categories) {
    std::vector<Id> ids;
    const auto table = Config::Loader::ItemConfig();
    if (!table) return ids;
    // One shared bit is enough. Asking for None gives an empty list, because masking with it
    // leaves no bit.
    for (const auto& record : table->Records().Values())
        if ((record.categories & categories) != Categories::None) ids.push_back(record.id);
    return ids;
}

}  // namespace Game::Gameplay::Operations
