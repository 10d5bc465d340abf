/*
 * Runs the use of attack items that carry a second effect. Execute stops at once when IsReady
 * fails; otherwise an attack finds its targets, works out a strength from a value for the used
 * rank, and goes either through CommonAttack or through BuildAttack and then Hit. The second
 * effect's place in that sequence is what sets many of these items apart: a debuff granted from
 * the BuildAttack callback lands before the hit, while GrantEach, Grant, SelfHarm and UpdateStat
 * run after it. The classes keep no state between uses, so whatever must be known from before the
 * hit is held in locals.
 */
#include "claw_machine/items/attack_side_effect_items.h"

#include <fmt/format.h>

#include "platform/console.h"
#include "run/base_gameplay_mode.h"

namespace Game::ClawMachine {

namespace Data = GConst::ItemData;

namespace {

// One strength for every target.
StrengthOf Fixed(float strength) {
    // Captured by value because the returned callable outlives this call; the entity argument only
    // fits the StrengthOf signature.
    return [strength](const std::shared_ptr<Entity>&) { return strength; };
}

}  // namespace

void Item_1027::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    // The hit goes before the buff, and the tests pin that clip order. Neither step depends on the
    // other finding a target.
    Attack(data, context, rank);
    Buff(data, context, rank);
}

void Item_1027::Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1027::GetBaseATKAt(rank));
}

void Item_1027::Buff(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    // The user is looked up through FindTargets, so a use without a valid Self target grants to
    // nobody.
    GrantEach(data, context, FindTargets(data, context, TargetType::Self), PassiveType::Buff,
              Data::Item1027::PassiveId, Data::Item1027::GetPassiveStackAt(rank), KEY);
}

void Item_1108::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    Attack(data, context, rank);
    Buff(data, context, rank);
}

void Item_1108::Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1108::GetBaseATKAt(rank));
}

void Item_1108::Buff(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    GrantEach(data, context, FindTargets(data, context, TargetType::Self), PassiveType::Buff,
              Data::Item1108::PassiveId, Data::Item1108::GetPassiveStackAt(rank), KEY);
}

void Item_1051::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    // The count must come from the list the attack worked on: a new lookup after the hit could
    // miss enemies it killed and shrink the buff.
    const Targets targets = Attack(data, context, rank);
    Buff(data, context, static_cast<int32_t>(targets.size()), rank);
}

Targets Item_1051::Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    return CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1051::GetBaseATKAt(rank));
}

void Item_1051::Buff(BaseGameplayModeData& data, const EventContext& context, int32_t targetsCount,
                     int32_t rank) {
    // At rank 0, 2 stacks per target give 3 * 2 = 6 for three enemies; no targets give 0.
    GrantEach(data, context, FindTargets(data, context, TargetType::Self), PassiveType::Buff,
              Data::Item1051::PassiveId, targetsCount * Data::Item1051::GetPassiveStackAt(rank), KEY);
}

void Item_1053::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Both target lists are checked before anything is hit or granted, so a missing enemy or a
    // missing user cancels the whole use.
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) {
        platform::Console::Error("No target found");
        return;
    }
    const Targets buffTargets = FindTargets(data, context, TargetType::Self);
    if (buffTargets.empty()) {
        platform::Console::Error("No buff target found");
        return;
    }
    // Only the first target decides the stack count, and front() relies on the empty check above.
    // Health is read before Hit, since afterwards an enemy that had been unwounded could look
    // wounded.
    const float maxHealth = StatOf(targets.front(), StatType::MaxHealth);
    const float currentHealth = StatOf(targets.front(), StatType::CurrentHealth);
    platform::Console::Log(fmt::format("Enemy max hp: {}", maxHealth));
    platform::Console::Log(fmt::format("Enemy hp: {}", currentHealth));
    const int32_t rank = UsedRank(context);
    // Any missing health selects the first value. At rank 0 an enemy at 500 of 1000 gives 1 stack,
    // one at full health gives 2.
    const int32_t stacks = maxHealth > currentHealth ? Data::Item1053::GetPassiveStackAt(rank)
                                                     : Data::Item1053::GetPassiveStackInsteadAt(rank);
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE,
                                        Fixed(StrengthFormula(context, Data::Item1053::GetBaseATKAt(rank))));
    Hit(data, records);
    GrantEach(data, context, buffTargets, PassiveType::Buff, Data::Item1053::PassiveId, stacks, KEY);
}

