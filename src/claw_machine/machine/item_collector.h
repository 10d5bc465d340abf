#pragma once

#include <optional>
#include <utility>

#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/reactive_property.h"
#include "platform/scene/component.h"

namespace platform {
class Collider2D;
}

namespace Game {

class GrabbableItem;

class IItemCollector {
public:
    virtual ~IItemCollector() = default;
    // The last view that fell into the zone; every entry notifies, a repeat of the same view too.
    virtual platform::ReactiveProperty<GrabbableItem*>& CollectedItems() = 0;
};

// The trigger zone at the release point.
class ItemCollector : public platform::Component, public IItemCollector {
public:
    struct Settings {
        std::string itemTag = "Item";
        platform::Collider2D* zone = nullptr;
    };

    ItemCollector() = default;
    explicit ItemCollector(Settings settings) : settings_(std::move(settings)) {}

    // A fresh property and a fresh zone subscription.
    void StartCombat();
    platform::ReactiveProperty<GrabbableItem*>& CollectedItems() override { return *collectedItems_; }
    // Publishes `item` as a view that fell into the zone does (an item lying stuck in the chute).
    void Collect(GrabbableItem& item) { collectedItems_->SetValueAndForceNotify(&item); }
    // The zone's sides in world x (the chute it lies in); none without a box zone.
    std::optional<std::pair<float, float>> ZoneSpanX() const;

protected:
    void OnDestroy() override;

private:
    Settings settings_;
    std::unique_ptr<platform::ReactiveProperty<GrabbableItem*>> collectedItems_ =
        std::make_unique<platform::ReactiveProperty<GrabbableItem*>>();
    platform::Subscription disposable_;
};

// A battle phase that holds the collector; nothing more.
class IPhase {
public:
    virtual ~IPhase() = default;
};

class CombatPhase : public IPhase {
public:
    struct Data {};
    explicit CombatPhase(IItemCollector* itemCollector) : itemCollector_(itemCollector) {}
    IItemCollector* itemCollector() const noexcept { return itemCollector_; }

private:
    IItemCollector* itemCollector_;
};

}  // namespace Game
