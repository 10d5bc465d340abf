#include "claw_machine/machine/position_item_spawner.h"

#include <algorithm>
#include <cmath>

#include "claw_machine/machine/grabbable_item.h"
#include "config/loader/loader.h"
#include "platform/exception.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"

namespace Game {

PositionItemSpawner::PositionItemSpawner(Settings settings) : settings_(std::move(settings)) {
    if (!settings_.factory)
        settings_.factory = [](const ItemEntity& item, platform::GameObject& parent) {
            return BuildView(item, parent);
        };
}

platform::Vector2 PositionItemSpawner::DropPosition(size_t index) const {
    const auto columns =
        static_cast<size_t>(std::max(1.0f, std::floor((settings_.maxX - settings_.minX) / kCellSize)));
    const float used = static_cast<float>(columns) * kCellSize;
    const float left = (settings_.minX + settings_.maxX) / 2 - used / 2;
    const size_t column = index % columns;
    const size_t row = index / columns;
    return {left + (static_cast<float>(column) + 0.5f) * kCellSize,
            settings_.spawnLineY + (static_cast<float>(row) + 0.5f) * kCellSize};
}

GrabbableItem* PositionItemSpawner::Place(const std::shared_ptr<ItemEntity>& item, platform::Vector2 at) {
    if (!settings_.parent)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The spawner has no parent.");
    GrabbableItem* view = settings_.factory(*item, *settings_.parent);
    if (!view)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "No item view for item " + std::to_string(item->guid.value) + ".");
    view->transform().SetPosition({at.x, at.y, 0});
    if (auto* body = view->settings().rigidbody) {
        body->SetPosition(at);
        body->SetSimulated(true);
    }
    view->Inject(item);
    return view;
}

platform::Task<IItemSpawner::Spawned> PositionItemSpawner::DropItemsIntoPoolAsync(
    const ItemList& items, AnimationClip::RandomWrapper, platform::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Spawned spawned;
    for (size_t i = 0; i < items.size(); ++i)
        spawned.emplace_back(items[i]->guid, Place(items[i], DropPosition(i)));
    co_return spawned;
}

platform::Task<IItemSpawner::Spawned> PositionItemSpawner::SpawnItemsIntoPoolAsync(
    const ItemList& items, platform::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Spawned spawned;
    for (const auto& item : items) {
        const platform::Vector2 at =
            item->temporaryData ? item->temporaryData->position : platform::Vector2{};
        spawned.emplace_back(item->guid, Place(item, at));
    }
    co_return spawned;
}

GrabbableItem* PositionItemSpawner::BuildView(const ItemEntity& item, platform::GameObject& parent) {
    if (auto table = Config::Loader::ItemPhysicConfig())
        if (auto row = table->Get(Id(item.configId.MainId())); !row.IsErr())
            return BuildView(*row.Unwrap(), parent);
    Config::ItemPhysicRecord fallback;
    fallback.colliderType = ColliderType::Circle;
    return BuildView(fallback, parent);
}

GrabbableItem* PositionItemSpawner::BuildView(const Config::ItemPhysicRecord& row,
                                              platform::GameObject& parent) {
    auto* root = platform::GameObject::Create("GrabbableItem", &parent);
    root->transform().SetLocalScale({row.scale, row.scale, 1});
    platform::Rigidbody2DSettings bodySettings;
    bodySettings.simulated = false;  // the spawner starts it once it is placed
    auto* body = root->AddComponent<platform::Rigidbody2D>(bodySettings);
    auto* renderer = root->AddComponent<platform::SpriteRenderer>();
    // The colliders sit on a direct child tagged "Item": the sensor finds the view by parent, the
    // collector and counter by body.
    auto* shape = platform::GameObject::Create("Item", root);
    shape->SetTag("Item");
    const int itemLayer = platform::LayerMask::NameToLayer("Item");
    if (itemLayer >= 0) {
        root->SetLayer(itemLayer);
        shape->SetLayer(itemLayer);
    }
    if (row.colliderType == ColliderType::Circle) {
        platform::CircleCollider2DSettings s;
        s.radius = row.radius;
        s.collider.density = row.density;
        shape->AddComponent<platform::CircleCollider2D>(s);
    } else {
        platform::BoxCollider2DSettings s;
        s.size = row.size;
        s.collider.density = row.density;
        shape->AddComponent<platform::BoxCollider2D>(s);
    }
    return root->AddComponent<GrabbableItem>(GrabbableItem::Settings{body, renderer});
}

}  // namespace Game
