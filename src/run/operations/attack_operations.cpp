/*
 * Turns damage records into battle effects in two stages: the numbers of a hit are computed first,
 * and clips, events and stat changes follow from those fixed numbers. Once a hit is resolved, its
 * two attack clips are added, `Attacking` is offered to the passives, and then the receiver loses
 * health and block. All of these steps write to the shared trigger scope, so the order of the
 * calls is the order in which clips and events appear there. A single attack runs the stages back
 * to back; a multiple attack finishes the first stage for all hits before it starts the second.
 */
#include "run/operations/attack_operations.h"

#include <algorithm>
#include <utility>

#include "run/operations/operation_helpers.h"
#include "run/operations/stat_operations.h"

namespace Game {

// The damage-taken step of a hit. It is the run model's, but it writes health through the stat
// operations, so it lives here: the model's own files include no operation.
void BaseGameplayModeData::TakingDamage(const EventContext& eventContext) {
    using Gameplay::Operations::Detail::WithType;
    auto& stack = *triggerScope;
    // Queued ahead of the strength check, so a fully blocked hit still counts as an attack:
    // strength 8 against block 10 arrives here with 0 and leaves just this event.
    EventContext attacked = WithType(eventContext, EventType::BeingAttacked);
    std::swap(attacked.Source, attacked.Target);
    stack.scopeContexts.Enqueue(attacked);
    if (!eventContext.Damage || eventContext.Damage->Strength <= 0) return;
    // The strength is positive, so it is negated to lower health. This update queues its own
    // `ChangingStat`, which therefore lands between `BeingAttacked` and `TakingDamage`.
    Gameplay::Operations::StatOperations::Update(*this, StatType::CurrentHealth,
                                                 -eventContext.Damage->Strength, eventContext, false);
    stack.scopeContexts.Enqueue(WithType(eventContext, EventType::TakingDamage));
    AddPassiveTrigger(WithType(eventContext, EventType::DamageTaken));
    // Has to follow the health update, since death is read from the health that remains.
    if (eventContext.Target && eventContext.Target->IsDead())
        stack.current().TryAddDeadEntity(*this, eventContext);
}

}  // namespace Game