void Item_1055::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    // Taken before the attack and used for both the strength and the choice of grant, so nothing
    // the hit changes can alter either.
    const int32_t lifeStealStack = StacksOf(context.Source, Data::Item1055::PassiveId);
    Attack(data, context, lifeStealStack, rank);
    const int32_t stacks = lifeStealStack >= 1 ? Data::Item1055::GetPassiveStack1At(rank)
                                               : Data::Item1055::GetPassiveStack2At(rank);
    // Goes straight to context.Source without a Self lookup or a look at the attack's result, so
    // an empty enemy line does not stop it.
    Grant(data, context, context.Source, PassiveType::Buff, Data::Item1055::PassiveId, stacks, KEY);
}

void Item_1055::Attack(BaseGameplayModeData& data, const EventContext& context, int32_t lifeStealStack,
                       int32_t rank) {
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // The + 1 keeps the plain base attack when there are no stacks. At rank 0 with base 5, 2
    // stacks give 5 * 3 = 15. The factor scales the table value that goes into StrengthFormula,
    // not the formula's result.
    const float base = Data::Item1055::GetBaseATKAt(rank) * static_cast<float>(lifeStealStack + 1);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, Fixed(StrengthFormula(context, base)));
    Hit(data, records);
}

void Item_1037::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    // Also guards the two divisions by count below.
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const int32_t count = static_cast<int32_t>(targets.size());
    // The result of the formula is divided, so the targets share one total: 25 at rank 0 becomes
    // 6.25 each for four enemies.
    const float strength =
        StrengthFormula(context, Data::Item1037::GetBaseATKAt(rank)) / static_cast<float>(count);
    // Integer division drops the remainder: a total of 6 is 2 each for three targets but 1 each
    // for four, and more targets than stacks gives 0.
    const int32_t stacks = Data::Item1037::GetPassiveStackAt(rank) / count;
    // The callback runs for a target while its record is built, so the debuff is laid before Hit.
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, Fixed(strength),
                                        [&](const auto&, EventContext& targetContext) {
                                            GrantOn(data, targetContext, PassiveType::Debuff,
                                                    Data::Item1037::PassiveId, stacks, KEY);
                                        });
    Hit(data, records);
}

void Item_1047::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const int32_t stacks = Data::Item1047::GetPassiveStackAt(rank);
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE,
                                        Fixed(StrengthFormula(context, Data::Item1047::GetBaseATKAt(rank))),
                                        [&](const auto&, EventContext& targetContext) {
                                            GrantOn(data, targetContext, PassiveType::Debuff,
                                                    Data::Item1047::PassiveId, stacks, KEY);
                                        });
    Hit(data, records);
}

void Item_1048::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    // A multiplier, not a final count: 2 at rank 1 turns 3 stacks of PassiveId2 into 6 of
    // PassiveId1.
    const int32_t perStack = Data::Item1048::GetPassiveStack1At(rank);
    AttackRecords records = BuildAttack(
        context, targets, TARGET_TYPE, DAMAGE_TYPE,
        Fixed(StrengthFormula(context, Data::Item1048::GetBaseATKAt(rank))),
        [&](const std::shared_ptr<Entity>& target, EventContext& targetContext) {
            // Read per target while building, so stacks laid earlier in the grab count.
            const int32_t stacks = perStack * StacksOf(target, Data::Item1048::PassiveId2);
            // The PassiveId2 stacks are read here, not spent. A target without them yields 0, and
            // the tests then expect no grant clip.
            GrantOn(data, targetContext, PassiveType::Debuff, Data::Item1048::PassiveId1, stacks, KEY);
        });
    Hit(data, records);
}

void Item_1068::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const int32_t stacks = Data::Item1068::GetPassiveStackAt(rank);
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE,
                                        Fixed(StrengthFormula(context, Data::Item1068::GetBaseATKAt(rank))),
                                        [&](const auto&, EventContext& targetContext) {
                                            GrantOn(data, targetContext, PassiveType::Debuff,
                                                    Data::Item1068::PassiveId, stacks, KEY);
                                        });
    // The third argument repeats the hit, while the grant was already made once during the build:
    // the tests expect three hits and a single grant.
    Hit(data, records, Data::Item1068::GetAttackTimeAt(rank));
}

