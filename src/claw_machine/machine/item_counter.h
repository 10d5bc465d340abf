#pragma once

#include <functional>
#include <memory>
#include <string>

#include "combat_world/claw_machine.h"
#include "platform/event.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"

namespace platform {
class Collider2D;
}

namespace Game {

// Counts the items that pass through its zone, each once, in first-entry order. Items stay
// counted after they leave; only a reset empties the sets.
class ItemCounter : public platform::Component {
public:
    using ItemCollection = IClawMachine::ItemCollection;
    using Queueable = std::function<bool(const ItemEntity&)>;

    struct Settings {
        std::string itemTag = "Item";
        platform::LayerMask itemLayerMask = platform::LayerMask::Everything();
        platform::Collider2D* collider = nullptr;
    };

    ItemCounter() = default;
    explicit ItemCounter(Settings settings) : settings_(std::move(settings)) {}

    // Whether a counted item goes into Items; by default, an item the rules can queue (its
    // trigger key names an item usage or a passive logic).
    void SetQueueable(Queueable queueable) { queueable_ = std::move(queueable); }
    static bool IsQueueable(const ItemEntity& item);

    void ResetCounter();
    bool IsValidItem(platform::Collider2D& collider, std::shared_ptr<ItemEntity>& entity) const;

    // The live sets, not copies.
    const ItemCollection& Items() const noexcept { return items_; }
    const ItemCollection& AllItems() const noexcept { return allItems_; }

protected:
    void OnDestroy() override { disposable_ = {}; }

private:
    void Count(platform::Collider2D& collider);

    Settings settings_;
    Queueable queueable_ = &ItemCounter::IsQueueable;
    ItemCollection items_;
    ItemCollection allItems_;
    platform::Subscription disposable_;
};

}  // namespace Game
