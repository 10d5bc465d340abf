#include "claw_machine/machine/item_collector.h"

#include "claw_machine/machine/grabbable_item.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

void ItemCollector::StartCombat() {
    collectedItems_->Dispose();
    collectedItems_ = std::make_unique<platform::ReactiveProperty<GrabbableItem*>>();
    disposable_ = {};
    if (!platform::IsAlive(settings_.zone)) return;
    disposable_ = settings_.zone->TriggerEnter().Subscribe([this](platform::Collider2D& other) {
        if (other.tag() != settings_.itemTag) return;
        platform::Rigidbody2D* body = other.attachedRigidbody();
        if (!body) return;
        if (auto* item = body->gameObject().GetComponent<GrabbableItem>())
            collectedItems_->SetValueAndForceNotify(item);
    });
}

void ItemCollector::OnDestroy() {
    disposable_ = {};
    collectedItems_->Dispose();
}

}  // namespace Game
