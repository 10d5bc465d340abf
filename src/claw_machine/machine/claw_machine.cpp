/*
 * Keeps the list of item views in the pool and passes work on to the crane, spawner, collector and
 * counter held in the settings. Views enter the list through the drop and spawn methods; a view
 * that reaches the collector comes back through the subscription made in StartCombat, which
 * publishes its entity and destroys the view. StartCombat must therefore run before collected
 * items are expected. Most waits run on the caller's token linked with the machine's own destroy
 * token, so either one ends them. Claw templates are cached by address and released when the
 * machine is destroyed.
 */
#include "claw_machine/machine/claw_machine.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/item_collector.h"
#include "claw_machine/machine/item_counter.h"
#include "claw_machine/machine/water_controller.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/particles/async_effect.h"
#include "kit/particles/g_particle.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/world_template.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"

namespace Game {

namespace {
void LogMissing(EntityId id) {
    platform::Console::Error("Item with guid " + std::to_string(id.value) + " not found in the pool.");
}

// Waits one frame and treats cancellation as the end of the wait, so the cleanup that follows in
// ClearPoolAsync still runs after a cancelled token.
platform::Task<> WaitFrameQuietly(platform::CancellationToken token) {
    try {
        {
            auto wait = platform::NextFrame(token);
            co_await wait;
        }
    } catch (const platform::OperationCanceled&) {
    }
}
}  // namespace

ClawMachine::~ClawMachine() = default;

// A linear search: the pool is a vector so that it keeps the order of adding. Gives null for an
// unknown id, and logging that is left to the caller.
GrabbableItem* ClawMachine::Find(EntityId id) const {
    for (const auto& [key, view] : grabbableItems_)
        if (key == id) return view;
    return nullptr;
}

// Drops only the list entry. The view's game object lives on, so callers destroy it themselves.
bool ClawMachine::Erase(EntityId id) {
    auto it = std::find_if(grabbableItems_.begin(), grabbableItems_.end(),
                           [id](const auto& e) { return e.first == id; });
    if (it == grabbableItems_.end()) return false;
    grabbableItems_.erase(it);
    return true;
}

// The ids are all checked against the pool before the first view is added, so a throw here leaves
// the pool as it was.
void ClawMachine::AddToPool(const IItemSpawner::Spawned& spawned) {
    for (const auto& [id, view] : spawned)
        if (Find(id))
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "Item with guid " + std::to_string(id.value) + " is already in the pool.");
    for (const auto& entry : spawned) grabbableItems_.push_back(entry);
}

// Starts a fight with a new published property. The old one is disposed and then freed, so a
// reference taken from CollectedItems() before this call is no longer valid; subscribe after it.
void ClawMachine::StartCombat() {
    settings_.itemCollector->StartCombat();
    settings_.itemCounter->ResetCounter();
    collectedItems_->Dispose();
    disposable_ = {};
    collectedItems_ = std::make_unique<platform::ReactiveProperty<ItemPtr>>();
    disposable_ = settings_.itemCollector->CollectedItems().Subscribe([this](GrabbableItem* const& view) {
        // The collector's property can hold no view, and that is not a collected item.
        if (view) OnCollected(view);
    });
}

void ClawMachine::OnCollected(GrabbableItem* view) {
    // A view with several "Item" colliders enters once per collider: only the first entry, while
    // the pool still holds the view, publishes it.
    const auto& item = view->ItemEntity();
    // Comparing with the view itself, not just looking for the id, also rejects a view that is not
    // the one pooled under that guid.
    if (!item || Find(item->guid) != view) return;
    // Published before the removal, so subscribers can still find the view by its guid while they
    // are being notified.
    collectedItems_->SetValueAndForceNotify(item);
    RemoveItem(*view);
}

