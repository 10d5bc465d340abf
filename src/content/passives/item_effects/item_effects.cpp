/*
 * Applies five passives to items, with IsValidContext admitting an event when it is the owner
 * item's own addition and TryInvoke doing the work. One of them starts a coroutine per item and
 * keeps its cancellation source in a map by item id, so that a removal, a drop to no stacks,
 * application quit or destruction can end it. The two size effects share one routine, which either
 * queues a scale clip or removes both passives. The other two keep nothing here: they file a
 * modifier with the owner or with the stat rules. TryInvoke leans on the checks before it, most
 * plainly where it dereferences the event's optional stat modifier.
 */
#include "content/passives/item_effects/item_effects.h"

#include <utility>

#include "content/passives/logic_helpers.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive_manager.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::ItemEffects {

namespace Ops = Gameplay::Operations;
using Detail::Triggered;

namespace {

// Every item effect reacts to its own addition to an item.
bool IsAddedToItem(const Entity& owner, const EventContext& context) {
    return owner.type == EntityType::Item && Detail::IsOwnAddition(owner, context);
}

// Keeps the direction of a random point in the unit circle and discards its distance, so a push
// has the full force or none. The point (0, 0.5) has length 0.5, becomes (0, 1) and leaves as (0,
// 6.5). A point almost at the centre gives a zero velocity, which avoids dividing by a length near
// zero.
platform::Vector2 PushVelocity() {
    platform::Vector2 direction = platform::SharedRandom::InsideUnitCircle();
    const float length = direction.magnitude();
    direction = length > 0.00001f ? direction / length : platform::Vector2::zero();
    return direction * ItemEffect_506::FORCE;
}

// Ends at the cancellation or with the first tick that finds the item gone.
platform::Task<> RunPulse(std::weak_ptr<ItemEntity> weak, platform::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        bool canceled = false;
        try {
            // The wait comes first, so a new pulse leaves the item's velocity alone for a whole
            // period. Anything thrown out of the wait, not just a cancellation, ends the coroutine
            // through the flag.
            co_await platform::Delay(ItemEffect_506::PERIOD_SECONDS, token);
        } catch (...) {
            canceled = true;
        }
        if (canceled || token.IsCancellationRequested()) co_return;
        // The owning handle lives for one pass of the loop and is released before the next wait,
        // so a waiting pulse does not hold the item.
        const auto item = weak.lock();
        if (!item || !item->temporaryData) co_return;
        item->temporaryData->velocity.SetValue(PushVelocity());
    }
}

}  // namespace

ItemEffect_506::ItemEffect_506() {
    quit_ = platform::FrameLoop::Main().OnApplicationQuit().Subscribe([this] { Dispose(); });
}

ItemEffect_506::~ItemEffect_506() {
    Dispose();
}

bool ItemEffect_506::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsAddedToItem(owner, context);
}

bool ItemEffect_506::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float,
                               EventContext& context) {
    if (stack < 1) {
        Stop(owner.guid);
        return false;
    }
    auto item = std::dynamic_pointer_cast<ItemEntity>(Detail::OwnerIn(context, owner));
    if (!item) return false;
    auto source = std::make_shared<platform::CancellationTokenSource>();
    // The entry goes into the map before the coroutine starts, so Stop can find its source from
    // the beginning. For an item that already pulses, try_emplace changes nothing, the new source
    // is dropped and the running pulse keeps its rhythm.
    const auto [it, added] = _affectedEntities.try_emplace(owner.guid, Pulse{item, source});
    if (!added) return false;
    RunPulse(item, source->Token()).Forget();
    return true;
}

void ItemEffect_506::Remove(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    Stop(owner.guid);
}

void ItemEffect_506::Stop(EntityId item) {
    auto it = _affectedEntities.find(item);
    if (it == _affectedEntities.end()) return;
    // The source is moved out and the entry erased before Cancel, so whatever runs inside Cancel
    // sees a map without this item, and no iterator is used after it.
    auto source = std::move(it->second.source);
    _affectedEntities.erase(it);
    if (source) source->Cancel();
}

