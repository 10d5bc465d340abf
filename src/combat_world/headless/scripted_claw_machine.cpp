/*
 * Simulates a claw machine frame by frame without physics. Items enter a pool after a drop delay,
 * and a grab then streams its phases while a script decides which items pass the counter, which
 * are collected and when. Counting fills the counter sets; collecting publishes the item to the
 * current collected-items stream and takes it out of the pool. Scripts queued ahead are used up
 * one per grab, and without one the machine picks from the front of the pool. Late and timed picks
 * outlive the grab's stream and are tied to the machine's own destruction token.
 */
#include "combat_world/headless/scripted_claw_machine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/scheduler.h"

namespace Game::Headless {

namespace {
std::string Guid(EntityId id) {
    return std::to_string(id.value);
}
}  // namespace

// Builds a pick that runs on its own frame clock, which starts at the Releasing phase. Leaving out
// a frame leaves out that step: a count frame alone means the item is counted but never collected.
ScriptedClawMachine::Pick ScriptedClawMachine::Pick::At(ItemPtr item, std::optional<int32_t> countFrame,
                                                        std::optional<int32_t> collectFrame) {
    Pick pick;
    pick.item = std::move(item);
    pick.timed = true;
    pick.countFrame = countFrame;
    pick.collectFrame = collectFrame;
    return pick;
}

ScriptedClawMachine::ScriptedClawMachine(CallLogPtr log)
    : log_(std::move(log)),
      collectedItems_(std::make_unique<platform::ReactiveProperty<ItemPtr>>()),
      water_(*log_) {}

ScriptedClawMachine::~ScriptedClawMachine() = default;

bool ScriptedClawMachine::InPool(EntityId id) const {
    return Find(id) != nullptr;
}

// Linear search by guid that yields null when the item is absent.
IClawMachine::ItemPtr ScriptedClawMachine::Find(EntityId id) const {
    for (const auto& item : pool_)
        if (item->guid == id) return item;
    return nullptr;
}

// Returns true when the item is missing, the opposite sense to InPool. The message goes to the
// console and not to the call log.
bool ScriptedClawMachine::LogIfMissing(EntityId id) const {
    if (InPool(id)) return false;
    platform::Console::Error("Item with guid " + Guid(id) + " not found in the pool.");
    return true;
}

void ScriptedClawMachine::StartCombat() {
    log_->Add("Machine.StartCombat");
    ResetItemCounter();
    // Subscribers of the old stream see it complete.
    collectedItems_->Dispose();
    // A fresh stream is needed after the disposal above, so listeners must subscribe again after
    // each StartCombat. The pool and any queued scripts carry over.
    collectedItems_ = std::make_unique<platform::ReactiveProperty<ItemPtr>>();
}

void ScriptedClawMachine::AddToPool(const ItemList& items) {
    // The whole batch is checked against the pool before anything is added, so a clash throws with
    // the pool unchanged.
    for (const auto& item : items)
        if (InPool(item->guid))
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "Item with guid " + Guid(item->guid) + " is already in the pool.");
    for (const auto& item : items) pool_.push_back(item);
}

platform::Task<> ScriptedClawMachine::DropItemsIntoPoolAsync(const ItemList& items,
                                                             AnimationClip::RandomWrapper,
                                                             platform::CancellationToken token) {
    log_->Add("Machine.DropItemsIntoPoolAsync " + std::to_string(items.size()));
    if (items.empty()) co_return;
    // The list arrives by reference and this coroutine suspends below, so it keeps its own copy in
    // case the caller's list is gone or changed by then.
    const ItemList copy = items;
    co_await WaitFrames(dropFrames, token);
    AddToPool(copy);
    if (!spillOnDrop) co_return;
    // Goes through the copy because Collect erases from pool_. Each spilled item costs one frame
    // and skips the counter: three items of which two spill take dropFrames plus 2 frames.
    for (const auto& item : copy) {
        if (!spillOnDrop(*item)) continue;
        co_await platform::NextFrame(token);
        Collect(item);
    }
}

platform::Task<> ScriptedClawMachine::SpawnItemsIntoPoolAsync(const ItemList& items,
                                                              platform::CancellationToken token) {
    log_->Add("Machine.SpawnItemsIntoPoolAsync " + std::to_string(items.size()));
    const ItemList copy = items;
    // An empty list still waits here, unlike DropItemsIntoPoolAsync, which returns at once.
    co_await WaitFrames(dropFrames, token);
    AddToPool(copy);
}

platform::Task<> ScriptedClawMachine::PrepareNextGrabberAsync(int32_t grabberId, float scale,
                                                              platform::CancellationToken token) {
    log_->Add("Machine.PrepareNextGrabberAsync " + std::to_string(grabberId) + " " + std::to_string(scale));
    // As this is not a coroutine, a cancelled token throws straight out of the call and not
    // through the task. The call is logged by then, but the grabber flags are untouched.
    token.ThrowIfCancellationRequested();
    hasGrabber_ = true;
    canControl_ = false;
    return platform::CompletedTask();
}