platform::Task<> ClawMachine::DropItemsIntoPoolAsync(const ItemList& items,
                                                     AnimationClip::RandomWrapper random,
                                                     platform::CancellationToken token) {
    // Nothing to drop: the crane's collision is not touched and the delay below is skipped.
    if (items.empty()) co_return;
    // The parameter is only a reference, and the caller's list may be gone once this coroutine has
    // been suspended.
    const ItemList copy = items;
    settings_.crane->DisableCollision();
    // The source stays a local of the coroutine, so the linked token keeps its source through both
    // waits below.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto t = linked.Token();
    auto spawned = co_await settings_.itemSpawner->DropItemsIntoPoolAsync(copy, std::move(random), t);
    AddToPool(spawned);
    {
        // The items already belong to the pool during this wait; the crane's collision comes back
        // only after it, giving the last items time to fall clear.
        auto wait = platform::Delay(1, t);
        co_await wait;
    }
    settings_.crane->EnableCollision();
}

// Unlike the drop, this leaves the crane's collision alone and does not wait after the views have
// joined the pool.
platform::Task<> ClawMachine::SpawnItemsIntoPoolAsync(const ItemList& items,
                                                      platform::CancellationToken token) {
    const ItemList copy = items;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto spawned = co_await settings_.itemSpawner->SpawnItemsIntoPoolAsync(copy, linked.Token());
    AddToPool(spawned);
}

// Gets the claw's template, from the cache if it has finished loading, and hands its IGrabber to
// the crane. The handle stays in handlers_ until OnDestroy, so preparing the same claw id again
// needs no second load.
platform::Task<> ClawMachine::PrepareNextGrabberAsync(int32_t grabberId, float scale,
                                                      platform::CancellationToken token) {
    const std::string address = ResourceUtils::GetGrabberPrefabAddress(grabberId);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto t = linked.Token();
    auto cached = handlers_.find(address);
    platform::AssetHandle<platform::GameObject> handle;
    // A failed load counts as finished and stays: later preparations fail the same way.
    if (cached != handlers_.end() && cached->second.IsValid() && cached->second.IsDone()) {
        handle = cached->second;
    } else {
        handle = platform::Assets::LoadAsync<platform::GameObject>(address);
        handlers_[address] = handle;
        co_await handle;
    }
    // The load takes no token, so a cancellation that came meanwhile is noticed here. The handle
    // is cached by then and serves the next call.
    t.ThrowIfCancellationRequested();
    std::shared_ptr<const platform::GameObject> root;
    try {
        // A failed load shows itself when the result is read; it is thrown again with the address
        // so that the log names the template.
        root = handle.Result();
    } catch (const std::exception& e) {
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The claw template \"" + address + "\" could not be loaded: " + e.what());
    }
    auto* grabber = root ? root->GetComponent<IGrabber>() : nullptr;
    if (!grabber)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The claw template \"" + address + "\" has no IGrabber on its root.");
    // The local root holds the template for the whole await, while the crane works from the
    // grabber that belongs to it.
    co_await settings_.crane->PrepareGrabberAsync(*grabber, scale, t);
}

void ClawMachine::SetActiveControlGrabber(bool isActive) {
    settings_.crane->ActiveControl(isActive);
}

platform::AsyncStream<GrabbingState> ClawMachine::GrabAsync(platform::CancellationToken token) {
    return settings_.crane->GrabAsync(std::move(token));
}

void ClawMachine::AddItemEffect(EntityId itemGuid) {
    if (GrabbableItem* view = Find(itemGuid))
        view->Refresh();
    else
        LogMissing(itemGuid);
}

// Not a coroutine: the density has changed when the call returns, and the returned task covers
// only the picture. The view keeps its guid, so the pool entry stays valid.
platform::Task<> ClawMachine::TransformItemAsync(EntityId itemGuid, Id configId) {
    GrabbableItem* view = Find(itemGuid);
    if (!view) {
        LogMissing(itemGuid);
        return platform::CompletedTask();
    }
    // The shape and size stay; the mass per area and the picture change. A missing row was
    // logged by the table and keeps the density.
    if (auto table = Config::Loader::ItemPhysicConfig())
        if (const auto* row = (*table)[configId]) view->SetDensity(row->density);
    return view->UpdateSpriteAsync(ResourceUtils::GetItemIconAddress(configId));
}

