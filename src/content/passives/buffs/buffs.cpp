/*
 * Implements battle buffs as a gate and an effect. IsValidContext() decides whether an event
 * concerns the buff; TryInvoke() then works out a value, usually from stack count, strength and a
 * stat of the owner, and passes it to an operation class or a damage manager. The gate has to come
 * first, since some effects dereference context parts that only the gate has checked. Buffs that
 * leave a lasting modifier tied to their stacks also have a Remove() to refresh or withdraw it,
 * while the healing ones use up a stack each time they trigger.
 */
#include "content/passives/buffs/buffs.h"

#include <memory>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/passives/logic_helpers.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/enemy_entity.h"
#include "run/find_target.h"
#include "run/operations/attack_operations.h"
#include "run/operations/heal_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::Buffs {

namespace Ops = Gameplay::Operations;
using Detail::IsOwnAddition;
using Detail::IsOwnEvent;
using Detail::OwnerIn;
using Detail::Triggered;

namespace {

// Heals the owner, then takes one stack of the buff that healed.
void HealThenConsume(BaseGameplayModeData& data, Entity& owner, int32_t buffId, float amount,
                     const EventContext& context) {
    // One context serves both operations. The caller has already computed the amount from the full
    // stack count, so the stack taken afterwards affects only the next trigger. Exactly one stack
    // goes, however many there are.
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    Ops::HealOperations::Execute(data, amount, copy);
    Ops::PassiveOperations::Remove(data, PassiveType::Buff, buffId, 1, copy);
}

// Shared by gaining and losing stacks. The value is the whole bonus for the given stack count, not
// the difference to the previous one, so both paths must use the same KEY for the modifier. At
// strength 1, three stacks give three times ATTACK_RATIO_EACH_STACK, and zero stacks give 0.
bool Recalculate201(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                    const EventContext& context) {
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    // Without an owner in the context there is nobody to modify, so this reports failure before
    // touching a stat.
    if (!copy.Target) return false;
    const StatModifier modifier(strength * Buff_201::ATTACK_RATIO_EACH_STACK * static_cast<float>(stack),
                                StatModifierType::BaseMultiplicative, LifeTimeType::Battle, Buff_201::KEY);
    return Ops::StatOperations::TryAddModifier(data, StatType::Attack, modifier, copy, false, 0);
}

}  // namespace

bool Buff_201::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool Buff_201::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    return Recalculate201(data, owner, stack, strength, context);
}
void Buff_201::Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                      EventContext& context) {
    // Losing stacks recomputes the bonus from the count passed in instead of subtracting a share.
    Recalculate201(data, owner, stack, strength, context);
}

bool Buff_202::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::Attacking)) return false;
    // Written as a negated comparison so that a NaN strength is rejected along with zero and
    // negative ones. It also guarantees the Damage that TryInvoke() dereferences.
    if (!context.Damage || !(context.Damage->Strength > 0)) return false;
    // An enemy's attack qualifies as it is, whereas a player's attack counts only when an item is
    // behind it.
    return owner.type == EntityType::Enemy || (owner.type == EntityType::Player && context.Item);
}
bool Buff_202::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float strength,
                         EventContext& context) {
    // Heals a quarter of the attack's damage strength: 12 at buff strength 1 gives 3. The stack
    // count does not enlarge the heal; it decides how many attacks will heal.
    HealThenConsume(data, owner, BUFF_ID, 0.25f * context.Damage->Strength * strength, context);
    return true;
}

bool Buff_203::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::BeingAttacked)) return false;
    // The counter needs someone to answer.
    if (!context.Target || Detail::Is(context.Target, owner)) return false;
    // Only direct attacks are answered, so damage from passives passes without a counter.
    if (!context.Damage || context.Damage->DamageSource != DamageSource::Attack) return false;
    if (Detail::Is(context.Damage->Owner, owner)) return false;
    // The hit of a counterattack reaches here marked as an attack (the taking-damage step marks
    // every hit so); its record still names the counter's passive, so it is never answered.
    return !(context.Passive && context.Passive->type == PassiveType::Buff &&
             context.Passive->configId == 203);
}
bool Buff_203::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Roles swap for the counter: the owner becomes attacker and source, and the context's target,
    // whose presence the gate has checked, becomes the receiver.
    const auto self = OwnerIn(context, owner);
    Damage damage;
    damage.Owner = self;
    damage.Attacker = self;
    damage.Receiver = context.Target;
    // Scales linearly with stacks, so two stacks hit twice as hard in one counter instead of
    // striking twice. No stack is used up here.
    damage.Strength =
        Detail::StatOf(owner, StatType::Attack) * ATTACK_DAMAGE_RATIO * strength * static_cast<float>(stack);
    damage.TargetType = TargetType::NearestEnemy;
    damage.Type = DamageType::Normal;
    // Marks the counter as passive damage, which the gate above does not accept as a reason to
    // answer.
    damage.DamageSource = DamageSource::Passive;
    EventContext copy = Triggered(context, context.Target);
    copy.Source = self;
    // The item belongs to the incoming attack and must not be credited with the counter.
    copy.Item = nullptr;
    copy.Damage = damage;
    return Ops::AttackOperations::TryExecute(data, damage, copy);
}

