/*
 * Carries out the enemy intents on the battle. A shape takes the caster from the context's Source,
 * looks up living targets where it needs them, queues a cast clip on the current trigger scope and
 * hands the effect to an operation, with a copy of the context aimed at each target. Attack and
 * Leave queue no cast clip here. Shapes that search for targets stop quietly when there are none,
 * and those that take table ids for items or enemies run under Guarded, so a throw there is logged
 * under the intent id.
 */
#include "content/intents/intent_shapes.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/random/shared_random.h"
#include "random/random_utilities.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive_manager.h"
#include "run/find_target.h"
#include "run/operations/attack_operations.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/enemy_operations.h"
#include "run/operations/heal_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"
#include "run/operations/summon_operations.h"
#include "run/operations/tag_operations.h"

namespace Game::Gameplay::Combats::States::Enemies::Intents::Shapes {

namespace Ops = Gameplay::Operations;

namespace {

// Gives a reference into the context, so it must not outlive that context. It may be null, which
// Steal and Cleanse test for themselves.
const std::shared_ptr<Entity>& Caster(const EventContext& context) {
    return context.Source;
}

// Searches from the caster's side and index. No caster gives an empty list, so a shape that got
// past its empty check can dereference the caster, as Attack and Heal do.
FindTarget::Targets TargetsOf(const BaseGameplayModeData& data, const EventContext& context,
                              TargetType type) {
    const auto& caster = Caster(context);
    if (!caster) return {};
    return FindTarget::FindAliveTarget(data, caster->type, caster->index, type);
}

// Called ahead of the operation in each shape that uses it, so the cast clip is queued before the
// effect is applied.
void Cast(BaseGameplayModeData& data, const EventContext& context) {
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateEnemyCastSpell(Caster(context)));
}

// Works on a copy, so aiming at one target never changes the caller's context or the copy made for
// another target.
EventContext On(const EventContext& context, std::shared_ptr<Entity> target) {
    EventContext copy = context;
    copy.Target = std::move(target);
    return copy;
}

float StatOf(const Entity& entity, StatType type) {
    return entity.StatManager().GetStatValue(type);
}

// A bad id in the tables costs the intent, never the battle.
template <class F>
void Guarded(const std::string& intentId, F&& step) {
    // Catches std::exception and its descendants. Whatever the step did before it threw stays
    // done, and the caller carries on after the log line.
    try {
        step();
    } catch (const std::exception& e) {
        platform::Console::Error("Intent " + intentId + ": " + e.what());
    }
}

}  // namespace

// Builds one damage and one context per target, then sends them off together. The two lists run in
// parallel: entry i of both belongs to the same target.
void Attack(BaseGameplayModeData& data, EventContext& context, float atkPercent, DamageType damageType) {
    const auto targets = TargetsOf(data, context, TargetType::NearestEnemy);
    if (targets.empty()) return;
    const auto& caster = Caster(context);
    // The conversion rate is added to the percentage before the product. With atkPercent 0.8, a
    // rate of 0.2 and Attack 50 the strength is (0.2 + 0.8) * 50 = 50. It is read once, so all
    // targets share it.
    const float strength =
        (StatOf(*caster, StatType::AttackConversionRate) + atkPercent) * StatOf(*caster, StatType::Attack);
    std::vector<Damage> damages;
    std::vector<EventContext> contexts;
    for (const auto& target : targets) {
        Damage damage;
        damage.Owner = caster;
        damage.Attacker = context.Item;
        damage.Receiver = target;
        damage.Strength = strength;
        damage.TargetType = TargetType::NearestEnemy;
        damage.Type = damageType;
        damage.DamageSource = DamageSource::Attack;
        EventContext copy = On(context, target);
        // The context must take its copy before the move on the next line gives the damage away.
        copy.Damage = damage;
        damages.push_back(std::move(damage));
        contexts.push_back(std::move(copy));
    }
    Ops::AttackOperations::TryMultipleExecute(data, damages, contexts);
}

// The change is worked out from each target's own Block, not the caster's: 0.5 against a Block of
// 40 passes -20 to the update.
void BreakBlock(BaseGameplayModeData& data, EventContext& context, float blockRemovalPercentage) {
    const auto targets = TargetsOf(data, context, TargetType::NearestEnemy);
    if (targets.empty()) return;
    Cast(data, context);
    for (const auto& target : targets)
        Ops::StatOperations::Update(data, StatType::Block,
                                    -blockRemovalPercentage * StatOf(*target, StatType::Block),
                                    On(context, target), true);
}

