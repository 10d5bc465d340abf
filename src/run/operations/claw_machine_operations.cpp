/*
 * Changes the claw machine's pool and token queue and records the clips and triggers that show
 * each change. Operations on battle data fetch it through RequireBattle, alter the model, and then
 * append clips to the scope on top of data.triggerScope. Dropping and spawning share
 * AnnounceAdded, which queues one PassiveAdded trigger per item, and a rising water level goes
 * through ConvertItem. UseItem alone opens scopes: it pushes one for each run and drops it once
 * the triggers queued there have run.
 */
#include "run/operations/claw_machine_operations.h"

#include <string>
#include <utility>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/item_usage.h"
#include "run/operations/battle_data_guard.h"
#include "run/operations/item_operations.h"

namespace Game::Gameplay::Operations {

using Quendar::Core::TypeBinder::Binded;

namespace {

// Looked up anew for each clip, because UseItem pushes and drops scopes as it works: a clip goes
// to whichever scope is on top at that moment.
ScopeData<TriggerScope>& CurrentScope(BaseGameplayModeData& data) {
    return data.triggerScope->current();
}

// The first of a run of clips starts a group; the rest play with it.
void AppendFirstJoinRest(BaseGameplayModeData& data, AnimationClipPtr clip, bool first) {
    if (first)
        CurrentScope(data).AppendAnimationClip(std::move(clip));
    else
        CurrentScope(data).JoinAnimationClip(std::move(clip));
}

// The run's boxed stream of `type`, shared with the clip that draws from it.
const AnimationClip::RandomWrapper& StreamBox(BaseGameplayModeData& data, RandomType type) {
    // The result of Get is dropped here. at() throws for a missing key, so the lookup counts on
    // Get having run first.
    data.randomState.Get(type);
    return data.randomState.randoms.at(type);
}

// The list take over the pool: shuffled in place (j drawn in [i, n) for every i, the last
// included), then its first `amount` items, or all of it when `amount` reaches the count; one item
// asked of one is taken with no draw. The core take loses an element whenever j == i (it moves
// the element out twice), so the pool is shuffled here by swapping.
ItemList TakeRandom(ItemList& pool, platform::RandomStream& stream, int32_t amount) {
    const auto count = static_cast<int32_t>(pool.size());
    if (amount == 1 && count == 1) return pool;
    for (int32_t i = 0; i < count; ++i) {
        // The upper bound is exclusive, so at the last index the range holds a single value, yet
        // the draw is still made: five items take five draws. Skipping it would shift every later
        // result of this stream.
        const int32_t j = stream.NextInt(i, count);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
    }
    if (amount >= count) return pool;
    // The pool is already shuffled here, so a request for zero items still reorders it and
    // advances the stream. A negative amount must not reach the iterator range below, whose end
    // would lie before its start.
    if (amount <= 0) return {};
    return ItemList(pool.begin(), pool.begin() + amount);
}

void AnnounceAdded(BaseGameplayModeData& data, const ItemList& items, const EventContext& from) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Works on a copy, so the caller's event keeps its fields. Whatever is not overwritten
        // below is carried along from `from`, but the source becomes the player even when another
        // entity caused the drop.
        EventContext added = from;
        added.EventType = EventType::PassiveAdded;
        added.Source = data.player;
        added.Item = items[i];
        added.Target = items[i];
        data.AddPassiveTrigger(added);
        AppendFirstJoinRest(data, data.animationClipFactory().CreateAddItemEffect(*items[i], added), i == 0);
    }
}

}  // namespace

ItemList ClawMachineOperations::DropItemToPool(BaseGameplayModeData& data, const Id& itemId, int32_t rank,
                                               int32_t quantity, const EventContext& context) {
    RequireBattle(data, "DropItemToPool");
    const EntityId owner = context.Source ? context.Source->guid : EntityId::Empty;
    ItemList items;
    // All items are built before the first one enters the pool, so an id that fails leaves the
    // pool as it was. A quantity of zero or less builds none, and the list overload then returns
    // at once.
    for (int32_t i = 0; i < quantity; ++i)
        items.push_back(ItemOperations::CreateEntityFromConfigId(itemId, rank, owner));
    DropItemToPool(data, items, context);
    return items;
}