void ScriptedClawMachine::SetActiveControlGrabber(bool isActive) {
    log_->Add(isActive ? "Machine.SetActiveControlGrabber on" : "Machine.SetActiveControlGrabber off");
    canControl_ = isActive;
}

// Also not a coroutine: the log line and the choice of script happen at the call, even if the
// returned stream is never read.
platform::AsyncStream<GrabbingState> ScriptedClawMachine::GrabAsync(platform::CancellationToken token) {
    log_->Add("Machine.GrabAsync");
    GrabScript script;
    if (!scripts_.empty()) {
        script = std::move(scripts_.front());
        scripts_.pop_front();
    } else {
        // A negative picksFromPool is raised to 0 before the cast, which would otherwise turn it
        // into a huge count. With 3 items in the pool and picksFromPool at 5, all 3 are picked.
        const size_t count = std::min(pool_.size(), static_cast<size_t>(std::max(picksFromPool, 0)));
        for (size_t i = 0; i < count; ++i) script.picks.push_back(Pick{pool_[i]});
    }
    return Grab(std::move(script), std::move(token));
}

platform::AsyncStream<GrabbingState> ScriptedClawMachine::Grab(GrabScript script,
                                                               platform::CancellationToken token) {
    std::vector<Pick> late;
    std::vector<Pick> timed;
    for (const Pick& pick : script.picks)
        if (pick.timed) timed.push_back(pick);
    // Steps through the phases by number from 0 to Completed, so it relies on the enum's values
    // being consecutive. Each phase takes one frame before it is yielded.
    for (int32_t phase = 0; phase <= static_cast<int32_t>(GrabbingState::Completed); ++phase) {
        const auto state = static_cast<GrabbingState>(phase);
        if (state == GrabbingState::Released) {
            // The claw has opened: the picks fall through the counter into the collector.
            for (const Pick& pick : script.picks) {
                if (pick.timed) continue;
                if (pick.lateFrames > 0) {
                    late.push_back(pick);
                    continue;
                }
                // One frame per ordinary pick, spent before Released is yielded: two such picks
                // make Released arrive after 3 frames. Late and timed picks add no delay here.
                co_await platform::NextFrame(token);
                Deliver(pick);
            }
        }
        co_await platform::NextFrame(token);
        if (state == GrabbingState::Completed) {
            // The flags change before Completed is yielded, so a consumer reacting to that phase
            // already sees them. A script that stops at an earlier phase leaves them as they were.
            hasGrabber_ = false;
            canControl_ = true;
        }
        // Timed picks run on their own clock from here, also past the end of the stream.
        if (state == GrabbingState::Releasing && !timed.empty())
            DeliverTimed(std::move(timed), GetDestroyCancellationToken()).Forget();
        co_yield state;
        // Tested after the yield, so the last phase is still seen by the consumer. Stopping before
        // Released means ordinary and late picks are not delivered at all.
        if (script.lastPhase && state == *script.lastPhase) break;
    }
    // Late picks count their frames from the end of the stream, whether it ran to Completed or
    // stopped early. They use the destruction token, so cancelling the grab's token afterwards
    // does not stop them.
    if (!late.empty()) DeliverLate(std::move(late), GetDestroyCancellationToken()).Forget();
}

platform::Task<> ScriptedClawMachine::DeliverLate(std::vector<Pick> picks,
                                                  platform::CancellationToken token) {
    // Ascending order lets the loop wait only for the differences: late frames 2, 5 and 5 give
    // waits of 2, 3 and 0. The sort is not stable, so picks with equal frames may come in either
    // order.
    std::sort(picks.begin(), picks.end(),
              [](const Pick& a, const Pick& b) { return a.lateFrames < b.lateFrames; });
    int32_t waited = 0;
    for (const Pick& pick : picks) {
        co_await WaitFrames(pick.lateFrames - waited, token);
        waited = pick.lateFrames;
        Deliver(pick);
    }
}

platform::Task<> ScriptedClawMachine::DeliverTimed(std::vector<Pick> picks,
                                                   platform::CancellationToken token) {
    struct Step {
        int32_t frame;
        bool count;
        ItemPtr item;
    };
    std::vector<Step> steps;
    // A pick contributes up to two independent steps, so its collection may even be scripted ahead
    // of its count.
    for (const Pick& pick : picks) {
        if (!pick.item) continue;
        if (pick.countFrame) steps.push_back({*pick.countFrame, true, pick.item});
        if (pick.collectFrame) steps.push_back({*pick.collectFrame, false, pick.item});
    }
    // In frame order; within a frame in script order, counting before collecting.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.count > b.count;
    });
    int32_t at = 0;
    for (const Step& step : steps) {
        // Steps sharing a frame run without a wait between them: frames 2, 2 and 5 wait 2,
        // nothing, then 3.
        if (step.frame > at) co_await WaitFrames(step.frame - at, token);
        // Taking the maximum keeps the clock from moving backwards, so a negative frame runs at
        // once and does not lengthen later waits.
        at = std::max(at, step.frame);
        if (step.count)
            Count(step.item);
        else
            Collect(step.item);
    }
}

