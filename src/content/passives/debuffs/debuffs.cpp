/*
 * Turns a holder's debuff stacks into damage, lost claws, stat modifiers or a lost battle.
 * IsValidContext decides whether an event concerns the debuff, and TryInvoke then works with the
 * stack and strength it is handed. The damage debuffs size their hit with HealthShare and send it
 * through HurtSelf. The two stat debuffs rewrite one keyed modifier through Recalculate, on
 * additions and removals alike. Debuffs that use themselves up do so through
 * PassiveOperations::Remove, so the stack count is kept by the run model and not here.
 */
#include "content/passives/debuffs/debuffs.h"

#include <algorithm>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "content/passives/logic_helpers.h"
#include "platform/tasks/detached.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/player_entity.h"
#include "run/operations/attack_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::Debuffs {

namespace Ops = Gameplay::Operations;
using Detail::IsOwnAddition;
using Detail::IsOwnEvent;
using Detail::OwnerIn;
using Detail::Triggered;

namespace {

// A share of a health stat per stack, worked in double and narrowed once: in single precision
// 5 x 1 % of 200 comes to 9.999999, which the attack floors to 9.
float HealthShare(int32_t stack, float ratio, float strength, float health) {
    // In double, 5 x 0.01f x 1 x 200 is about 9.9999998. Floats near 10 lie about 0.000001 apart,
    // so the single narrowing at the end rounds this to exactly 10.
    return static_cast<float>(static_cast<double>(stack) * static_cast<double>(ratio) *
                              static_cast<double>(strength) * static_cast<double>(health));
}

// Damage over time goes through the whole attack pipeline, so vulnerability, modifiers and block
// apply as to any hit.
void HurtSelf(BaseGameplayModeData& data, Entity& owner, float strength, DamageType type, bool withAttacker,
              const EventContext& context) {
    const auto self = OwnerIn(context, owner);
    Damage damage;
    damage.Owner = self;
    // Recoil passes false and its hit carries no attacker; poison, bleeding and decay name the
    // holder as attacker and receiver both.
    damage.Attacker = withAttacker ? self : nullptr;
    damage.Receiver = self;
    damage.Strength = strength;
    damage.TargetType = TargetType::Self;
    damage.Type = type;
    damage.DamageSource = DamageSource::Passive;
    // The trigger's context is const here, so the attack gets a local copy that names the holder
    // as target.
    EventContext copy = Triggered(context, self);
    Ops::AttackOperations::TryExecute(data, damage, copy);
}

// Writes the full value for the current stack under the debuff's key, not the difference to the
// last one. Callers therefore need not know the previous stack.
bool Recalculate(BaseGameplayModeData& data, Entity& owner, StatType stat, StatModifierType type, float value,
                 const char* key, const EventContext& context) {
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    // Without a target there is no entity to modify, so nothing is written and the caller reports
    // that it did not act.
    if (!copy.Target) return false;
    return Ops::StatOperations::TryAddModifier(data, stat, StatModifier(value, type, LifeTimeType::None, key),
                                               copy, false, 0);
}

// Three stacks at strength 1 give -0.1 x 3 = -0.3 of the base attack. A stack of 0 writes a zero
// modifier, which cancels the effect without a separate delete.
bool Recalculate305(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                    const EventContext& context) {
    return Recalculate(data, owner, StatType::Attack, StatModifierType::BaseMultiplicative,
                       Debuff_305::ATTACK_RATIO_EACH_STACK * static_cast<float>(stack) * strength,
                       Debuff_305::KEY, context);
}

// Additive, unlike the attack debuff: four stacks at strength 1 add 0.05 x 4 = 0.2 to the extra
// damage taken.
bool Recalculate306(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                    const EventContext& context) {
    return Recalculate(data, owner, StatType::AdditionalDamageTakenPercentage, StatModifierType::BaseAdditive,
                       Debuff_306::MULTIPLIER_PER_STACK * static_cast<float>(stack) * strength,
                       Debuff_306::KEY, context);
}

}  // namespace

bool Debuff_301::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
// Ten stacks at strength 1 on 200 maximum health hit for 0.01 x 10 x 200 = 20; the next turn start
// works with eight stacks and hits for 16.
bool Debuff_301::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    HurtSelf(
        data, owner,
        HealthShare(stack, MAX_HEALTH_RATIO_EACH_STACK, strength, Detail::StatOf(owner, StatType::MaxHealth)),
        DamageType::Pierce, true, context);
    // Comes after the hit, so the damage is dealt while the stacks that caused it are still there.
    Ops::PassiveOperations::Remove(data, PassiveType::Debuff, DEBUFF_ID, STACK_REMOVE,
                                   Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool Debuff_302::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
// Same share of maximum health as poison, but dealt as normal damage and with no removal
// afterwards: three stacks on 200 maximum health cost 6 at each turn start until something else
// takes the stacks away.
bool Debuff_302::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    HurtSelf(
        data, owner,
        HealthShare(stack, MAX_HEALTH_RATIO_EACH_STACK, strength, Detail::StatOf(owner, StatType::MaxHealth)),
        DamageType::Normal, true, context);
    return true;
}

