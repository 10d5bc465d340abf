/*
 * Creates item views and puts them into the pool, either at the positions their entities hold or
 * on a grid above the spawn line. Both spawning methods check the token once, before the first
 * view, and have no wait between items, so a later cancellation doesn't stop them. Each view goes
 * through Place, which calls the factory, BuildView unless the settings supply another, and the
 * results keep the order of the list.
 */
#include "claw_machine/machine/position_item_spawner.h"

#include <algorithm>
#include <cmath>

#include "claw_machine/machine/grabbable_item.h"
#include "kit/addresses/resource_utils.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

PositionItemSpawner::PositionItemSpawner(Settings settings) : settings_(std::move(settings)) {
    if (!settings_.factory)
        settings_.factory = [](const ItemEntity& item, platform::GameObject& parent) {
            return BuildView(item, parent);
        };
}

platform::Vector2 PositionItemSpawner::DropPosition(size_t index) const {
    // At least one column, so a range narrower than a cell can't lead to a division by zero below.
    // The default range of 9 holds 3 cells of 2.6, which use 7.8 and start at -3.9 once centred.
    // Index 4 is then column 1, row 1, with its centre at x = 0, y = 7.9.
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
    // The body is optional. It gets the position as well as the transform, and is simulated only
    // after that, so physics starts from the right place.
    if (auto* body = view->settings().rigidbody) {
        body->SetPosition(at);
        body->SetSimulated(true);
    }
    // Bound last, when the view already stands at its position.
    view->Inject(item);
    return view;
}

platform::Task<IItemSpawner::Spawned> PositionItemSpawner::DropItemsIntoPoolAsync(
    const ItemList& items, AnimationClip::RandomWrapper, platform::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Spawned spawned;
    // Cells are counted from 0 again on each call.
    for (size_t i = 0; i < items.size(); ++i)
        spawned.emplace_back(items[i]->guid, Place(items[i], DropPosition(i)));
    co_return spawned;
}

platform::Task<IItemSpawner::Spawned> PositionItemSpawner::SpawnItemsIntoPoolAsync(
    const ItemList& items, platform::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Spawned spawned;
    for (const auto& item : items) {
        // An item without temporary data goes to the origin.
        const platform::Vector2 at =
            item->temporaryData ? item->temporaryData->position : platform::Vector2{};
        spawned.emplace_back(item->guid, Place(item, at));
    }
    co_return spawned;
}

GrabbableItem* PositionItemSpawner::BuildView(const ItemEntity& item, platform::GameObject& parent) {
    const std::string address = ResourceUtils::GetGrabbableItemPrefabAddress(item.configId);
    platform::GameObject* root = nullptr;
    try {
        root = platform::LayoutLoader::Instantiate(address, &parent);
    } catch (const std::exception& e) {
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The item template \"" + address + "\" could not be built: " + e.what());
    }
    auto* view = root->GetComponent<GrabbableItem>();
    if (!view) {
        // Nothing else would hold this copy after the throw, and it would stay under the parent.
        platform::GameObject::Destroy(root);
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The item template \"" + address + "\" has no GrabbableItem on its root.");
    }
    return view;
}

}  // namespace Game
