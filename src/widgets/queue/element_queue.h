#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/layout/layout_reader.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"
#include "run/entities/entity_id.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace Game {

// A UI element that an element queue moves (a grabbed item, a grabber token).
class IElementQueue {
public:
    virtual ~IElementQueue() = default;
    virtual platform::RectTransform* RectTransform() const = 0;
    // Cancelled when the element is destroyed.
    virtual platform::CancellationToken destroyCancellationToken() const = 0;
};

// The owner's settings of a queue, usually from its layout.
struct ElementQueueConfig {
    float spacing = 0;         // local units between neighbouring slots along x
    float enqueueSpeed = 0;    // units per second of an arriving element
    float queueUpSpeed = 0;    // units per second of an element moving up
    float rotationAmount = 0;  // degrees per second a travelling element spins
};

// Empty when both speeds are positive; otherwise names the first offending field. A speed of 0
// would make a move last for ever, so a layout giving one is refused.
std::string CheckElementQueueConfig(const ElementQueueConfig& config);

// The four speeds as a queue owner's layout declares them (flat keys: "spacing", "enqueueSpeed"...),
// and the check its declaration runs once they are read: LAYOUT_MORE(Owner, CheckQueueSpeeds<Owner>).
#define ELEMENT_QUEUE_LAYOUT_FIELDS                                                      \
    settings.config.spacing, settings.config.enqueueSpeed, settings.config.queueUpSpeed, \
        settings.config.rotationAmount
template <class TOwner>
void CheckQueueSpeeds(const platform::ComponentEntry& entry, TOwner& owner) {
    if (const std::string fault = CheckElementQueueConfig(owner.settings.config); !fault.empty())
        entry.Fail(fault);
}

// One queued element.
class ElementQueueData {
public:
    ElementQueueData(IElementQueue* element, platform::CancellationToken token)
        : element(element), cancellationToken(token) {}

    IElementQueue* const element;
    const platform::CancellationToken cancellationToken;
    platform::SequencePtr sequence;  // the current move, if any
    EntityId entityId{0};            // the run entity the element stands for; the owner fills it

    bool AtFirstPosition() const noexcept { return atFirstPosition_; }
    void SetAtFirstPosition(bool value) noexcept { atFirstPosition_ = value; }
    void SetItemFirstPosition() noexcept { atFirstPosition_ = true; }

private:
    friend struct ElementQueue;
    bool atFirstPosition_ = false;
    // Kills the arrival move when the element is destroyed.
    platform::CancellationRegistration destroyLink_;
};

using ElementQueueDataPtr = std::shared_ptr<ElementQueueData>;

// A horizontal row of UI elements that arrive one by one at the back and leave from the front.
// It only moves them (spinning while they travel); making, showing and removing them is the
// owner's work. Main thread only.
struct ElementQueue {
    ElementQueue(platform::Vector2 startLocalPos, platform::Vector2 endLocalPos, ElementQueueConfig config);

    const platform::Vector2 startLocalPos;
    const platform::Vector2 endLocalPos;
    const ElementQueueConfig config;
    // Index i is slot i.
    std::vector<ElementQueueDataPtr> queue;

    // Slot i's local position.
    platform::Vector3 SlotPosition(size_t index) const;

    ElementQueueDataPtr CreateEnqueueElement(IElementQueue* element) const;
    // Starts the move into the next free slot and appends the entry; nothing awaits the move.
    ElementQueueDataPtr EnqueueElement(ElementQueueDataPtr data);
    // Removes the first entry (its element is left to the owner) and moves the rest up.
    platform::Task<> DequeueElementAsync(platform::CancellationToken token);
    // Moves every entry to the slot of its index; completes when all have arrived.
    platform::Task<> MoveQueueUpAsync(platform::CancellationToken token);
    static float CalculateDuration(platform::Vector2 start, platform::Vector2 end, float speed);
    // Forgets every entry; their running moves go on.
    void Clear();

private:
    platform::SequencePtr StartMove(const ElementQueueDataPtr& data, size_t index, float duration) const;
};

}  // namespace Game