bool Debuff_303::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::EnqueuingToken);
}
// Converts full groups of five stacks into lost claws and keeps the remainder for a later turn. At
// strength 1, twelve stacks cost two claws and leave two stacks.
bool Debuff_303::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    const int32_t n = Detail::Floored(static_cast<float>(stack) * strength);
    // Below one full group no claw is due, and without a player there is no claw queue to take
    // from. Both cases leave the stacks untouched.
    if (n < INVOKE_STACK || !data.player) return false;
    // The claw slots of the hero's class; no record means no slot, and the indexer says why.
    int32_t slots = 0;
    if (const auto classes = Config::Loader::Class::Config())
        if (const auto* record = (*classes)[data.player->configId.MainId()])
            slots = static_cast<int32_t>(record->grabberIndices.size());
    // The class's slot count caps the loss: a floored value of 20 asks for four claws, but a hero
    // with three slots loses three. With no slots the loop does not run and no stacks are spent.
    const int32_t lost = std::min(n / INVOKE_STACK, slots);
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    auto& factory = data.animationClipFactory();
    // Each pass pays for one claw: five stacks, one animation clip and one dismissed claw go
    // together, so the stacks spent match the claws lost.
    for (int32_t i = 0; i < lost; ++i) {
        Ops::PassiveOperations::Remove(data, PassiveType::Debuff, DEBUFF_ID, INVOKE_STACK, copy);
        data.triggerScope->current().AppendAnimationClip(factory.CreateLostGrabberTokens());
        data.player->ClawManager().DismissNextClaw();
    }
    return true;
}

bool Debuff_304::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    // The comparison is strict: turn 13 still passes, and the first turn end that can lose the
    // battle is that of turn 14. Outside a battle there is no turn count to read.
    return IsOwnEvent(owner, context, EventType::EndingTurn) && data.combatData &&
           data.combatData->playerTurnCount > 13;
}
bool Debuff_304::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext&) {
    if (!data.combatData) return false;
    // Stored before the controller's hook starts, so the result can already be read whatever the
    // hook does first. It is stored even when there is no controller.
    data.combatData->battleResult = BattleResult(BattleResultOutcome::Lose, data.stage);
    // Started, not awaited: the battle flow reads the stored result. The controller is kept alive
    // while its hook runs.
    if (auto controller = data.combatController)
        platform::IgnoreCancellation(controller->OnCombatOverAsync(data, false, {}), controller).Forget();
    return true;
}

// Reacts to its own stacks being added; removals reach the same calculation through Remove below.
bool Debuff_305::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool Debuff_305::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    return Recalculate305(data, owner, stack, strength, context);
}
// Recomputes for the stack it is handed instead of subtracting a share, so repeated removals build
// up no rounding error. Remove has no result to report, so the outcome of the write is dropped.
void Debuff_305::Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                        EventContext& context) {
    Recalculate305(data, owner, stack, strength, context);
}

bool Debuff_306::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool Debuff_306::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    return Recalculate306(data, owner, stack, strength, context);
}
// Must stay the same calculation as TryInvoke, or the modifier would depend on whether the stack
// was reached from above or below.
void Debuff_306::Remove(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                        EventContext& context) {
    Recalculate306(data, owner, stack, strength, context);
}

bool Debuff_307::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    if (!IsOwnEvent(owner, context, EventType::Attacking)) return false;
    // An attack without a target counts as aimed at the other side; one on an entity of the
    // holder's own type does not trigger recoil.
    return !context.Target || context.Target->type != owner.type;
}
// Two stacks at strength 1 on 200 maximum health cost the holder 4 per triggering attack, as
// pierce damage. The stacks are kept.
bool Debuff_307::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    HurtSelf(
        data, owner,
        HealthShare(stack, MAX_HEALTH_RATIO_EACH_STACK, strength, Detail::StatOf(owner, StatType::MaxHealth)),
        DamageType::Pierce, false, context);
    return true;
}

bool Debuff_311::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::StartingTurn);
}
// The share is taken from the health left, so the hits shrink as it falls: five stacks cost 10 at
// 200 health but 5 at 100. The stacks are kept.
bool Debuff_311::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    HurtSelf(data, owner,
             HealthShare(stack, CURRENT_HEALTH_RATIO_EACH_STACK, strength,
                         Detail::StatOf(owner, StatType::CurrentHealth)),
             DamageType::Normal, true, context);
    return true;
}

// Refuses every event, and TryInvoke refuses as well, so holding stacks has no effect through this
// class.
bool Debuff_313::IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) {
    return false;
}
bool Debuff_313::TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) {
    return false;
}

bool Debuff_314::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::EndingTurn);
}
// Two stacks at strength 1 take 2 x 4 = 8 stacks of buff 201, then both debuff stacks go.
bool Debuff_314::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                           EventContext& context) {
    if (stack < 1) return false;
    const EventContext copy = Triggered(context, OwnerIn(context, owner));
    const int32_t drained =
        Detail::Floored(static_cast<float>(stack) * STRENGTH_REMOVE_EACH_STACK * strength);
    // Rounding down can leave nothing to drain: one stack at strength 0.2 gives 0.8, hence 0, and
    // the buff is left alone.
    if (drained > 0) Ops::PassiveOperations::Remove(data, PassiveType::Buff, BUFF_ID, drained, copy);
    // Removes the whole stack even when nothing was drained, so the debuff lasts one turn end at
    // most.
    Ops::PassiveOperations::Remove(data, PassiveType::Debuff, DEBUFF_ID, stack, copy);
    return true;
}

}  // namespace Game::Passives::Debuffs
