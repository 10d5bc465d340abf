/*
 * Carries out the passive effects of pool and grabbed items: a countdown bomb, three auras, and
 * attack that grows on a kill. IsValidContext filters by event and owner, and TryInvoke acts. The
 * methods store nothing in their own objects; countdown, sprite and covered items are kept in the
 * item's temporaryData, and growth in stat modifiers named by the key. Since the owner arrives as
 * a plain reference, the bomb, the auras and the conversion growth first look up its shared handle
 * by guid, in the hand or in the current token's grab.
 */
#include "claw_machine/items/item_passives.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "claw_machine/items/attack_items.h"
#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "claw_machine/items/tuning_rank.h"
#include "config/tables/battle/item_config.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/guid_provider.h"
#include "run/entities/item_entity.h"
#include "run/find_target.h"
#include "run/operations/attack_operations.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::ClawMachine {

namespace Ops = Game::Gameplay::Operations;
namespace Data = GConst::ItemData;

namespace {

// Matches by guid, not by address, and skips null entries. The handle it returns keeps the item
// alive even if the list drops it afterwards.
std::shared_ptr<ItemEntity> FindIn(const ItemList& items, const Entity& entity) {
    for (const auto& item : items)
        if (item && item->guid == entity.guid) return item;
    return nullptr;
}

// The shared handle of a pool item the dispatch offers an event to by reference.
std::shared_ptr<ItemEntity> PoolItem(const BaseGameplayModeData& data, const Entity& owner) {
    return data.combatData ? FindIn(data.combatData->hand, owner) : nullptr;
}

// The first entity of `ownerGuid`'s kind that `targetType` finds and that carries that id (a dead
// one included); null for an empty id or an entity that has left.
std::shared_ptr<Entity> FindOwner(const BaseGameplayModeData& data, EntityId ownerGuid,
                                  TargetType targetType) {
    if (ownerGuid == EntityId::Empty) return nullptr;
    const EntityType kind = GuidProvider::ToEntityType(ownerGuid);
    for (const auto& entity : FindTarget::Find(data, kind, -1, targetType, {}))
        if (entity && entity->guid == ownerGuid) return entity;
    return nullptr;
}

bool IsPlayersStartOfTurn(const Entity& owner, const EventContext& context) {
    // The source must be the player, so the start of an enemy's turn neither counts a bomb down
    // nor runs an aura.
    return context.EventType == EventType::StartingTurn && context.Source &&
           context.Source->type == EntityType::Player && owner.type == EntityType::Item;
}

bool IsSlainDuringOwnGrab(const BaseGameplayModeData& data, const Entity& owner,
                          const EventContext& context) {
    if (context.EventType != EventType::Slain || owner.type != EntityType::Item || !data.combatData)
        return false;
    // A kill counts while the item is in the current token's grab, whichever item caused it; the
    // event's own item is not compared, unlike in Item_1121.
    return FindIn(data.combatData->grabbedItemsOfCurrentToken, owner) != nullptr;
}

// The running total of the key's conversion modifier grows by 0.3 x strength.
bool GrowConversion(BaseGameplayModeData& data, Entity& owner, float strength, const EventContext& context,
                    std::string_view key, bool asPassiveAdded) {
    if (!data.combatData) return false;
    const auto item = FindIn(data.combatData->grabbedItemsOfCurrentToken, owner);
    if (!item) return false;
    const std::string modifierKey(key);
    // The modifier is built from the whole new total, not the increment: with 0.6 stored and
    // strength 1 it gets 0.3 + 0.6 = 0.9.
    const float value =
        strength * 0.3f + owner.StatManager().GetModifierValue(StatType::AttackConversionRate, modifierKey);
    const StatModifier modifier(value, StatModifierType::BaseAdditive, LifeTimeType::None, modifierKey);
    EventContext grown = context;
    grown.Source = item;
    grown.Item = nullptr;
    grown.Target = item;
    // Item_1059 asks for this; for Item_1090 the event keeps its Slain type.
    if (asPassiveAdded) grown.EventType = EventType::PassiveAdded;
    return Ops::StatOperations::TryAddModifier(data, StatType::AttackConversionRate, modifier, grown, true,
                                               0.0f);
}

using Matches = std::function<bool(const ItemEntity& item)>;

bool HasTag(const ItemEntity& item, ItemEntityTag tag) {
    // Reads the item's current tags, not those in its config row. An item without temporary data
    // has no tag and so matches no aura.
    return item.temporaryData && platform::EnumHasFlag(item.temporaryData->tags, tag);
}

// The aura step: prune the applied list of items no longer in the pool, then grant the effect once
// to each matching item in range that is not listed yet, listing it first.
bool ApplyAura(BaseGameplayModeData& data, Entity& owner, const EventContext& context, std::string_view key,
               const Matches& matches, int32_t effectId,
               const std::optional<std::pair<StatType, StatModifier>>& mod) {
    const auto aura = PoolItem(data, owner);
    // Nothing to cover is not a failure: an aura that has left the pool still reports true. Past
    // this line combatData is known to exist, because PoolItem returns null without it.
    if (!aura || !aura->temporaryData) return true;
    const ItemList& hand = data.combatData->hand;
    auto& lists = aura->temporaryData->auraAppliedItems;
    const std::string listKey(key);
    if (!lists.contains(listKey) || !lists.at(listKey))
        lists.insert_or_assign(listKey, std::make_shared<ItemList>());
    ItemList& applied = *lists.at(listKey);
    // Runs from the back, so an erase shifts only entries already seen. The test comes before the
    // decrement: three entries give i = 2, 1, 0, and an empty list never enters the body.
    for (size_t i = applied.size(); i-- > 0;)
        if (!applied[i] || !FindIn(hand, *applied[i]))
            applied.erase(applied.begin() + static_cast<std::ptrdiff_t>(i));
    for (const auto& item : Ops::ItemOperations::FindAllItemsInRange(*aura, hand)) {
        // Listed items are skipped, so staying in range for a second turn grants nothing more. An
        // item that was pruned while out of the pool can be granted the effect again when it
        // returns.
        if (!item || !matches(*item) || FindIn(applied, *item)) continue;
        applied.push_back(item);
        EventContext covered = context;
        covered.Item = aura;
        covered.Target = item;
        if (mod) covered.StatModifier = mod;
        GrantOn(data, covered, PassiveType::ItemEffect, effectId, 1, key);
    }
    return true;
}

}  // namespace

