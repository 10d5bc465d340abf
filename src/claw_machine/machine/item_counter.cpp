/*
 * Keeps two lists of the items seen in a zone: all of them, and those the predicate accepts.
 * ResetCounter starts a count by emptying both, adding what already overlaps the zone, then
 * listening for new entries. Both routes end in Count, so the same checks apply.
 */
#include "claw_machine/machine/item_counter.h"

#include <algorithm>

#include "claw_machine/machine/grabbable_item.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "run/operations/item_operations.h"

namespace Game {

namespace {
void AddOnce(IClawMachine::ItemCollection& set, const std::shared_ptr<ItemEntity>& item) {
    // Compares pointers, not ids; the linear search keeps first-entry order.
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}
}  // namespace

bool ItemCounter::IsQueueable(const ItemEntity& item) {
    return Gameplay::Operations::ItemOperations::IsQueueableItem(&item);
}

// `entity` is filled even when the result is false because the predicate refused the item. Count
// relies on this to add such an item to `allItems_` only.
bool ItemCounter::IsValidItem(platform::Collider2D& collider, std::shared_ptr<ItemEntity>& entity) const {
    entity.reset();
    if (collider.tag() != settings_.itemTag) return false;
    platform::Rigidbody2D* body = collider.attachedRigidbody();
    if (!body) return false;
    auto* view = body->gameObject().GetComponent<GrabbableItem>();
    if (!view || !view->ItemEntity()) return false;
    entity = view->ItemEntity();
    return queueable_ && queueable_(*entity);
}

void ItemCounter::Count(platform::Collider2D& collider) {
    std::shared_ptr<ItemEntity> entity;
    const bool valid = IsValidItem(collider, entity);
    if (valid) AddOnce(items_, entity);
    if (entity) AddOnce(allItems_, entity);
}

void ItemCounter::ResetCounter() {
    // Always start empty: entries of the last grab must not count again in the next one. What
    // lies in the zone now still counts.
    items_.clear();
    allItems_.clear();
    // Dropping the old subscription first also leaves nothing listening when the zone is gone.
    disposable_ = {};
    if (!platform::IsAlive(settings_.collider)) return;
    for (platform::Collider2D* found : settings_.collider->Overlap(settings_.itemLayerMask, false))
        if (found) Count(*found);
    disposable_ =
        settings_.collider->TriggerEnter().Subscribe([this](platform::Collider2D& other) { Count(other); });
}

}  // namespace Game
