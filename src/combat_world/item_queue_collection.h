#pragma once

#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"

namespace Game {

// The combat screen's queue of grabbed usable items.
class IItemQueueCollection {
public:
    virtual ~IItemQueueCollection() = default;
    // Adds the item at the end with its animation; completes when the animation ends.
    virtual platform::Task<> PushAsync(std::shared_ptr<ItemEntity> item,
                                       platform::CancellationToken token) = 0;
    // The first item leaves the queue.
    virtual platform::Task<> PopAsync(platform::CancellationToken token) = 0;
};

}  // namespace Game