bool Item_1018::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsPlayersStartOfTurn(owner, context);
}

bool Item_1018::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    const auto item = PoolItem(data, owner);
    if (!item || !item->temporaryData) return false;
    // Starting at 3, the first two turns store 2 and 1, change the sprite to match and stop there.
    // The third stores 0 and goes on to the hit in the same call. A count of 0 or less hits at
    // once.
    const int32_t rounds = item->temporaryData->lastingRound;
    if (rounds > 0) {
        item->temporaryData->lastingRound = rounds - ROUND_SUBTRACT;
        if (rounds != 1) {
            item->temporaryData->spriteKey = "icon_item_1018_" + std::to_string(rounds - ROUND_SUBTRACT);
            data.triggerScope->current().AppendAnimationClip(
                data.animationClipFactory().UpdateItemSprite(item));
            return true;
        }
    }
    const std::shared_ptr<Entity> player = data.player;
    const auto dropper = FindOwner(data, item->ownerGuid, TargetType::AllAllies);
    // With rate 0.5 and attack 10 this is (0.5 + 3) x 10 = 35. Both stats are read before the bomb
    // leaves the pool, and StatOf is not called when the dropper is missing.
    const float strength = dropper ? (StatOf(item, StatType::AttackConversionRate) + ATK_PERCENT) *
                                         StatOf(dropper, StatType::Attack)
                                   : 0.0f;
    // It leaves the pool whether or not it can hit, so a bomb without owner does not tick forever.
    Ops::ClawMachineOperations::RemoveItemFromPool(data, item, false, false);
    if (!dropper) {
        platform::Console::Error(
            fmt::format("Item 1018 ({}) found no owner {}; it leaves the pool without a hit",
                        item->guid.value, item->ownerGuid.value));
        return false;
    }
    const Damage damage{dropper,
                        item,
                        player,
                        strength,
                        TargetType::NearestEnemy,
                        DamageType::CanBeCritical,
                        DamageSource::Attack};
    EventContext hit = context;
    hit.Item = item;
    hit.Target = player;
    hit.Damage = damage;
    return Ops::AttackOperations::TryExecute(data, damage, hit);
}

bool Item_1059::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    return IsSlainDuringOwnGrab(data, owner, context);
}

