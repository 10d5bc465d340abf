#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "claw_machine/machine/item_spawner.h"
#include "combat_world/claw_machine.h"
#include "platform/assets/asset_handle.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game {

class Crane;
class GrabbableItem;
class ItemCollector;
class ItemCounter;
class WaterController;

// The spawner's record of a band where items may appear; the machine itself does not use it.
struct ItemSpawnRandomPositionRange {
    float minX = 0;
    float maxX = 0;
    float y = 0;
    bool operator==(const ItemSpawnRandomPositionRange&) const = default;
};

// The physical pool of a battle: the item views keyed by entity, the crane, the spawner, the
// collector, the counter and the water. Driven from outside; decides nothing about the rules.
class ClawMachine : public platform::Component, public IClawMachine {
public:
    // The inside of the machine (pool and chute). An item found outside it got there through a
    // fault (a launch, a tunnel) and is put back into the pool from above.
    struct Bounds {
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        bool Contains(platform::Vector2 p) const noexcept {
            return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
        }
    };

    struct Settings {
        Crane* crane = nullptr;
        ItemCollector* itemCollector = nullptr;
        ItemCounter* itemCounter = nullptr;
        Game::WaterController* waterController = nullptr;
        std::shared_ptr<IItemSpawner> itemSpawner;
        // The node the spawner puts its views under, when it is not the machine's own.
        platform::GameObject* viewParent = nullptr;
        std::optional<Bounds> bounds;
        // Where an item found outside is put back: above the middle of the pool.
        platform::Vector2 returnPoint{};
    };

    ClawMachine() = default;
    explicit ClawMachine(Settings settings) : settings_(std::move(settings)) {}
    ~ClawMachine() override;

    // The scene's own spawner replaces the simple one.
    void SetItemSpawner(std::shared_ptr<IItemSpawner> spawner) { settings_.itemSpawner = std::move(spawner); }
    Crane& GetCrane() const { return *settings_.crane; }
    ItemCounter& Counter() const { return *settings_.itemCounter; }

    void StartCombat() override;
    platform::Task<> DropItemsIntoPoolAsync(const ItemList& items, AnimationClip::RandomWrapper random,
                                            platform::CancellationToken token) override;
    platform::Task<> SpawnItemsIntoPoolAsync(const ItemList& items,
                                             platform::CancellationToken token) override;
    platform::Task<> PrepareNextGrabberAsync(int32_t grabberId, float scale,
                                             platform::CancellationToken token) override;
    void SetActiveControlGrabber(bool isActive) override;
    platform::AsyncStream<GrabbingState> GrabAsync(platform::CancellationToken token) override;
    void AddItemEffect(EntityId itemGuid) override;
    platform::Task<> TransformItemAsync(EntityId itemGuid, Id configId) override;
    platform::Task<> ScaleItemsAsync(const ItemList& items, float scale,
                                     platform::CancellationToken token) override;
    // The pooled smoke a stolen item leaves behind (a built-in resource).
    static constexpr const char* kStealSmokePath = "World_SmokeStealItemElement";
    void RemoveItem(EntityId id, bool isSteal, platform::CancellationToken token) override;
    void RemoveItem(GrabbableItem& item);
    platform::Task<> ClearPoolAsync(platform::CancellationToken token) override;
    platform::Task<> ClearGrabberAsync(platform::CancellationToken token) override;
    void ResetItemCounter() override;
    bool TryGetGrabbedItem(EntityId itemGuid, GrabbableItem*& item) const;
    bool TryGetGrabbedItem(EntityId itemGuid, IPoolItemView*& view) override;
    const ItemCollection& GetGrabbedItems() const override;
    const ItemCollection& GetAllGrabbedItems() const override;
    platform::ReactiveProperty<ItemPtr>& CollectedItems() override { return *collectedItems_; }
    IWaterController& WaterController() override;
    platform::Vector2 GrabberPosition() const;
    // The machine's pool and its shield area as rectangles of a screen canvas, laid by the scene
    // that shows the machine (null without one); the tutorial's steps focus on them.
    platform::RectTransform* uiRectTransform() const noexcept { return uiRect_; }
    platform::RectTransform* uiFocusShield() const noexcept { return uiFocusShield_; }
    void SetScreenAreas(platform::RectTransform* pool, platform::RectTransform* shield) noexcept {
        uiRect_ = pool;
        uiFocusShield_ = shield;
    }
    void EDITOR_CalculateItemSpawningZone() const;

    // Items found outside the machine and put back, since it was made.
    int32_t ReturnedItemCount() const noexcept { return returnedItems_; }
    // Puts every pool item found outside the bounds back from above (each fixed step does).
    void ReturnStrayItems();
    // An item that has lain in the chute for this long, out of every claw's reach (jammed above the
    // collector), goes to the collector as if it had fallen in: it has left the pool.
    static constexpr double kStuckInChuteSeconds = 4;
    // Hands every item stuck in the chute to the collector (each fixed step does).
    void CollectItemsStuckInTheChute();

    // The views in the pool, in the order they were added.
    const std::vector<std::pair<EntityId, GrabbableItem*>>& Pool() const noexcept { return grabbableItems_; }

protected:
    uint32_t Hooks() const override { return platform::kFixedUpdateHook; }
    void FixedUpdate() override {
        ReturnStrayItems();
        CollectItemsStuckInTheChute();
    }
    void OnDestroy() override;

private:
    GrabbableItem* Find(EntityId id) const;
    bool Erase(EntityId id);
    void AddToPool(const IItemSpawner::Spawned& spawned);
    void OnCollected(GrabbableItem* view);

    platform::RectTransform* uiRect_ = nullptr;
    platform::RectTransform* uiFocusShield_ = nullptr;
    Settings settings_;
    std::vector<std::pair<EntityId, GrabbableItem*>> grabbableItems_;
    std::map<std::string, platform::AssetHandle<platform::GameObject>> handlers_;
    std::unique_ptr<platform::ReactiveProperty<ItemPtr>> collectedItems_ =
        std::make_unique<platform::ReactiveProperty<ItemPtr>>();
    platform::Subscription disposable_;
    int32_t returnedItems_ = 0;
    // Game seconds each pool item has lain in the chute, by entity id.
    std::map<int64_t, double> inChute_;
};

}  // namespace Game