// Self is the only target, so the Defense read is the caster's: 0.8 with a Defense of 25 passes 20
// as the change in Block.
void GainBlock(BaseGameplayModeData& data, EventContext& context, float defPercentage) {
    const auto targets = TargetsOf(data, context, TargetType::Self);
    if (targets.empty()) return;
    Cast(data, context);
    for (const auto& target : targets)
        Ops::StatOperations::Update(data, StatType::Block, defPercentage * StatOf(*target, StatType::Defense),
                                    On(context, target), true);
}

void Heal(BaseGameplayModeData& data, EventContext& context, TargetType targetType,
          float healthAmplifyPercentage, bool castFirst) {
    // The two castFirst checks exclude each other, so the clip is queued at most once. With
    // castFirst false an empty target list shows nothing at all.
    if (castFirst) Cast(data, context);
    const auto targets = TargetsOf(data, context, targetType);
    if (targets.empty()) return;
    if (!castFirst) Cast(data, context);
    // Taken from the caster before the loop, so each target gets the full amount and no heal
    // alters the next: 0.5 with a HealAmplify of 60 is 30 for each.
    const float amount = healthAmplifyPercentage * StatOf(*Caster(context), StatType::HealAmplify);
    for (const auto& target : targets) Ops::HealOperations::Execute(data, amount, On(context, target));
}

// Makes a separate request with the full stack for each target, so two targets get two requests of
// 4, not 2 each.
void AddPassive(BaseGameplayModeData& data, EventContext& context, TargetType targetType, PassiveType type,
                int32_t passiveId, int32_t stack, const std::string& intentId) {
    const auto targets = TargetsOf(data, context, targetType);
    if (targets.empty()) return;
    Cast(data, context);
    for (const auto& target : targets)
        Ops::PassiveOperations::Add(data, AddingPassiveRequest(type, passiveId, stack, intentId),
                                    On(context, target));
}

void DropItems(BaseGameplayModeData& data, EventContext& context, int32_t itemId, int32_t amount,
               int32_t lastingRound, const std::string& intentId) {
    // The cast is outside the guard: if the drop throws, the enemy has still been seen to cast.
    Cast(data, context);
    Guarded(intentId, [&] {
        const ItemList dropped =
            Ops::ClawMachineOperations::DropItemToPool(data, Id(itemId), 0, amount, context);
        // Zero leaves the items as the drop made them. A positive value is written after the drop
        // to each item that has temporary data; the others are passed over.
        if (lastingRound > 0)
            for (const auto& item : dropped)
                if (item && item->temporaryData) item->temporaryData->lastingRound = lastingRound;
    });
}

// Shows the cast whether or not anything can be summoned, then tries once to add a single enemy.
void Summon(BaseGameplayModeData& data, EventContext& context, int32_t enemyId, const std::string& intentId) {
    Cast(data, context);
    Guarded(intentId, [&] {
        const auto position = Ops::SummonOperations::GetValidPosition(data);
        // An error and a position of -1 both count as no room, and the intent ends quietly without
        // a log line.
        if (position.IsErr() || position.Value == -1) return;
        std::shared_ptr<EnemyEntity> added;
        Ops::SummonOperations::TryExecute(data, Id(enemyId), context, added);
    });
}

// Places the tag on the caster itself and passes the duration on unchanged.
void Taunt(BaseGameplayModeData& data, EventContext& context, int32_t duration) {
    const auto targets = TargetsOf(data, context, TargetType::Self);
    if (targets.empty()) return;
    Cast(data, context);
    for (const auto& target : targets)
        Ops::TagOperations::AddTag(data, target, EntityTag::Taunt, duration, On(context, target));
}

// Moves one random item from the hand to the thief: out of the pool, into the thief's inventory,
// out of the former owner's inventory, and last a passive on the thief. That passive is added only
// when an item was really taken, since each earlier return skips it.
void Steal(BaseGameplayModeData& data, EventContext& context, const std::string& intentId) {
    Cast(data, context);
    const auto& thief = Caster(context);
    if (!data.combatData || !thief) return;
    ItemList candidates;
    // An item without a config can't be known as fluffy, so it counts as a candidate.
    for (const auto& item : data.combatData->hand)
        if (item && !(item->Config() && item->Config()->material == ItemEntityMaterial::Fluffy))
            candidates.push_back(item);
    // Nothing but fluffy items: nothing to take, and no draw.
    if (candidates.empty()) return;
    const auto item = Quendar::RandomGenerators::RandomUtilities::GetRandomElement(candidates);
    Ops::ClawMachineOperations::RemoveItemFromPool(data, item, false, true);
    (void)thief->Inventory().AddItem(item);
    // The owner's type is the part of the guid above eight decimal digits: 200000123 / 100000000
    // gives 2. An empty guid gives 0.
    const auto kind =
        static_cast<EntityType>(item->ownerGuid == EntityId::Empty ? 0 : item->ownerGuid.value / 100000000);
    for (const auto& owner : FindTarget::FindAliveTarget(data, kind, 0, TargetType::Self))
        if (owner && owner.get() != thief.get()) owner->Inventory().RemoveItemWithGuid(item->guid);
    Ops::PassiveOperations::Add(data, AddingPassiveRequest(PassiveType::Passive, -120, 1, intentId),
                                On(context, thief));
}

