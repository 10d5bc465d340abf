#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "combat_world/item_queue_collection.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_state.h"
#include "widgets/base/ui_collection.h"
#include "widgets/item_queue_element.h"
#include "widgets/queue/element_queue.h"

namespace Game::Widgets {

// The queue's items in order; the queue itself is never set up from it.
struct ItemQueueCollectionState : IUICollectionState<ItemQueueElementState> {
    std::vector<ItemQueueElementState> items;
    const std::vector<ItemQueueElementState>* Items() const override { return &items; }
    friend bool operator==(const ItemQueueCollectionState& a, const ItemQueueCollectionState& b) {
        return a.items == b.items;
    }
};

// The combat screen's queue of grabbed usable items: an icon drops in, is carried to the track's
// entry and rolls to the next free slot; a used item's icon slides out and fades while the rest
// roll forward. `elements` and the queue data always match entry for entry; the track's own list
// is shorter while icons are still on their way in.
class ItemQueueCollection
    : public UICollection<ItemQueueElementState, ItemQueueElement, ItemQueueCollectionState>,
      public IItemQueueCollection {
public:
    struct Settings {
        platform::RectTransform* dropRect = nullptr;
        platform::RectTransform* startRect = nullptr;
        platform::RectTransform* endRect = nullptr;
        float itemDropDuration = 0.5f;
        float minDurationBeforeSpawnOtherItems = 0.1f;
        ElementQueueConfig config;
    };
    Settings settings;

    static constexpr float kCarryDuration = 0.2f;
    // How long a pop on a queue with no icons waits for one to arrive.
    static constexpr float kFirstEntryWait = 3;
    static constexpr float kSlideOutX = -65;

    platform::Task<> PushAsync(std::shared_ptr<ItemEntity> item, platform::CancellationToken token) override;
    platform::Task<> PushAsync(ItemQueueElementState state, platform::CancellationToken token);
    // Waits for the head to settle, then starts its removal without waiting for it. A head that
    // leaves the queue meanwhile (disposed with the combat) ends the wait and removes nothing.
    platform::Task<> PopAsync(platform::CancellationToken token) override;
    platform::Task<> WaitForItemStabilizedAsync(EntityId itemGuid, platform::CancellationToken token);
    platform::Task<> DequeueItemAsync(platform::CancellationToken token);
    platform::Task<> DisappearItemAsync(ItemQueueElement* element, platform::CancellationToken token);
    // Destroys every icon at once and empties the queue.
    void DisposeCombat();

    platform::Task<> InitElementAsync(ItemQueueElement& element, ItemQueueElementState item,
                                      platform::CancellationToken cancellationToken) override;

    const std::vector<ElementQueueDataPtr>& elementQueueDatas() const noexcept { return datas_; }
    // Null before the widget started.
    ElementQueue* elementQueue() const noexcept { return queue_.get(); }
    platform::Vector3 dropLocalPos() const noexcept { return dropLocalPos_; }
    platform::Vector3 startLocalPos() const noexcept { return startLocalPos_; }
    platform::Vector3 endLocalPos() const noexcept { return endLocalPos_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Start() override;

private:
    void EnsureStarted();
    bool Contains(const ElementQueueDataPtr& data) const;

    platform::Vector3 dropLocalPos_{}, startLocalPos_{}, endLocalPos_{};
    std::unique_ptr<ElementQueue> queue_;
    std::vector<ElementQueueDataPtr> datas_;
};

}  // namespace Game::Widgets
