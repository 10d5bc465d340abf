#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/types/categories.h"
#include "config/types/stat_type.h"
#include "config/values/id.h"
#include "run/entities/entity_id.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"
#include "run/entities/stat.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

// Making run items and answering questions about them. Holds no state.
class ItemOperations {
public:
    // Items at most this far apart in the pool count as touching.
    static constexpr float kPoolRange = 2.0f;

    // A new item of the record, with Attack 1, no extra damage taken and the record's passives
    // that have a logic. A missing record logs the table's line and raises KeyNotFound before an
    // id is taken.
    static std::shared_ptr<ItemEntity> CreateEntityFromConfigId(const Id& configId, int32_t rank,
                                                                EntityId owner);
    // A new id with the old item's record, rank, owner and state.
    static std::shared_ptr<ItemEntity> CloneItem(const ItemEntity& oldItem);

    // The trigger key names an item usage.
    static bool IsUsableItem(const ItemEntity* item);
    // The trigger key names an item usage or a passive logic.
    static bool IsQueueableItem(const ItemEntity* item);

    // Adds the modifier without an event; shows the item effect when it went in.
    static bool TryAddStatModifier(BaseGameplayModeData& data, Entity& entity, StatType statType,
                                   const StatModifier& modifier, const EventContext& context);

    // The items (in their order, the from item left out by id) within kPoolRange of it.
    static ItemList FindAllItemsInRange(const ItemEntity& fromItem, const ItemList& items);
    // The ids of every item record sharing a category bit with `categories`, in table order.
    static std::vector<Id> GetItemsInCategories(Categories categories);
};

}  // namespace Game::Gameplay::Operations