bool Item_1059::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float strength,
                          EventContext& context) {
    return GrowConversion(data, owner, strength, context, KEY, true);
}

bool Item_1090::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    return IsSlainDuringOwnGrab(data, owner, context);
}

bool Item_1090::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float strength,
                          EventContext& context) {
    return GrowConversion(data, owner, strength, context, KEY, false);
}

bool Item_1121::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // Here the kill must be the item's own: the event has to name it by guid.
    return context.EventType == EventType::Slain && context.Item && context.Item->guid == owner.guid;
}

bool Item_1121::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float strength,
                          EventContext& context) {
    if (!context.Item) return false;
    const auto entity = FindOwner(data, context.Item->ownerGuid, TargetType::Self);
    if (!entity) {
        platform::Console::Error(fmt::format("Item 1121 ({}) found no owner {} to give attack to",
                                             context.Item->guid.value, context.Item->ownerGuid.value));
        return false;
    }
    const std::string key(KEY);
    // Adds to what the owner already holds under this key. Strength counts twice: with target
    // attack 10 and a steal share of 0.5, strength 1 adds 5 and strength 2 adds 10 x 0.5 x 2 x 2 =
    // 20.
    const float value =
        entity->StatManager().GetModifierValue(StatType::Attack, key) +
        StatOf(context.Target, StatType::Attack) * Data::Item1121::ATKPercentSteal * strength * strength;
    const StatModifier modifier(value, StatModifierType::BaseAdditive, LifeTimeType::None, key);
    EventContext taken = context;
    // The follow-up is no longer a Slain event, so it does not itself pass IsValidContext above.
    // The item becomes the source and its owner the receiver.
    taken.EventType = EventType::PassiveTriggered;
    taken.Source = context.Item;
    taken.Item = nullptr;
    taken.Target = entity;
    taken.StatModifier = std::make_pair(StatType::Attack, modifier);
    return Ops::StatOperations::TryAddModifier(data, StatType::Attack, modifier, taken, true, 0.0f);
}

bool Item_1035::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsPlayersStartOfTurn(owner, context);
}

bool Item_1035::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    const auto* item = dynamic_cast<ItemEntity*>(&owner);
    // TuningRank brings the rank to 0 or 1, which GetBaseATKBuffAt needs because it throws on
    // other indexes; the results are 0.6 and 0.9. An owner that is no item counts as rank 0.
    const int32_t rank = item ? TuningRank(*item) : 0;
    const StatModifier modifier(Data::Item1035::GetBaseATKBuffAt(rank), StatModifierType::BaseAdditive,
                                LifeTimeType::UseTime, std::string(KEY));
    return ApplyAura(
        data, owner, context, KEY,
        [](const ItemEntity& candidate) { return HasTag(candidate, ItemEntityTag::Sword); },
        Data::Item1035::PassiveId, std::make_pair(StatType::AttackConversionRate, modifier));
}

bool Item_1060::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsPlayersStartOfTurn(owner, context);
}

bool Item_1060::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    const auto* item = dynamic_cast<ItemEntity*>(&owner);
    const bool upgraded = item && TuningRank(*item) == 1;
    return ApplyAura(
        data, owner, context, KEY,
        [upgraded](const ItemEntity& candidate) {
            if (!HasTag(candidate, ItemEntityTag::Attack)) return false;
            // An item without a config row counts as material None and so passes the iron test.
            const auto material =
                candidate.Config() ? candidate.Config()->material : ItemEntityMaterial::None;
            // The upgrade narrows the aura: at rank 0 iron attack items are covered, at rank 1
            // they are not.
            return !upgraded || material != ItemEntityMaterial::Iron;
        },
        ITEM_EFFECT_ID, std::nullopt);
}

bool Item_1073::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsPlayersStartOfTurn(owner, context);
}

bool Item_1073::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float, EventContext& context) {
    const auto* item = dynamic_cast<ItemEntity*>(&owner);
    // Rank 0 looks for the Arrow tag; an upgraded aura looks for Attack instead, not for both.
    const ItemEntityTag tag = item && TuningRank(*item) == 1 ? ItemEntityTag::Attack : ItemEntityTag::Arrow;
    return ApplyAura(
        data, owner, context, KEY, [tag](const ItemEntity& candidate) { return HasTag(candidate, tag); },
        Data::Item1073::PassiveId, std::nullopt);
}

}  // namespace Game::ClawMachine