namespace Game::Gameplay::Operations {

// Pure lookup plus packing: the attacker becomes the record's `Owner`, even when its `Attacker`
// names something else, such as an item.
bool AttackOperations::GetNormalAttackResult(BaseGameplayModeData& data, const Damage& damage,
                                             const EventContext& context, NormalAttack& attack) {
    auto [clip, receiver] = data.CalculateNormalAttackOn(damage, context);
    attack = NormalAttack{damage.Owner, clip, std::move(receiver)};
    return true;
}

bool AttackOperations::TryExecute(BaseGameplayModeData& data, const Damage& damage, EventContext& context) {
    NormalAttack attack;
    GetNormalAttackResult(data, damage, context, attack);
    // Starts from a full copy, so fields not overwritten below, such as `DamageSource`, keep the
    // caller's values. `Strength` becomes the amount before block: 8 against block 5 stays 8 here,
    // while 3 reaches health.
    Damage resolved = damage;
    resolved.Attacker = attack.attacker;
    resolved.Receiver = attack.attackReceiver;
    resolved.Strength = static_cast<float>(attack.attackClip.trueDamageAmount);
    resolved.Type = attack.attackClip.damageType;

    auto& factory = data.animationClipFactory();
    data.triggerScope->current().AppendAnimationClip(factory.CreateBeforeAttack(attack, context));
    data.triggerScope->current().AppendAnimationClip(factory.CreateAttack(attack, context));
    // Passives react before health or block changes, but what they do to block no longer alters
    // the damage computed above.
    TriggerEvent(data, resolved, context, attack);
    ExecuteReceiverTakingDamage(data, resolved, context, attack);
    return true;
}

bool AttackOperations::TryMultipleExecute(BaseGameplayModeData& data, std::span<const Damage> damages,
                                          std::span<EventContext> contexts) {
    if (damages.size() != contexts.size()) return false;
    if (damages.empty()) return true;

    // Every hit is computed from the board as it was before the attack, whatever the passives
    // do in reaction to the earlier hits; a bad record fails here, before any hit lands.
    std::vector<NormalAttack> attacks(damages.size());
    std::vector<Damage> resolved(damages.size());
    for (size_t i = 0; i < damages.size(); ++i) {
        GetNormalAttackResult(data, damages[i], contexts[i], attacks[i]);
        Damage& hit = resolved[i];
        // Built field by field, not copied as in `TryExecute`: the source becomes `Attack`
        // whatever the incoming record said.
        hit.Owner = damages[i].Owner;
        hit.Attacker = attacks[i].attacker;
        hit.Receiver = attacks[i].attackReceiver;
        hit.Strength = static_cast<float>(attacks[i].attackClip.trueDamageAmount);
        hit.TargetType = damages[i].TargetType;
        hit.Type = attacks[i].attackClip.damageType;
        hit.DamageSource = DamageSource::Attack;
    }

    auto& factory = data.animationClipFactory();
    for (size_t j = 0; j < damages.size(); ++j) {
        // The first hit's clips are appended and later hits' clips join them, so the whole attack
        // is shown together, not one hit after another.
        auto add = [&](AnimationClipPtr clip) {
            if (j == 0)
                data.triggerScope->current().AppendAnimationClip(std::move(clip));
            else
                data.triggerScope->current().JoinAnimationClip(std::move(clip));
        };
        add(factory.CreateBeforeAttack(attacks[j], contexts[j]));
        add(factory.CreateAttack(attacks[j], contexts[j]));
        // Each hit is carried through to its block loss before the next one starts, so later hits
        // meet the board as earlier reactions left it, though with their own numbers unchanged.
        TriggerEvent(data, resolved[j], contexts[j], attacks[j]);
        ExecuteReceiverTakingDamage(data, resolved[j], contexts[j], attacks[j]);
    }
    return true;
}

void AttackOperations::TriggerEvent(BaseGameplayModeData& data, const Damage& damage,
                                    const EventContext& context, const NormalAttack& attack) {
    // Edits a copy, so the caller's context keeps its event type and target for the steps that
    // follow.
    EventContext attacking = context;
    attacking.EventType = EventType::Attacking;
    attacking.Target = attack.attackReceiver;
    attacking.Damage = damage;
    attacking.Damage->Strength = static_cast<float>(attack.attackClip.trueDamageAmount);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, attacking);
}

void AttackOperations::ExecuteReceiverTakingDamage(BaseGameplayModeData& data, const Damage& damage,
                                                   EventContext& context, const NormalAttack& attack) {
    EventContext taking = context;
    taking.Source = damage.Owner;
    taking.Target = attack.attackReceiver;
    taking.Damage = damage;
    // From here on the strength is what got past the block, the 3 of an 8 against block 5.
    // `TakingDamage` takes exactly this off health.
    taking.Damage->Strength = static_cast<float>(attack.attackClip.outputDamageAmount);
    taking.Damage->DamageSource = DamageSource::Attack;
    data.TakingDamage(taking);
    // Also by 0: every hit shows its block change. The block was read when the hit was computed;
    // a reaction (or an earlier hit of the same attack) may have lowered it since, and it never
    // goes below 0.
    const float block = Detail::TargetOf(context).StatManager().GetStatValue(StatType::Block);
    // A negative amount would turn the block loss below into a gain, so it counts as 0.
    const float blocked = std::max(static_cast<float>(attack.attackClip.blockDamageAmount), 0.0f);
    // With 5 absorbed but 2 block left, this gives 2. With 4 absorbed out of 4.5 it gives 4, and
    // the half remains.
    const float lowered = block > 0 ? std::min(blocked, block) : 0.0f;
    StatOperations::Update(data, StatType::Block, -lowered, context, false);
}

}  // namespace Game::Gameplay::Operations
