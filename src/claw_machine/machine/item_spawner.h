#pragma once

#include <utility>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/entity_id.h"
#include "run/entities/item_entity.h"

namespace Game {

class GrabbableItem;

// Makes the item views of the pool.
class IItemSpawner {
public:
    using Spawned = std::vector<std::pair<EntityId, GrabbableItem*>>;

    virtual ~IItemSpawner() = default;
    // Drops the items from above the pool.
    virtual platform::Task<Spawned> DropItemsIntoPoolAsync(const ItemList& items,
                                                           AnimationClip::RandomWrapper random,
                                                           platform::CancellationToken token) = 0;
    // Places each item at the position its entity holds.
    virtual platform::Task<Spawned> SpawnItemsIntoPoolAsync(const ItemList& items,
                                                            platform::CancellationToken token) = 0;
};

}  // namespace Game
