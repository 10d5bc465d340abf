/*
 * Carries out three unrelated reactions: dropping a strength modifier once health has recovered,
 * echoing gained block to the other side, and handing stolen items back at death. Each check
 * demands the holder's own event and a running battle, and also proves what its TryInvoke then
 * uses without testing, such as the stat modifier. Two of the three also remove themselves when
 * done, while the block echo stays and answers each further gain.
 */
#include "content/passives/shared/shared_passives.h"

#include "content/passives/logic_helpers.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive_manager.h"
#include "run/entities/player_entity.h"
#include "run/find_target.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives {

namespace Ops = Gameplay::Operations;
using Detail::Is;
using Detail::IsOwnEvent;
using Detail::OwnerIn;
using Detail::Triggered;

namespace {

// The living entity of an item's owner id: its kind is the id's leading digits.
std::shared_ptr<Entity> AliveOwnerOf(BaseGameplayModeData& data, EntityId ownerGuid) {
    // Integer division keeps the digits above the lowest eight: an id of 300000012 gives kind 3.
    const auto kind = static_cast<EntityType>(ownerGuid.value / 100000000);
    if (kind == EntityType::Player)
        return FindTarget::IsAlive(data.player) && data.player->guid == ownerGuid ? data.player : nullptr;
    for (const auto& entity : data.GetAllEntitiesOfType(kind, -1))
        if (entity && entity->guid == ownerGuid && FindTarget::IsAlive(entity)) return entity;
    // Also the result for an owner who has died, so the caller treats a dead owner like an unknown
    // one.
    return nullptr;
}

}  // namespace

bool Passive_ClearPerk1051_WhenConditionMeet::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                                             const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::ChangingStat) || !data.combatData) return false;
    // The event's stat is not looked at, so a change to another stat can pass too. The bound is
    // inclusive: 40 of 80 health passes, 39 does not.
    return Detail::StatOf(owner, StatType::CurrentHealth) / Detail::StatOf(owner, StatType::MaxHealth) >=
           0.5f;
}
bool Passive_ClearPerk1051_WhenConditionMeet::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float,
                                                        EventContext&) {
    owner.PassiveManager().TryRemovePassiveStrengthModifier(202, "perk_1051");
    // Its work is over once the modifier is gone, so it takes a stack off itself; otherwise later
    // stat changes would keep running it.
    owner.PassiveManager().RemovePassive(KEY, 1);
    return true;
}

bool Passive_EnemyGainBlock_OnBlockGained::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                                          const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::ChangingStat)) return false;
    // Only a gain on an entity of the holder's own kind counts.
    if (!context.Target || context.Target->type != owner.type || !data.combatData) return false;
    // Losses of block are also stat changes; without the sign test they would echo as negative
    // block.
    return context.StatModifier && context.StatModifier->first == StatType::Block &&
           context.StatModifier->second.Value > 0;
}
bool Passive_EnemyGainBlock_OnBlockGained::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack,
                                                     float strength, EventContext& context) {
    const float gained = context.StatModifier->second.Value;
    // Half applies per stack and is scaled by strength: 10 block gained at 2 stacks and strength 1
    // echoes 10, at 1 stack 5.
    const float echo = gained * 0.5f * static_cast<float>(stack) * strength;
    for (const auto& enemy :
         FindTarget::FindAliveTarget(data, owner.type, owner.index, TargetType::AllEnemies))
        Ops::StatOperations::Update(data, StatType::Block, echo, Triggered(context, enemy), true);
    return true;
}

bool Passive_GiveStolenItemBackToOwner_OnBeingKilled::IsValidContext(BaseGameplayModeData& data,
                                                                     Entity& owner,
                                                                     const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::BeingSlay) || !data.combatData) return false;
    // One item under another owner id is enough. An item with an empty owner id also differs from
    // the holder's, so it lets the event through although nobody gets it back.
    for (const auto& item : owner.Inventory().Items())
        if (item && item->ownerGuid != owner.guid) return true;
    return false;
}
bool Passive_GiveStolenItemBackToOwner_OnBeingKilled::TryInvoke(BaseGameplayModeData& data, Entity& owner,
                                                                int32_t stack, float, EventContext& context) {
    // Held in a local list so that the loop and the drop below work on the same items even if
    // AddItem changes the inventories.
    const ItemList items = owner.Inventory().Items();
    for (const auto& item : items) {
        if (!item || item->ownerGuid == EntityId::Empty) continue;
        if (const auto itemOwner = AliveOwnerOf(data, item->ownerGuid))
            (void)itemOwner->Inventory().AddItem(item);
    }
    Ops::ClawMachineOperations::DropItemToPool(data, items, context);
    // Passes the full stack it was invoked with, so the passive goes whole rather than by one.
    Ops::PassiveOperations::Remove(data, PassiveType::Passive, PASSIVE_ID, stack,
                                   Triggered(context, OwnerIn(context, owner)));
    return true;
}

}  // namespace Game::Passives