void Item_1083::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const int32_t stacks = Data::Item1083::GetPassiveStackAt(rank);
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE,
                                        Fixed(StrengthFormula(context, Data::Item1083::GetBaseATKAt(rank))),
                                        [&](const auto&, EventContext& targetContext) {
                                            GrantOn(data, targetContext, PassiveType::Debuff,
                                                    Data::Item1083::PassiveId, stacks, KEY);
                                        });
    Hit(data, records);
}

void Item_1091::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    // The hit is done when CommonAttack returns, so the debuff cannot influence it.
    const Targets targets =
        CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1091::GetBaseATKAt(rank));
    // Also to a target the hit killed.
    GrantEach(data, context, targets, PassiveType::Debuff, Data::Item1091::PassiveId,
              Data::Item1091::GetPassiveStackAt(rank), KEY);
}

void Item_1092::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    const Targets targets =
        CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1092::GetBaseATKAt(rank));
    // Uses the list the attack returned; after a kill, a new FurthestEnemy lookup could pick a
    // different enemy.
    GrantEach(data, context, targets, PassiveType::Debuff, Data::Item1092::PassiveId,
              Data::Item1092::GetPassiveStackAt(rank), KEY);
}

void Item_1118::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    const Targets targets =
        CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1118::GetBaseATKAt(rank));
    if (targets.empty()) return;
    // Strength stacks as they stand after the hit.
    const int32_t stacks =
        Data::Item1118::GetPassiveStackAt(rank) * StacksOf(context.Source, Data::Item1118::PassiveId2);
    // At rank 1, 3 stacks of PassiveId2 on the user give 2 * 3 = 6 on the target; with none the
    // product is 0.
    GrantEach(data, context, targets, PassiveType::Debuff, Data::Item1118::PassiveId1, stacks, KEY);
}

void Item_1011::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // False keeps the item's own damage type out of the self-hit: the tests give the item another
    // type and still expect plain Pierce.
    SelfHarm(data, context, DAMAGE_TYPE, false, [](const std::shared_ptr<Entity>& user) {
        return StatOf(user, StatType::MaxHealth) * MAX_HP_PERCENT;
    });
}

void Item_1042::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // With no enemy the attack does nothing, and the user is still harmed.
    AttackEnemy(data, context, UsedRank(context));
    SelfDamage(data, context);
}

void Item_1042::AttackEnemy(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1042::GetBaseATKAt(rank));
}

void Item_1042::SelfDamage(BaseGameplayModeData& data, const EventContext& context) {
    const float grabbed = static_cast<float>(GrabbedItemCount(data));
    // True, unlike in Item_1011, lets the item's own damage type join the self-hit. The loss grows
    // with the grab: 100 max health at 5 percent with three items is 15.
    SelfHarm(data, context, DAMAGE_TYPE, true, [grabbed](const std::shared_ptr<Entity>& user) {
        return StatOf(user, StatType::MaxHealth) * Data::Item1042::PercentHealthLost * grabbed;
    });
}

void Item_1052::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1052::GetBaseATKAt(UsedRank(context)));
    // Comes even if CommonAttack found no one, since its result is not looked at.
    SelfHarm(data, context, SELF_DAMAGE_TYPE, false, [](const std::shared_ptr<Entity>& user) {
        return StatOf(user, StatType::MaxHealth) * Data::Item1052::HealthLost;
    });
}

void Item_1116::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Must come before ChangeStat, which halves the Block the strength is read from; swapped, 10
    // Block at rank 0 would hit for 15 instead of 30.
    Attack(data, context, UsedRank(context));
    ChangeStat(data, context);
}

void Item_1116::Attack(BaseGameplayModeData& data, const EventContext& context, int32_t rank) {
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // The product is used as it is, without StrengthFormula. At rank 1, 10 Block * 4.5 = 45.
    const float strength = StatOf(context.Source, StatType::Block) * Data::Item1116::GetDamageByBlockAt(rank);
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, Fixed(strength));
    Hit(data, records);
}

void Item_1116::ChangeStat(BaseGameplayModeData& data, const EventContext& context) {
    // The value passed is a negative change, not the new Block: 10 Block gives -5, which leaves 5.
    for (const auto& user : FindTargets(data, context, TargetType::Self))
        UpdateStat(data, context, user, StatType::Block, -0.5f * StatOf(user, StatType::Block), true);
}

}  // namespace Game::ClawMachine