void ItemEffect_506::Dispose() {
    // Swapping in an empty map first makes a repeated call harmless: the quit callback and the
    // destructor may both come here, and the second finds nothing to cancel.
    auto pulses = std::exchange(_affectedEntities, {});
    for (auto& [id, pulse] : pulses)
        if (pulse.source) pulse.source->Cancel();
}

namespace {

// Shrink and enlarge: the opposite effect cancels both, with no clip (the item keeps the size the
// last clip gave it).
bool ChangeSize(BaseGameplayModeData& data, Entity& owner, int32_t stack, int32_t selfId, int32_t oppositeId,
                float scale, const EventContext& context) {
    auto item = std::dynamic_pointer_cast<ItemEntity>(Detail::OwnerIn(context, owner));
    if (!item) return false;
    auto& scope = data.triggerScope->current();
    if (stack < 1) {
        // With no stacks left the item goes back to scale 1, whichever of the two effects is
        // ending.
        scope.AppendAnimationClip(data.animationClipFactory().CreateChangeItemsScaleClip({item}, 1));
        return false;
    }
    auto& passives = owner.PassiveManager();
    const int32_t opposite = passives.GetPassiveStack(oppositeId);
    if (opposite > 0) {
        const EventContext copy = Triggered(context, item);
        // Both counts go to zero. An enlarged item that receives shrink holds one stack of each
        // here, and loses both.
        Ops::PassiveOperations::Remove(data, PassiveType::ItemEffect, selfId,
                                       passives.GetPassiveStack(selfId), copy);
        Ops::PassiveOperations::Remove(data, PassiveType::ItemEffect, oppositeId, opposite, copy);
        return true;
    }
    scope.AppendAnimationClip(data.animationClipFactory().CreateChangeItemsScaleClip({item}, scale));
    return true;
}

}  // namespace

bool ItemEffect_507::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsAddedToItem(owner, context);
}
bool ItemEffect_507::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float,
                               EventContext& context) {
    return ChangeSize(data, owner, stack, 507, 508, SHRINK_SIZE_MULTIPLIER, context);
}

bool ItemEffect_508::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsAddedToItem(owner, context);
}
bool ItemEffect_508::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float,
                               EventContext& context) {
    return ChangeSize(data, owner, stack, 508, 507, ENLARGE_SIZE_MULTIPLIER, context);
}

bool ItemEffect_510::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsAddedToItem(owner, context);
}
bool ItemEffect_510::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    // The key that files the modifier is the one Remove uses, so the two must stay the same.
    return owner.OutputDamageManager().AddDamageModifier(
        std::make_shared<AttackItemAlwaysDealPiercingDamageModifier>(), LOGIC_KEY);
}
void ItemEffect_510::Remove(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    owner.OutputDamageManager().RemoveDamageModifier(LOGIC_KEY);
}

bool ItemEffect_512::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsAddedToItem(owner, context) && context.StatModifier &&
           context.StatModifier->first == StatType::AttackConversionRate;
}
bool ItemEffect_512::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                               EventContext& context) {
    const auto& [stat, carried] = *context.StatModifier;
    // Only the value is scaled: a carried 0.3 with 1 stack and strength 2 becomes 0.6. Type,
    // lifetime and key are taken over, so the result is filed under the carried key and not under
    // LOGIC_KEY.
    const StatModifier modifier(carried.Value * static_cast<float>(stack) * strength, carried.Type,
                                carried.ModifierLifeTimeType, carried.Key);
    return Ops::StatOperations::TryAddModifier(data, stat, modifier,
                                               Triggered(context, Detail::OwnerIn(context, owner)), true, 0);
}

}  // namespace Game::Passives::ItemEffects