void ClawMachineOperations::DropItemToPool(BaseGameplayModeData& data, const ItemList& items,
                                           const EventContext& context) {
    // Returns before the battle check, so an empty list does not raise outside a battle.
    if (items.empty()) return;
    CombatStateData& battle = RequireBattle(data, "DropItemToPool");
    for (const auto& item : items) battle.AddItemToPool(item);
    CurrentScope(data).AppendAnimationClip(data.animationClipFactory().CreateDropItemsToPool(
        items, StreamBox(data, RandomType::ItemDropPositionInPool)));
    AnnounceAdded(data, items, context);
}

void ClawMachineOperations::ChangeItemsInPoolScale(BaseGameplayModeData& data, float scale, int32_t quantity,
                                                   const EventContext& context) {
    CombatStateData& battle = RequireBattle(data, "ChangeItemsInPoolScale");
    auto& stream = data.randomState.Get(RandomType::ChangeItemsInPoolScale).value;
    // The hand goes in by reference and keeps its new order after the call. `chosen` shares its
    // item pointers with it.
    const ItemList chosen = TakeRandom(battle.hand, stream, quantity);
    for (size_t i = 0; i < chosen.size(); ++i)
        AppendFirstJoinRest(data,
                            data.animationClipFactory().PlayTrailEffect(context.Source, chosen[i],
                                                                        kEnchantTrailPath, context),
                            i == 0);
    // Appended, so it starts a new group after the trails. With nothing chosen there are no
    // trails, but this clip is still recorded with an empty list. The scale goes to the clip
    // alone; no item field is written here.
    CurrentScope(data).AppendAnimationClip(
        data.animationClipFactory().CreateChangeItemsScaleClip(chosen, scale));
}

void ClawMachineOperations::EnqueueGrabberToken(BaseGameplayModeData& data, int32_t clawId, bool isShowPortal,
                                                bool isHidePortal, AnimationClip::QueueMode queueMode) {
    if (!data.player)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "EnqueueGrabberToken needs a player.");
    // The claw is queued whatever the mode is; `queueMode` decides only how the clip is placed.
    data.player->ClawManager().EnqueueNewClaw(clawId);
    auto clip = data.animationClipFactory().CreatePushGrabberTokens(clawId, isShowPortal, isHidePortal);
    AppendFirstJoinRest(data, std::move(clip), queueMode == AnimationClip::QueueMode::Append);
}

void ClawMachineOperations::UseItem(BaseGameplayModeData& data, const std::shared_ptr<ItemEntity>& item,
                                    const EventContext& context) {
    if (!item) platform::Throw(platform::ExceptionKind::ArgumentNull, "UseItem needs an item.");
    const auto record = item->Config();
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + item->configId.ToString() + " not found in ItemConfig");
    CurrentScope(data).AppendAnimationClip(data.animationClipFactory().CreateUseItem(*item));
    const auto usage = Binded<IItemUsage>::GetSafe(record->triggerAction);
    // An action without a usage is no failure for the caller: the use clip stays and no scope is
    // opened.
    if (usage.IsErr()) return;
    // The count is read before every run: the usage may raise or lower it.
    for (int32_t run = 0; run < item->temporaryData->triggerTimes->Value(); ++run) {
        EventContext triggering = context;
        triggering.EventType = EventType::TriggeringItem;
        triggering.Item = item;
        triggering.Target = item;
        data.triggerScope->New("trigger-items", triggering);
        usage.Value->Execute(data, triggering);
        // Built from the caller's context: what the usage changed in its copy stays there.
        EventContext triggered = context;
        triggered.EventType = EventType::ItemTriggered;
        triggered.Item = item;
        triggered.Target = item;
        // The order matters: ItemTriggered must be queued in this run's scope before the triggers
        // there are run, and the scope may be dropped only after that.
        data.AddPassiveTrigger(triggered);
        BaseGameplayModeData::TriggerAllActionInScope(*data.triggerScope, data);
        data.triggerScope->DropCurrentScope();
    }
}