// Starts the scaling of each item found and then waits for them together, so the total time is
// that of the slowest, not the sum. Items missing from the pool are logged and skipped. The list
// must hold no null entries, since each guid is read directly.
platform::Task<> ClawMachine::ScaleItemsAsync(const ItemList& items, float scale,
                                              platform::CancellationToken token) {
    const ItemList copy = items;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> started;
    for (const auto& item : copy) {
        if (GrabbableItem* view = Find(item->guid))
            started.push_back(view->ScaleAsync(scale, linked.Token()));
        else
            LogMissing(item->guid);
    }
    if (!started.empty()) co_await platform::WhenAll(std::move(started));
}

// An unknown id is ignored without a log line, so removing an item twice does no harm. The token
// reaches only the smoke effect; the removal itself is immediate.
void ClawMachine::RemoveItem(EntityId id, bool isSteal, platform::CancellationToken token) {
    GrabbableItem* view = Find(id);
    if (!view) return;
    Erase(id);
    if (isSteal) {
        // The smoke plays out by itself and goes back to its pool when its system stops.
        auto effect = GParticle::CreateParticle<AsyncEffect>(kStealSmokePath, AttachmentType::AtOrigin,
                                                             &view->transform(), {});
        // The effect is made while the view still exists, because it is placed at the view's
        // transform. If it cannot be made, the item is removed all the same.
        if (!effect.IsErr()) platform::LogFailures(effect.Value->Play(std::move(token))).Forget();
    }
    platform::GameObject::Destroy(&view->gameObject());
}

// For a caller that already holds the view. One without an entity has no id to look up in the pool
// and is just destroyed.
void ClawMachine::RemoveItem(GrabbableItem& item) {
    if (item.ItemEntity()) Erase(item.ItemEntity()->guid);
    platform::GameObject::Destroy(&item.gameObject());
}

// Clears in two passes: first the views in the list, then any GrabbableItem still found under the
// parent nodes. A cancelled token shortens the waits but skips neither pass.
platform::Task<> ClawMachine::ClearPoolAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // A view may have been destroyed elsewhere while its entry stayed, hence the check before it
    // is touched.
    for (const auto& [id, view] : grabbableItems_)
        if (platform::IsAlive(view)) platform::GameObject::Destroy(&view->gameObject());
    grabbableItems_.clear();
    co_await WaitFrameQuietly(linked.Token());
    // Left-behind views (a cancelled drop's) lie under the machine or under the spawner's node.
    std::vector<platform::GameObject*> parents{&gameObject()};
    // The machine's own node is already in the list, so a spawner that uses it is not searched
    // twice.
    if (platform::IsAlive(settings_.viewParent) && settings_.viewParent != &gameObject())
        parents.push_back(settings_.viewParent);
    for (platform::GameObject* parent : parents) {
        // Counts down, so a child that leaves the list does not shift those still to be visited.
        // Only direct children are looked at.
        for (size_t i = parent->childCount(); i-- > 0;) {
            platform::GameObject* child = parent->GetChild(i);
            if (child && child->IsAlive() && child->GetComponent<GrabbableItem>())
                platform::GameObject::Destroy(child);
        }
    }
    co_await WaitFrameQuietly(linked.Token());
}

platform::Task<> ClawMachine::ClearGrabberAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    settings_.itemCounter->ResetCounter();
    co_await settings_.crane->ClearGrabberAsync(linked.Token());
}

void ClawMachine::ResetItemCounter() {
    settings_.itemCounter->ResetCounter();
}

// Sets item to null when the guid is not in the pool, so the caller's old pointer never survives a
// failed call.
bool ClawMachine::TryGetGrabbedItem(EntityId itemGuid, GrabbableItem*& item) const {
    item = Find(itemGuid);
    if (!item) LogMissing(itemGuid);
    return item != nullptr;
}

// The local is needed because a reference to an IPoolItemView pointer cannot be bound to a
// GrabbableItem pointer. The view is null when nothing is found.
bool ClawMachine::TryGetGrabbedItem(EntityId itemGuid, IPoolItemView*& view) {
    GrabbableItem* item = nullptr;
    const bool found = TryGetGrabbedItem(itemGuid, item);
    view = item;
    return found;
}

