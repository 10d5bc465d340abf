#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "claw_machine/machine/item_spawner.h"
#include "config/values/id.h"
#include "platform/assets/asset_handle.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/random/random_stream.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace Game::Config {
class ItemPhysicConfig;
}

namespace Game {

// The scene's spawner: a drop rains new items into the pool in bands from a heap of circles
// placed above the spawn line; a spawn puts restored items back where they lay. Views are made
// from the item templates by address, as children of the spawner's node.
class ItemSpawner final : public platform::Component, public IItemSpawner {
public:
    struct ItemSpawnRandomPositionRange {
        float minX = 0;
        float maxX = 0;
        float y = 0;
        bool operator==(const ItemSpawnRandomPositionRange&) const = default;
        size_t Hash() const;
    };

    struct Settings {
        ItemSpawnRandomPositionRange itemSpawnPosition{-4.5f, 4.5f, 3.5f};
        // Bands of equal height the heap is cut into; the drop tests one more above them.
        int32_t batchSize = 10;
        // Stored only: the drop's bottom margin is the fixed 0.5 (both are 0.5 by default).
        float offsetYFromBottom = 0.5f;
        // Seconds of waiting per LargestSize of band height between two released bands.
        float delayBetweenBatches = 0.3f;

        static Settings Default() { return {}; }
        bool operator==(const Settings&) const = default;
        size_t Hash() const;
    };

    // One released band of a drop: its index, how many views it let fall, and the scaled
    // seconds waited after it.
    struct Band {
        int32_t index = 0;
        int32_t count = 0;
        double wait = 0;
    };

    static constexpr size_t kSpawnGroupSize = 5;
    static constexpr float kBottomMargin = 0.5f;

    ItemSpawner() = default;
    explicit ItemSpawner(Settings settings) : settings_(settings) {}
    ~ItemSpawner() override;

    // Adds a spawner to `node`; the machine holds it through the returned pointer.
    static std::shared_ptr<ItemSpawner> AddTo(platform::GameObject& node,
                                              Settings settings = Settings::Default());

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    // The table the editor outline reads; the drop reads the loaded table.
    void SetItemPhysicConfig(std::shared_ptr<const Config::ItemPhysicConfig> table) {
        itemPhysicConfig_ = std::move(table);
    }

    platform::Task<Spawned> DropItemsIntoPoolAsync(const ItemList& items, AnimationClip::RandomWrapper random,
                                                   platform::CancellationToken token) override;
    platform::Task<Spawned> SpawnItemsIntoPoolAsync(const ItemList& items,
                                                    platform::CancellationToken token) override;

    // One centre per item (fewer when a circle cannot fit the band), shuffled with the shared
    // random source. The placement works on a copy of `state`.
    std::vector<platform::Vector2> GetRandomPositionsInPool(const ItemList& items,
                                                            const platform::RandomStream& state) const;

    // The editor outline of the spawn band; the game draws nothing.
    void ShowItemSpawnPositionRangeOutline() { isShownItemSpawnPositionRangeOutline_ = true; }
    void HideItemSpawnPositionRangeOutline() { isShownItemSpawnPositionRangeOutline_ = false; }
    bool IsShownItemSpawnPositionRangeOutline() const noexcept {
        return isShownItemSpawnPositionRangeOutline_;
    }
    // The outline's corners: the band from y up by the outline table's LargestSize.
    std::vector<platform::Vector2> ItemSpawnPositionRangeOutline() const;

    // The bands of the last drop, in release order.
    const std::vector<Band>& LastDropBands() const noexcept { return lastDropBands_; }
    // Every band any spawner releases, as it is released (traces and tools).
    [[nodiscard]] static platform::Subscription TraceBands(std::function<void(const Band&)> observer);
    // How many template addresses are held.
    size_t HeldTemplateCount() const noexcept { return handlers_.size(); }

protected:
    void OnDestroy() override;

private:
    using TemplateHandle = platform::AssetHandle<platform::GameObject>;

    platform::Task<> PreloadTemplatesAsync(ItemList items);
    platform::Task<GrabbableItem*> SpawnItemAsync(std::shared_ptr<ItemEntity> item,
                                                  platform::CancellationToken token);
    platform::Task<const GrabbableItem*> GetItemTemplateAsync(Id id);
    platform::Task<TemplateHandle> GetTemplateAsync(std::string address);
    void Add(Spawned& result, const std::shared_ptr<ItemEntity>& item, GrabbableItem* view) const;
    void ReleaseHandles();

    Settings settings_;
    std::shared_ptr<const Config::ItemPhysicConfig> itemPhysicConfig_;
    std::map<std::string, TemplateHandle> handlers_;
    bool isShownItemSpawnPositionRangeOutline_ = false;
    std::vector<Band> lastDropBands_;
};

}  // namespace Game