void ClawMachineOperations::RemoveItemFromPool(BaseGameplayModeData& data,
                                               const std::shared_ptr<ItemEntity>& item, bool isConsumed,
                                               bool isSteal) {
    if (!item) platform::Throw(platform::ExceptionKind::ArgumentNull, "RemoveItemFromPool needs an item.");
    // The removal comes first because it can record clips of its own for passives it takes off;
    // the take-out clip then follows them.
    RequireBattle(data, "RemoveItemFromPool").RemoveItemOutOfPool(data, item, isConsumed);
    CurrentScope(data).AppendAnimationClip(
        data.animationClipFactory().CreateRemoveItemFromPool(*item, isSteal));
}

bool ClawMachineOperations::IsFirstItemUsedThisGrab(BaseGameplayModeData& data) {
    return RequireBattle(data, "IsFirstItemUsedThisGrab").itemUsedThisGrab.empty();
}

bool ClawMachineOperations::IsOnlyOneItemUsedThisGrab(BaseGameplayModeData& data) {
    int32_t usable = 0;
    // Looks at the items grabbed, not at those used so far. No usable item gives false, just as
    // two do.
    for (const auto& item : RequireBattle(data, "IsOnlyOneItemUsedThisGrab").grabbedItemsOfCurrentToken)
        if (ItemOperations::IsUsableItem(item.get())) ++usable;
    return usable == 1;
}

void ClawMachineOperations::SetWaterLevel(BaseGameplayModeData& data, int32_t level) {
    CombatStateData& battle = RequireBattle(data, "SetWaterLevel");
    // Level and clip are recorded for any value, zero included. Below 1 only the conversion is
    // skipped, and items converted earlier are not turned back.
    battle.clawMachineWaterLevel = level;
    CurrentScope(data).AppendAnimationClip(data.animationClipFactory().AddWaterToPool(level));
    if (level < 1) return;
    const Id converted(kWaterConversionItemId);
    const ItemList pool = battle.hand;  // converting never changes the pool, but keep the walk safe
    for (const auto& item : pool)
        if (item && item->configId.MainId() == kWaterConvertedItemId) ConvertItem(data, item, converted);
}

void ClawMachineOperations::ConvertItem(BaseGameplayModeData& data, const std::shared_ptr<ItemEntity>& item,
                                        const Id& newConfigId) {
    if (!item) platform::Throw(platform::ExceptionKind::ArgumentNull, "ConvertItem needs an item.");
    // Checked before SetConfig, so an unknown id raises while the item still has its old
    // configuration.
    if (!FindItemRecord(newConfigId))
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + newConfigId.ToString() + " not found in ItemConfig");
    item->SetConfig(newConfigId);
    CurrentScope(data).AppendAnimationClip(
        data.animationClipFactory().TransformItemInPool(item, newConfigId));
}

void ClawMachineOperations::SpawnItems(BaseGameplayModeData& data, const ItemList& items,
                                       ItemEntityConsumeType consumeType) {
    if (items.empty()) return;
    // A separate pass over the whole list, so a null anywhere in it raises before any clone is
    // made.
    for (const auto& item : items)
        if (!item) platform::Throw(platform::ExceptionKind::ArgumentNull, "SpawnItems needs items.");
    ItemList spawned;
    for (const auto& item : items) {
        auto clone = ItemOperations::CloneItem(*item);
        clone->temporaryData->consumeType = consumeType;
        spawned.push_back(std::move(clone));
    }
    CurrentScope(data).AppendAnimationClip(data.animationClipFactory().CreateSpawnItemsInPool(spawned));
    // Fresh contexts: nothing of a caller's event is carried over.
    AnnounceAdded(data, spawned, EventContext());
}

}  // namespace Game::Gameplay::Operations