const IClawMachine::ItemCollection& ClawMachine::GetGrabbedItems() const {
    return settings_.itemCounter->Items();
}

const IClawMachine::ItemCollection& ClawMachine::GetAllGrabbedItems() const {
    return settings_.itemCounter->AllItems();
}

IWaterController& ClawMachine::WaterController() {
    return *settings_.waterController;
}

// Gives (0, 0) when there is no crane or no claw on it, which looks the same as a claw standing at
// the origin.
platform::Vector2 ClawMachine::GrabberPosition() const {
    IGrabber* grabber = settings_.crane ? settings_.crane->Grabber() : nullptr;
    return grabber ? grabber->Position() : platform::Vector2{};
}

void ClawMachine::ReturnStrayItems() {
    if (!settings_.bounds) return;
    int32_t returned = 0;
    for (const auto& [id, view] : grabbableItems_) {
        if (!platform::IsAlive(view)) continue;
        auto* body = view->settings().rigidbody;
        // A body that is not simulated is not moved by the physics, so its position is left alone
        // even outside the bounds.
        if (!platform::IsAlive(body) || !body->simulated()) continue;
        const platform::Vector2 at = body->position();
        if (settings_.bounds->Contains(at)) continue;
        // Side by side, so several strays in one step do not land inside one another.
        const platform::Vector2 back{settings_.returnPoint.x + static_cast<float>(returned % 5 - 2),
                                     settings_.returnPoint.y + static_cast<float>(returned / 5) * 2.5f};
        char text[160];
        std::snprintf(text, sizeof text,
                      "Item %lld left the claw machine at (%.2f, %.2f); put back into the pool.",
                      static_cast<long long>(id.value), at.x, at.y);
        platform::Console::Warning(text);
        // Both velocities are cleared, so the item falls from rest and does not carry on with the
        // speed that took it outside.
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        body->SetPosition(back);
        ++returned;
    }
    returnedItems_ += returned;
}

void ClawMachine::CollectItemsStuckInTheChute() {
    if (!platform::IsAlive(settings_.itemCollector)) return;
    const auto chute = settings_.itemCollector->ZoneSpanX();
    if (!chute) return;
    const double step = platform::FrameLoop::Main().FixedDeltaTime();  // game time, as the steps run
    // Built anew at each step from the items now in the chute. An item that leaves the span, even
    // for one step, or leaves the pool is not copied over and loses its time.
    std::map<int64_t, double> still;
    // Only gathered inside the loop: collecting leads to OnCollected, which erases from
    // grabbableItems_ and would invalidate the iteration.
    std::vector<GrabbableItem*> stuck;
    for (const auto& [id, view] : grabbableItems_) {
        if (!platform::IsAlive(view)) continue;
        auto* body = view->settings().rigidbody;
        if (!platform::IsAlive(body) || !body->simulated()) continue;
        const float x = body->position().x;
        // Only x is compared, so the height in the chute does not matter. An item exactly on an
        // edge counts as outside.
        if (x <= chute->first || x >= chute->second) continue;
        const auto before = inChute_.find(id.value);
        // With a fixed step of 0.02 an item needs about 200 steps in a row inside the span to
        // reach the 4 seconds.
        const double seconds = (before == inChute_.end() ? 0 : before->second) + step;
        if (seconds >= kStuckInChuteSeconds)
            stuck.push_back(view);
        else
            still[id.value] = seconds;
    }
    inChute_ = std::move(still);
    // After the look: a collected view leaves the pool.
    for (GrabbableItem* view : stuck)
        if (platform::IsAlive(view)) settings_.itemCollector->Collect(*view);
}

void ClawMachine::EDITOR_CalculateItemSpawningZone() const {
    platform::Console::Log("The item spawning zone is computed in the editor only.");
}

// The subscription is dropped before the property is disposed, so no collected view is published
// into a disposed property.
void ClawMachine::OnDestroy() {
    for (auto& [address, handle] : handlers_)
        if (handle.IsValid()) handle.Release();
    handlers_.clear();
    disposable_ = {};
    collectedItems_->Dispose();
}

}  // namespace Game
