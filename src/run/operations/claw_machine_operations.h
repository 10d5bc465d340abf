#pragma once

#include <cstdint>
#include <memory>

#include "config/values/id.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/event_context.h"
#include "run/entities/item_entity.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

// Changes to the claw machine's pool (the battle's hand) and the clips that show them. Holds no
// state. Every operation that reads the battle data raises InvalidOperation when no battle runs.
class ClawMachineOperations {
public:
    static constexpr int32_t kWaterConvertedItemId = 1010;
    static constexpr int32_t kWaterConversionItemId = 1012;
    static constexpr const char* kEnchantTrailPath =
        "VFX/COMBAT/"
        "10_Enemy Intent Enchant";

    // `quantity` new items owned by the context's source, dropped into the pool.
    static ItemList DropItemToPool(BaseGameplayModeData& data, const Id& itemId, int32_t rank,
                                   int32_t quantity, const EventContext& context);
    // Puts the items into the pool once each and announces each as added.
    static void DropItemToPool(BaseGameplayModeData& data, const ItemList& items,
                               const EventContext& context);
    // Picks `quantity` pool items with the run's ChangeItemsInPoolScale stream (reordering the
    // pool in place) and shows them resized.
    static void ChangeItemsInPoolScale(BaseGameplayModeData& data, float scale, int32_t quantity,
                                       const EventContext& context);
    static void EnqueueGrabberToken(BaseGameplayModeData& data, int32_t clawId, bool isShowPortal,
                                    bool isHidePortal, AnimationClip::QueueMode queueMode);
    // Runs the item's usage once per trigger, each run in its own scope.
    static void UseItem(BaseGameplayModeData& data, const std::shared_ptr<ItemEntity>& item,
                        const EventContext& context);
    static void RemoveItemFromPool(BaseGameplayModeData& data, const std::shared_ptr<ItemEntity>& item,
                                   bool isConsumed, bool isSteal);
    static bool IsFirstItemUsedThisGrab(BaseGameplayModeData& data);
    // Exactly one of the current claw's grabbed items is usable.
    static bool IsOnlyOneItemUsedThisGrab(BaseGameplayModeData& data);
    // From level 1 on, every pool item of kWaterConvertedItemId becomes kWaterConversionItemId.
    static void SetWaterLevel(BaseGameplayModeData& data, int32_t level);
    // A missing record raises KeyNotFound and leaves the item as it was.
    static void ConvertItem(BaseGameplayModeData& data, const std::shared_ptr<ItemEntity>& item,
                            const Id& newConfigId);
    // Shows clones of the items (with `consumeType`) spawning; they are not put in the pool. An
    // empty list records nothing.
    static void SpawnItems(BaseGameplayModeData& data, const ItemList& items,
                           ItemEntityConsumeType consumeType);
};

}  // namespace Game::Gameplay::Operations
