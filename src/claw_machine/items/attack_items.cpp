/*
 * Turns the use of an attack item into hits on enemies. Plain items hand their class constants and
 * a base value to CommonAttack. The others run the steps themselves: check readiness, find
 * targets, stop when there are none, work out the strength from the state of the battle, build the
 * records and pass them to Hit. The classes add no instance fields, so the grab, the stats and the
 * rank are read afresh from data and context at each use.
 */
#include "claw_machine/items/attack_items.h"

#include <algorithm>

#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "claw_machine/items/tuning_rank.h"
#include "config/tables/battle/enemy_config.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/enemy_entity.h"

namespace Game::ClawMachine {

namespace Data = GConst::ItemData;

// With attack 10, a base of 0.8 and no conversion deal 8; a conversion of 0.3 makes it (0.8 + 0.3)
// x 10 = 11. The target search is left to CommonAttack, so there is no check for an empty list
// here.
void Item_1020::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1020::GetBaseATKAt(UsedRank(context)));
}

void Item_1025::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1025::GetBaseATKAt(UsedRank(context)));
}

void Item_1026::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1026::GetBaseATKAt(UsedRank(context)));
}

void Item_1057::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1057::GetBaseATKAt(UsedRank(context)));
}

void Item_1058::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1058::GetBaseATKAt(UsedRank(context)));
}

void Item_1059::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1059::GetBaseATKAt(UsedRank(context)));
}

void Item_1063::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1063::GetBaseATKAt(UsedRank(context)));
}

void Item_1066::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1066::GetBaseATKAt(UsedRank(context)));
}

void Item_1067::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1067::GetBaseATKAt(UsedRank(context)));
}

void Item_1090::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1090::GetBaseATKAt(UsedRank(context)));
}

// BaseATK is one constant, so the rank is not read: at attack 10 both ranks hit for 20.
void Item_1121::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonAttack(data, context, TARGET_TYPE, DAMAGE_TYPE, Data::Item1121::BaseATK);
}

// BaseATK2 applies when this is the one item used in the grab. At rank 0 and attack 10 that is 15
// alone and 9 beside another usable item; an item with only passive effects does not spoil the
// bonus.
void Item_1021::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const float base = IsOnlyOneItemUsedThisGrab(data) ? Data::Item1021::GetBaseATK2At(rank)
                                                       : Data::Item1021::GetBaseATK1At(rank);
    const float strength = StrengthFormula(context, base);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

// The base is multiplied by the size of the grab, but the conversion is added once. Three grabbed
// items with base 0.4 and attack 10 give 0.4 x 3 x 10 = 12; a conversion of 0.3 would raise that
// to 15, not 21.
void Item_1034::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const float grabbed = static_cast<float>(GrabbedItemCount(data));
    const float conversion = StatOf(context.Item, StatType::AttackConversionRate);
    const float strength = (Data::Item1034::GetBaseATKAt(UsedRank(context)) * grabbed + conversion) *
                           StatOf(context.Source, StatType::Attack);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

// The comparison with SwordRequire is strict and the item counts itself when it is a Sword. At
// rank 0 and attack 10, four swords still hit for 15 and the fifth raises it to 35.
void Item_1036::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    const float base = SwordCountInHand(data) > Data::Item1036::SwordRequire
                           ? Data::Item1036::GetBaseATK2At(rank)
                           : Data::Item1036::GetBaseATK1At(rank);
    const float strength = StrengthFormula(context, base);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

// The rank plays no part here; only the number of swords scales the base. With no sword and no
// conversion the strength is 0, yet the records are still built and the targets are still hit for
// 0.
void Item_1038::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const float swords = static_cast<float>(SwordCountInHand(data));
    const float conversion = StatOf(context.Item, StatType::AttackConversionRate);
    // Attack is read from data.player here, while Item_1034 reads it from context.Source.
    const float strength =
        (swords * Data::Item1038::BaseATK + conversion) * StatOf(data.player, StatType::Attack);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

void Item_1041::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const Targets users = FindTargets(data, context, TargetType::Self);
    // The user's health ratio comes from the Self target, or from the event's source when that
    // search finds nobody.
    const float userRatio = HealthRatio(users.empty() ? context.Source : users.front());
    const float single = StrengthFormula(context, Data::Item1041::GetBaseATKAt(UsedRank(context)));
    // The strength is chosen per target, so one use can double on some targets and not on others.
    // Equal ratios do not double: two unhurt sides give the single strength.
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [&](const auto& target) {
        return HealthRatio(target) > userRatio ? single + single : single;
    });
    Hit(data, records);
}

