#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/values/id.h"
#include "platform/math/vector.h"
#include "platform/reactive_property.h"
#include "platform/tasks/async_stream.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/entity_id.h"
#include "run/entities/item_entity.h"

namespace Game {

// The phases one claw grab reports, in the order it reports them. The crane aliases this enum.
enum class GrabbingState : int32_t {
    MovingDown = 0,
    WaitingToMove = 1,
    MovedDown = 2,
    Grabbing = 3,
    Grabbed = 4,
    MovingUp = 5,
    MovedUp = 6,
    MovingRight = 7,
    Releasing = 8,
    Released = 9,
    Completed = 10,
};

// The pool water.
class IWaterController {
public:
    virtual ~IWaterController() = default;
    virtual void SetWaterLevel(int32_t level) = 0;
};

// One item's view in the pool, as the presentation reads and repaints it.
class IPoolItemView {
public:
    virtual ~IPoolItemView() = default;
    virtual platform::Vector3 WorldPosition() const = 0;
    // Shows the picture at that sprite key.
    virtual void UpdateSprite(std::string key) = 0;
};

// The claw machine as the combat world and the clip playback drive it: the item pool, the crane's
// grab and the item counter. The machine decides nothing about the rules.
class IClawMachine {
public:
    using ItemPtr = std::shared_ptr<ItemEntity>;
    // Counted items, in the order they entered the counter, each once.
    using ItemCollection = std::vector<ItemPtr>;

    virtual ~IClawMachine() = default;

    // Restarts the collector and the counter and renews CollectedItems().
    virtual void StartCombat() = 0;
    virtual platform::Task<> DropItemsIntoPoolAsync(const ItemList& items,
                                                    AnimationClip::RandomWrapper random,
                                                    platform::CancellationToken token) = 0;
    virtual platform::Task<> SpawnItemsIntoPoolAsync(const ItemList& items,
                                                     platform::CancellationToken token) = 0;
    virtual platform::Task<> PrepareNextGrabberAsync(int32_t grabberId, float scale,
                                                     platform::CancellationToken token) = 0;
    virtual void SetActiveControlGrabber(bool isActive) = 0;
    // One grab; nothing moves before the first phase is asked for.
    virtual platform::AsyncStream<GrabbingState> GrabAsync(platform::CancellationToken token) = 0;
    virtual void AddItemEffect(EntityId itemGuid) = 0;
    virtual platform::Task<> TransformItemAsync(EntityId itemGuid, Id configId) = 0;
    virtual platform::Task<> ScaleItemsAsync(const ItemList& items, float scale,
                                             platform::CancellationToken token) = 0;
    virtual void RemoveItem(EntityId id, bool isSteal, platform::CancellationToken token) = 0;
    virtual platform::Task<> ClearPoolAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> ClearGrabberAsync(platform::CancellationToken token) = 0;
    virtual void ResetItemCounter() = 0;
    // The counter's live collections, not copies: a later reset changes what the caller holds.
    virtual const ItemCollection& GetGrabbedItems() const = 0;
    virtual const ItemCollection& GetAllGrabbedItems() const = 0;
    // The item most recently delivered to the collector; a new property at each StartCombat.
    virtual platform::ReactiveProperty<ItemPtr>& CollectedItems() = 0;
    virtual IWaterController& WaterController() = 0;
    // The pool's view of that item; logs "Item with guid {0} not found in the pool." when there is
    // none and answers false.
    virtual bool TryGetGrabbedItem(EntityId itemGuid, IPoolItemView*& view) = 0;
};

}  // namespace Game
