/*
 * Publishes each item view whose tagged collider enters the zone. StartCombat has to run first,
 * since it makes the zone subscription, and OnDestroy ends it.
 */
#include "claw_machine/machine/item_collector.h"

#include <algorithm>

#include "claw_machine/machine/grabbable_item.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

void ItemCollector::StartCombat() {
    collectedItems_->Dispose();
    // The old property is destroyed here, so listeners must fetch CollectedItems() and subscribe
    // again after this call.
    collectedItems_ = std::make_unique<platform::ReactiveProperty<GrabbableItem*>>();
    disposable_ = {};
    if (!platform::IsAlive(settings_.zone)) return;
    disposable_ = settings_.zone->TriggerEnter().Subscribe([this](platform::Collider2D& other) {
        if (other.tag() != settings_.itemTag) return;
        // The view sits on the body's object, which need not be the collider's own.
        platform::Rigidbody2D* body = other.attachedRigidbody();
        if (!body) return;
        if (auto* item = body->gameObject().GetComponent<GrabbableItem>())
            collectedItems_->SetValueAndForceNotify(item);
    });
}

std::optional<std::pair<float, float>> ItemCollector::ZoneSpanX() const {
    const auto* box = dynamic_cast<const platform::BoxCollider2D*>(settings_.zone);
    if (!platform::IsAlive(box)) return std::nullopt;
    const platform::Vector2 centre = box->offset(), half = box->size() * 0.5f;
    const float left = box->transform().TransformPoint({centre.x - half.x, centre.y, 0}).x;
    const float right = box->transform().TransformPoint({centre.x + half.x, centre.y, 0}).x;
    // A mirrored zone swaps its sides: width 4 at x 10 with scale -1 gives 12 and 8, returned as
    // (8, 12).
    return std::make_pair(std::min(left, right), std::max(left, right));
}

void ItemCollector::OnDestroy() {
    disposable_ = {};
    collectedItems_->Dispose();
}

}  // namespace Game