bool Buff_206::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::EndingTurn);
}
bool Buff_206::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Read before the stack is consumed, so the heal shrinks turn by turn: with the other values
    // unchanged, three stacks heal 3, then 2, then 1 shares.
    const float amount = Detail::StatOf(owner, StatType::HealAmplify) * HEAL_AMPLIFY_RATIO *
                         static_cast<float>(stack) * strength;
    HealThenConsume(data, owner, BUFF_ID, amount, context);
    return true;
}

bool Buff_207::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool Buff_207::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    // The modifier does not depend on the stack count; a single one under LOGIC_KEY covers any
    // number of stacks.
    return owner.InputDamageManager().AddDamageModifier(std::make_shared<NullifyDamageModifier>(), LOGIC_KEY);
}
void Buff_207::Remove(BaseGameplayModeData&, Entity& owner, int32_t stack, float, EventContext&) {
    // Losing some of several stacks must keep the protection, so the modifier goes only when none
    // is left.
    if (stack < 1) owner.InputDamageManager().RemoveDamageModifier(LOGIC_KEY);
}

bool Buff_208::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
bool Buff_208::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Defense is read anew at each turn start, so a change to it counts from the next trigger on.
    // The bonus is limited to the start phase and does not pile up over the battle.
    const StatModifier modifier(Detail::StatOf(owner, StatType::Defense) * DEFENSE_RATIO_EACH_STACK *
                                    strength * static_cast<float>(stack),
                                StatModifierType::BaseAdditive, LifeTimeType::StartPhase, LOGIC_KEY);
    return Ops::StatOperations::TryAddModifier(data, StatType::BlockGainOnStartTurn, modifier,
                                               Triggered(context, OwnerIn(context, owner)), false, 0);
}

bool Buff_213::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
bool Buff_213::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Each stack keeps a quarter of the block held at this moment: block 20 at strength 1 gives 5
    // for one stack and 20 for four. The result is not capped here.
    const StatModifier modifier(
        Detail::StatOf(owner, StatType::Block) * 0.25f * strength * static_cast<float>(stack),
        StatModifierType::BaseAdditive, LifeTimeType::StartPhase, LOGIC_KEY);
    return Ops::StatOperations::TryAddModifier(data, StatType::BlockRetainOnStartTurn, modifier,
                                               Triggered(context, OwnerIn(context, owner)), false, 0);
}

bool Buff_214::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
bool Buff_214::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Only whole stacks can be granted. Three stacks at strength 0.5 make 1.5 and grant 1; one
    // stack makes 0.5, which becomes 0 and returns false without a grant.
    const int32_t count = Detail::Floored(static_cast<float>(stack) * strength);
    if (count < 1) return false;
    Ops::PassiveOperations::Add(data, AddingPassiveRequest(PassiveType::Buff, BUFF_ID, count, LOGIC_KEY),
                                Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool Buff_217::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool Buff_217::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    // Works on outgoing damage, unlike 207, which changes what the owner takes. Stack and strength
    // play no part.
    return owner.OutputDamageManager().AddDamageModifier(std::make_shared<SwordDealCriticalDamageModifier>(),
                                                         LOGIC_KEY);
}
void Buff_217::Remove(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    owner.OutputDamageManager().RemoveDamageModifier(LOGIC_KEY);
}

bool Buff_218::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return owner.type == EntityType::Player && IsOwnEvent(owner, context, EventType::BeingSlay);
}
bool Buff_218::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Rounded down once, after all factors are multiplied, and then used unchanged for each enemy.
    const int32_t count = Detail::Floored(static_cast<float>(stack) * POISON_STACK * strength);
    if (count < 1) return false;
    // Targets are looked up from the owner's side and position, and each enemy gets a context of
    // its own. With no living enemy the loop does nothing and the buff still reports success.
    for (const auto& enemy :
         FindTarget::FindAliveTarget(data, owner.type, owner.index, TargetType::AllEnemies))
        Ops::PassiveOperations::Add(data,
                                    AddingPassiveRequest(PassiveType::Debuff, DEBUFF_ID, count, LOGIC_KEY),
                                    Triggered(context, enemy));
    return true;
}

bool Buff_219::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return owner.type == EntityType::Enemy && IsOwnEvent(owner, context, EventType::BeingSlay);
}
bool Buff_219::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t stack, float strength,
                         EventContext& context) {
    // Reuses the enemy intent bound to this id, so a change to that intent changes this buff too.
    // In the intent tests one execution puts two items of 1017 into an empty hand.
    const auto intent = Quendar::Core::TypeBinder::Binded<IIntent>::Get("124");
    if (!intent) return false;
    const int32_t times = Detail::Floored(static_cast<float>(stack) * strength);
    for (int32_t i = 0; i < times; ++i) {
        // A fresh copy for each repetition keeps anything the intent writes into its context from
        // reaching the next one or the caller.
        EventContext copy = context;
        copy.EventType = EventType::PassiveTriggered;
        copy.Item = nullptr;
        intent->Execute(data, copy);
    }
    return true;
}

bool Buff_220::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::EndingTurn);
}
bool Buff_220::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                         EventContext& context) {
    // Follows the same pattern as 206 with a fixed factor of 2: heal amplify 10 with one stack at
    // strength 1 heals 20, and then that stack is gone.
    const float amount =
        2.0f * Detail::StatOf(owner, StatType::HealAmplify) * static_cast<float>(stack) * strength;
    HealThenConsume(data, owner, 220, amount, context);
    return true;
}

}  // namespace Game::Passives::Buffs