void ScriptedClawMachine::Deliver(const Pick& pick) {
    // A pick without an item models an empty grab: an ordinary one still costs its frame in Grab
    // but changes nothing.
    if (!pick.item) return;
    if (pick.counted) Count(pick.item);
    if (pick.collected) Collect(pick.item);
}

// Each set keeps arrival order and holds an item once, however often it is counted. Items rejected
// by isQueueable go only into allItems_; with no predicate set, every item enters both sets.
void ScriptedClawMachine::Count(const ItemPtr& item) {
    auto add = [&](ItemCollection& set) {
        if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
    };
    if (!isQueueable || isQueueable(*item)) add(items_);
    add(allItems_);
}

// The item is published before it is erased, so a subscriber called from SetValue still finds it
// in the pool. The argument must not refer to an element of pool_ itself, because erasing shifts
// elements while still comparing against it; the callers here pass their own copies.
void ScriptedClawMachine::Collect(const ItemPtr& item) {
    log_->Add("Machine.Collected " + Guid(item->guid));
    collectedItems_->SetValue(item);
    std::erase(pool_, item);
}

void ScriptedClawMachine::AddItemEffect(EntityId itemGuid) {
    log_->Add("Machine.AddItemEffect " + Guid(itemGuid));
    LogIfMissing(itemGuid);
}

// The target id is ignored and the pooled item stays as it is. An unknown guid is reported to the
// console, yet the task still completes normally.
platform::Task<> ScriptedClawMachine::TransformItemAsync(EntityId itemGuid, Id) {
    log_->Add("Machine.TransformItemAsync " + Guid(itemGuid));
    LogIfMissing(itemGuid);
    return platform::CompletedTask();
}

platform::Task<> ScriptedClawMachine::ScaleItemsAsync(const ItemList& items, float scale,
                                                      platform::CancellationToken) {
    log_->Add("Machine.ScaleItemsAsync " + std::to_string(items.size()) + " " + std::to_string(scale));
    for (const auto& item : items) LogIfMissing(item->guid);
    return platform::CompletedTask();
}

bool ScriptedClawMachine::TryGetGrabbedItem(EntityId itemGuid, IPoolItemView*& view) {
    view = nullptr;
    if (LogIfMissing(itemGuid)) return false;
    // One view is created per guid and then reused, so repeated look-ups return the same pointer.
    // The machine owns it. RemoveItem and ClearPoolAsync leave cached views in place, but the pool
    // check above refuses them while the item is absent.
    auto& slot = poolViews_[itemGuid];
    if (!slot) slot = std::make_unique<PoolItem>(*log_, itemGuid, poolItemPosition);
    view = slot.get();
    return true;
}

void ScriptedClawMachine::PoolItem::UpdateSprite(std::string key) {
    log.Add("PoolItem.UpdateSprite " + std::to_string(guid.value) + " " + key);
}

void ScriptedClawMachine::RemoveItem(EntityId id, bool isSteal, platform::CancellationToken) {
    log_->Add("Machine.RemoveItem " + Guid(id) + (isSteal ? " steal" : ""));
    // An unknown id erases nothing and reports nothing. The item is not published as collected,
    // and isSteal only changes the log line.
    std::erase_if(pool_, [id](const ItemPtr& item) { return item->guid == id; });
}

platform::Task<> ScriptedClawMachine::ClearPoolAsync(platform::CancellationToken) {
    log_->Add("Machine.ClearPoolAsync");
    // Empties the pool only; items already in the counter sets stay until ResetItemCounter runs.
    pool_.clear();
    return platform::CompletedTask();
}

platform::Task<> ScriptedClawMachine::ClearGrabberAsync(platform::CancellationToken) {
    log_->Add("Machine.ClearGrabberAsync");
    // Clearing the grabber also drops what was counted, so read the counter sets before this call.
    ResetItemCounter();
    hasGrabber_ = false;
    canControl_ = false;
    return platform::CompletedTask();
}

void ScriptedClawMachine::ResetItemCounter() {
    // Nothing lies in the counter zone between grabs: the sets empty.
    items_.clear();
    allItems_.clear();
}

void ScriptedClawMachine::Water::SetWaterLevel(int32_t value) {
    log.Add("Machine.SetWaterLevel " + std::to_string(value));
    level = value;
}

}  // namespace Game::Headless
