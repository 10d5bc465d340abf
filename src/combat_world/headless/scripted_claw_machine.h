#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "combat_world/claw_machine.h"
#include "combat_world/headless/call_log.h"
#include "platform/scene/component.h"

namespace Game::Headless {

// A claw machine without physics: a pool keyed by entity id, a water level, and grabs that play
// a script. A grab yields the eleven phases in order, one a frame; after Releasing it publishes
// the script's picks on the collected stream, one a frame, and counts them, or at the frames a
// timed pick gives. Dropped items can spill straight into the collector while the pool fills.
// Its calls are recorded as "Machine.<call>".
class ScriptedClawMachine : public platform::Component, public IClawMachine {
public:
    // One item a grab delivers.
    struct Pick {
        ItemPtr item;
        // Published on the collected stream (the collector saw it).
        bool collected = true;
        // Entered the counter.
        bool counted = true;
        // Frames after the grab's stream has ended at which it arrives; 0 arrives before Released.
        int32_t lateFrames = 0;
        // A timed pick: the frames after Releasing at which the counter counts it and at which it
        // reaches the collector, each empty for never; either may come after the stream ended.
        // A timed pick ignores the three fields above.
        bool timed = false;
        std::optional<int32_t> countFrame;
        std::optional<int32_t> collectFrame;

        static Pick At(ItemPtr item, std::optional<int32_t> countFrame, std::optional<int32_t> collectFrame);
    };
    struct GrabScript {
        std::vector<Pick> picks;
        // The stream ends after this phase (a crane that never gets that far).
        std::optional<GrabbingState> lastPhase;
    };

    explicit ScriptedClawMachine(CallLogPtr log = std::make_shared<CallLog>());
    ~ScriptedClawMachine() override;

    // The script of the next grab; a grab with none delivers nothing.
    void ScriptNextGrab(GrabScript script) { scripts_.push_back(std::move(script)); }
    // With no script queued, a grab takes this many items from the front of the pool, each
    // counted and collected in order (whole battles grab what the drops put there).
    int32_t picksFromPool = 0;
    // Counted items are queueable unless this says otherwise.
    std::function<bool(const ItemEntity&)> isQueueable;
    // Frames a drop or spawn into the pool takes.
    int32_t dropFrames = 0;
    // Dropped items it accepts fall on into the collector once the drop is done, one a frame,
    // without being counted (items collected outside a grab).
    std::function<bool(const ItemEntity&)> spillOnDrop;

    const std::vector<ItemPtr>& Pool() const noexcept { return pool_; }
    bool InPool(EntityId id) const;
    int32_t WaterLevel() const noexcept { return water_.level; }
    bool HasGrabber() const noexcept { return hasGrabber_; }
    bool CanControl() const noexcept { return canControl_; }
    CallLog& Log() const noexcept { return *log_; }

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
    void RemoveItem(EntityId id, bool isSteal, platform::CancellationToken token) override;
    platform::Task<> ClearPoolAsync(platform::CancellationToken token) override;
    platform::Task<> ClearGrabberAsync(platform::CancellationToken token) override;
    void ResetItemCounter() override;
    const ItemCollection& GetGrabbedItems() const override { return items_; }
    const ItemCollection& GetAllGrabbedItems() const override { return allItems_; }
    platform::ReactiveProperty<ItemPtr>& CollectedItems() override { return *collectedItems_; }
    IWaterController& WaterController() override { return water_; }
    // A pooled item's view stands at `poolItemPosition` and records its repaints as
    // "PoolItem.UpdateSprite <id> <key>".
    bool TryGetGrabbedItem(EntityId itemGuid, IPoolItemView*& view) override;
    platform::Vector3 poolItemPosition{};

private:
    struct PoolItem final : IPoolItemView {
        PoolItem(CallLog& log, EntityId guid, const platform::Vector3& position)
            : log(log), guid(guid), position(position) {}
        platform::Vector3 WorldPosition() const override { return position; }
        void UpdateSprite(std::string key) override;
        CallLog& log;
        EntityId guid;
        const platform::Vector3& position;
    };

    struct Water final : IWaterController {
        explicit Water(CallLog& log) : log(log) {}
        void SetWaterLevel(int32_t value) override;
        CallLog& log;
        int32_t level = 0;
    };

    platform::AsyncStream<GrabbingState> Grab(GrabScript script, platform::CancellationToken token);
    platform::Task<> DeliverLate(std::vector<Pick> picks, platform::CancellationToken token);
    platform::Task<> DeliverTimed(std::vector<Pick> picks, platform::CancellationToken token);
    void Deliver(const Pick& pick);
    void Count(const ItemPtr& item);
    void Collect(const ItemPtr& item);
    void AddToPool(const ItemList& items);
    ItemPtr Find(EntityId id) const;
    bool LogIfMissing(EntityId id) const;

    CallLogPtr log_;
    std::vector<ItemPtr> pool_;
    ItemCollection items_;
    ItemCollection allItems_;
    std::unique_ptr<platform::ReactiveProperty<ItemPtr>> collectedItems_;
    std::deque<GrabScript> scripts_;
    Water water_;
    bool hasGrabber_ = false;
    bool canControl_ = false;
    std::map<EntityId, std::unique_ptr<PoolItem>> poolViews_;
};

}  // namespace Game::Headless