void Item_1043::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    // Maximum health is the divisor for the lost share, so it is tested before use.
    const float max = StatOf(data.player, StatType::MaxHealth);
    // A player without maximum health has lost nothing (rather than a division by zero).
    const float lostPercent =
        max > 0 ? (max - StatOf(data.player, StatType::CurrentHealth)) / max * 100 : 0.0f;
    // The lost share is on a scale of 0 to 100, not 0 to 1. At 60 of 100 health it is 40, so a
    // base of 0.5 with 0.05 per percent gives 2.5, which is 25 at attack 10.
    const float base =
        Data::Item1043::GetBaseATKAt(rank) + lostPercent * Data::Item1043::GetAdditionalPerPercentAt(rank);
    const float conversion = StatOf(context.Item, StatType::AttackConversionRate);
    const float strength = (base + conversion) * StatOf(data.player, StatType::Attack);
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

namespace {

// Bosses and elites (and an enemy whose record is missing) are never executed.
bool CanBeExecuted(const std::shared_ptr<Entity>& entity) {
    // The cast gives null for a null entity as well as for one that is not an enemy, and both
    // count as not executable.
    const auto* enemy = dynamic_cast<const EnemyEntity*>(entity.get());
    if (!enemy || !enemy->Config()) return false;
    const Tier tier = enemy->Config()->tier;
    // This excludes two tiers rather than listing the allowed ones, so a tier added later would be
    // executable unless it is named here.
    return tier != Tier::Tier3 && tier != Tier::Tier4;
}

}  // namespace

void Item_1046::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const int32_t rank = UsedRank(context);
    // front() needs the empty check above. Only the first target is tested, but the outcome sets
    // the type and strength of all records, which matters if TARGET_TYPE is ever widened.
    const bool execute = CanBeExecuted(targets.front()) &&
                         HealthRatio(data.player) < Data::Item1046::GetHealthLowerRequireAt(rank);
    // An execution bypasses StrengthFormula, so neither the base value nor the formula's inputs
    // affect it.
    const float strength = execute ? 1.0f : StrengthFormula(context, Data::Item1046::GetBaseATKAt(rank));
    AttackRecords records = BuildAttack(context, targets, TARGET_TYPE, execute ? EXECUTE_TYPE : DAMAGE_TYPE,
                                        [strength](const auto&) { return strength; });
    Hit(data, records);
}

void Item_1061::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    // The upgraded item adds up every target's Block; the base one takes the largest.
    const bool upgraded = UsedRank(context) == 1;
    // Block is the whole strength: attack and conversion are left out, so Block 7 hits for 7. With
    // a single target the sum and the maximum are equal, and the ranks differ only when several
    // targets are found.
    float strength = 0;
    for (const auto& target : targets) {
        const float block = StatOf(target, StatType::Block);
        strength = upgraded ? strength + block : std::max(strength, block);
    }
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    Hit(data, records);
}

// The extra hits come from an integer division, so leftover stacks add nothing. With 2 base hits
// and one more per 3 stacks, 5 stacks give 2 + 1 = 3 hits and 6 stacks give 4.
void Item_1032::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) return;
    const float strength = StrengthFormula(context, Data::Item1032::GetBaseATKAt(UsedRank(context)));
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    // Strength stacks are read once the records stand, just before the first hit.
    const int32_t times = Data::Item1032::AttackTimes + StacksOf(context.Source, Data::Item1032::PassiveId) /
                                                            Data::Item1032::AdditionalPerStrength;
    // The targets are not searched again between repetitions, so a receiver killed by the first
    // hit still takes the later ones.
    Hit(data, records, times);
}

void Item_1056::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) {
        // Unlike the other items here, this one reports an empty target list before it returns.
        platform::Console::Error("No target found");
        return;
    }
    const int32_t rank = UsedRank(context);
    const float strength = StrengthFormula(context, Data::Item1056::GetBaseATKAt(rank));
    AttackRecords records =
        BuildAttack(context, targets, TARGET_TYPE, DAMAGE_TYPE, [strength](const auto&) { return strength; });
    // The rank raises both the strength and the number of hits: at attack 10, three hits of 4 at
    // rank 0 and four hits of 5 at rank 1.
    Hit(data, records, Data::Item1056::GetAttackTimeAt(rank));
}

}  // namespace Game::ClawMachine