// The caster is both source and target, and no cast clip is queued here.
void Leave(BaseGameplayModeData& data, EventContext& context) {
    Ops::EnemyOperations::Leave(data, On(context, Caster(context)));
}

void Enchant(BaseGameplayModeData& data, EventContext& context, int32_t amount, const std::string& intentId) {
    Cast(data, context);
    if (!data.combatData) return;
    // A partial shuffle of a copy: the pool keeps its order, and only k draws are made.
    ItemList hand = data.combatData->hand;
    const int32_t n = static_cast<int32_t>(hand.size());
    // Never more than the hand holds: amount 3 gives k = 3 for five items and k = 2 for two. An
    // empty hand gives 0 and both loops are skipped.
    const int32_t k = std::min(amount, n);
    for (int32_t i = 0; i < k; ++i) {
        // Slot i is filled from the slots i to n - 1, so an item already chosen can't come up
        // again. The clamp keeps the index inside the hand whatever Range does at its upper end.
        const int32_t j = platform::SharedRandom::Range(i, n);
        std::swap(hand[static_cast<size_t>(i)], hand[static_cast<size_t>(std::clamp(j, i, n - 1))]);
    }
    auto& factory = data.animationClipFactory();
    for (int32_t i = 0; i < k; ++i) {
        // Refers into the local copy, so it stays valid even if adding a passive changes the real
        // hand.
        const auto& item = hand[static_cast<size_t>(i)];
        auto clip = factory.PlayTrailEffect(Caster(context), item,
                                            Ops::ClawMachineOperations::kEnchantTrailPath, context);
        auto& scope = data.triggerScope->current();
        // The first trail is appended and the later ones are joined to it, so they aren't queued
        // one after another.
        if (i == 0)
            scope.AppendAnimationClip(std::move(clip));
        else
            scope.JoinAnimationClip(std::move(clip));
        Ops::PassiveOperations::Add(data, AddingPassiveRequest(PassiveType::ItemEffect, 506, 1, intentId),
                                    On(context, item));
    }
}

// Leaves the choice of items to the pool operation and passes scale and quantity through
// unchanged.
void Enlarge(BaseGameplayModeData& data, EventContext& context, float scale, int32_t quantity) {
    Cast(data, context);
    Ops::ClawMachineOperations::ChangeItemsInPoolScale(data, scale, quantity, context);
}

void Rest(BaseGameplayModeData& data, EventContext& context, int32_t buffId, int32_t stack,
          const std::string& intentId) {
    Cast(data, context);
    EventContext copy = On(context, Caster(context));
    // The buff isn't the result of a hit, so damage carried by the incoming context is dropped.
    // Only the copy loses it.
    copy.Damage.reset();
    Ops::PassiveOperations::Add(data, AddingPassiveRequest(PassiveType::Buff, buffId, stack, intentId), copy);
}

void Cleanse(BaseGameplayModeData& data, EventContext& context) {
    Cast(data, context);
    const auto& self = Caster(context);
    if (!self) return;
    // A snapshot first: each removal changes the lists being read.
    std::vector<std::pair<int32_t, int32_t>> debuffs;
    // Passives are grouped by type, then priority, then logic. Only the id and stack of debuffs
    // with a stack above zero are noted.
    const auto& byTypes = self->PassiveManager().passiveByTypes;
    if (auto it = byTypes.find(PassiveType::Debuff); it != byTypes.end())
        for (const auto& [priority, group] : it->second)
            for (const auto& [logic, passive] : group)
                if (passive && passive->stackManager.CurrentStack > 0)
                    debuffs.emplace_back(passive->configId, passive->stackManager.CurrentStack);
    const EventContext copy = On(context, self);
    // Removes the whole stack that was noted: debuff 301 with 3 stacks is removed with a count of
    // 3.
    for (const auto& [id, stack] : debuffs)
        Ops::PassiveOperations::Remove(data, PassiveType::Debuff, id, stack, copy);
}

}  // namespace Game::Gameplay::Combats::States::Enemies::Intents::Shapes
