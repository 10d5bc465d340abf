#pragma once

#include <functional>

#include "claw_machine/machine/item_spawner.h"

namespace platform {
class GameObject;
}

namespace Game {

// The simple spawner of the machine: a spawn puts each view at the position its entity holds; a
// drop fills a grid above the spawn line, cells of kCellSize in list order, left to right and
// then upward.
class PositionItemSpawner : public IItemSpawner {
public:
    static constexpr float kCellSize = 2.6f;
    // Makes an unbound view under `parent`; the spawner places, binds and starts it.
    using ViewFactory = std::function<GrabbableItem*(const ItemEntity& item, platform::GameObject& parent)>;

    struct Settings {
        platform::GameObject* parent = nullptr;
        float minX = -4.5f;
        float maxX = 4.5f;
        float spawnLineY = 4;
        ViewFactory factory;
    };

    explicit PositionItemSpawner(Settings settings);

    platform::Task<Spawned> DropItemsIntoPoolAsync(const ItemList& items, AnimationClip::RandomWrapper random,
                                                   platform::CancellationToken token) override;
    platform::Task<Spawned> SpawnItemsIntoPoolAsync(const ItemList& items,
                                                    platform::CancellationToken token) override;

    // The cell centre of the index-th dropped item.
    platform::Vector2 DropPosition(size_t index) const;

    // A copy of the item's view template (the address rule picks the row's variant) under
    // `parent`, its body not yet started. No template there, or one without a GrabbableItem on
    // its root, fails naming the address.
    static GrabbableItem* BuildView(const ItemEntity& item, platform::GameObject& parent);

private:
    GrabbableItem* Place(const std::shared_ptr<ItemEntity>& item, platform::Vector2 at);

    Settings settings_;
};

}  // namespace Game
