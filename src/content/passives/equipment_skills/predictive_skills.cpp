// The stat-bonus equipment skills that also show before a run.
#include <string>

#include "content/passives/equipment_skills/equipment_skills.h"
#include "content/passives/logic_helpers.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::EquipmentSkills {

namespace {

using Gameplay::Operations::StatOperations;

// Percentages of the base for the four main stats, points added for the two critical ones.
StatModifierType TypeOf(StatType type) {
    // Only the two critical stats take the additive type; MaxHealth and any other stat fall
    // through to the multiplicative one, so a new stat that needs flat points must be added to
    // this test.
    return type == StatType::CriticalChance || type == StatType::CriticalDamage
               ? StatModifierType::BaseAdditive
               : StatModifierType::BaseMultiplicative;
}

}  // namespace

// The skill reacts only when Detail::IsOwnAddition accepts the event for this owner; the mode data
// plays no part in the decision.
bool PredictiveSkill::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return Detail::IsOwnAddition(owner, context);
}

// Writes one modifier per entry of stats_, in table order, under the skill's own key. A failed
// write does not stop the loop, so later stats are still attempted.
bool PredictiveSkill::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                EventContext& context) {
    const auto copy = Detail::Triggered(context, Detail::OwnerIn(context, owner));
    // One key serves both the read of the present value and the write below, so both address the
    // same modifier entry.
    const std::string key = key_;
    // Starts as true, so an empty stat table would report success.
    bool wrote = true;
    for (const SkillStat& stat : stats_) {
        float value = stat.percentage;
        // Under Scaling::Fixed this step is skipped and stack and strength are ignored. Otherwise
        // a percentage of 0.1 with stack 2 and strength 1.5 gives 0.3, and a stack of 0 gives 0.
        if (scaling_ == Scaling::ByStackAndStrength)
            value = static_cast<float>(stack) * stat.percentage * strength;
        // The modifier written carries the running total, not just the increment: with 0.3 already
        // held under the key and 0.3 newly computed, 0.6 is passed on. Dropping this read would
        // lose the earlier amount from that total.
        value += owner.StatManager().GetModifierValue(stat.type, key);
        const StatModifier modifier(value, TypeOf(stat.type), LifeTimeType::None, key);
        // Max health goes through its own operation, while the other stats share the general one.
        // The assignment overwrites the previous outcome, so after the loop only the last entry's
        // result remains.
        wrote = stat.type == StatType::MaxHealth
                    ? StatOperations::IncreaseMaxHealth(data, modifier, copy)
                    : StatOperations::TryAddModifier(data, stat.type, modifier, copy, true, 0);
    }
    // With Result::LastWrite a two-stat skill whose first write fails and second succeeds returns
    // true, and the reverse returns false. Result::Always returns true whatever the writes did.
    return result_ == Result::Always || wrote;
}

// Applies the bonuses straight to the given stat manager, with no event or mode data. Scaling is
// not consulted: each stat gets its plain percentage, which equals the TryInvoke amount for stack
// 1 and strength 1. Max health takes the same route as the other stats here, and write results are
// ignored. Since the held value is read first, a second call on the same manager builds on what
// the first one stored.
void PredictiveSkill::PredictStatUpdate(StatManager& statManager) {
    const std::string key = key_;
    for (const SkillStat& stat : stats_)
        statManager.TryAddStatModifier(
            stat.type, StatModifier(statManager.GetModifierValue(stat.type, key) + stat.percentage,
                                    TypeOf(stat.type), LifeTimeType::None, key));
}

namespace {
// Tables like this one have static storage, so they outlive every skill object built from them;
// constexpr also requires the class constants to be compile-time values.
constexpr SkillStat kStats3001[] = {
    {EquipmentSkill_3001::STAT_TYPE, EquipmentSkill_3001::MODIFIER_PERCENTAGE}};
}  // namespace

EquipmentSkill_3001::EquipmentSkill_3001()
    : PredictiveSkill(KEY, kStats3001, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3002[] = {
    {EquipmentSkill_3002::STAT_TYPE, EquipmentSkill_3002::MODIFIER_PERCENTAGE}};
}  // namespace

EquipmentSkill_3002::EquipmentSkill_3002()
    : PredictiveSkill(KEY, kStats3002, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3003[] = {
    {EquipmentSkill_3003::STAT_TYPE, EquipmentSkill_3003::MODIFIER_PERCENTAGE}};
}  // namespace

EquipmentSkill_3003::EquipmentSkill_3003()
    : PredictiveSkill(KEY, kStats3003, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3004[] = {
    {EquipmentSkill_3004::STAT_TYPE, EquipmentSkill_3004::MODIFIER_PERCENTAGE}};
}  // namespace

EquipmentSkill_3004::EquipmentSkill_3004()
    : PredictiveSkill(KEY, kStats3004, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3005[] = {
    {EquipmentSkill_3005::STAT_TYPE_1, EquipmentSkill_3005::STAT_PERCENTAGE_1},
    {EquipmentSkill_3005::STAT_TYPE_2, EquipmentSkill_3005::STAT_PERCENTAGE_2}};
}  // namespace

// The one skill here with Scaling::Fixed: its two percentages are added unscaled on each
// invocation, whatever the stack or strength.
EquipmentSkill_3005::EquipmentSkill_3005()
    : PredictiveSkill(KEY, kStats3005, Scaling::Fixed, Result::LastWrite) {}

namespace {
// Order matters with Result::LastWrite: the second entry's write decides what TryInvoke returns,
// so swapping the rows can change the reported result.
constexpr SkillStat kStats3006[] = {
    {EquipmentSkill_3006::STAT_TYPE_1, EquipmentSkill_3006::STAT_PERCENTAGE_1},
    {EquipmentSkill_3006::STAT_TYPE_2, EquipmentSkill_3006::STAT_PERCENTAGE_2}};
}  // namespace

EquipmentSkill_3006::EquipmentSkill_3006()
    : PredictiveSkill(KEY, kStats3006, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3007[] = {
    {EquipmentSkill_3007::STAT_TYPE_1, EquipmentSkill_3007::STAT_PERCENTAGE_1},
    {EquipmentSkill_3007::STAT_TYPE_2, EquipmentSkill_3007::STAT_PERCENTAGE_2}};
}  // namespace

// Result::Always makes the invocation count as successful even if both stat writes are refused.
EquipmentSkill_3007::EquipmentSkill_3007()
    : PredictiveSkill(KEY, kStats3007, Scaling::ByStackAndStrength, Result::Always) {}

namespace {
constexpr SkillStat kStats3013[] = {
    {EquipmentSkill_3013::STAT_TYPE_1, EquipmentSkill_3013::STAT_PERCENTAGE_1},
    {EquipmentSkill_3013::STAT_TYPE_2, EquipmentSkill_3013::STAT_PERCENTAGE_2}};
}  // namespace

EquipmentSkill_3013::EquipmentSkill_3013()
    : PredictiveSkill(KEY, kStats3013, Scaling::ByStackAndStrength, Result::Always) {}

namespace {
constexpr SkillStat kStats3035[] = {{EquipmentSkill_3035::STAT_TYPE, EquipmentSkill_3035::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3035::EquipmentSkill_3035()
    : PredictiveSkill(KEY, kStats3035, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3036[] = {{EquipmentSkill_3036::STAT_TYPE, EquipmentSkill_3036::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3036::EquipmentSkill_3036()
    : PredictiveSkill(KEY, kStats3036, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3037[] = {{EquipmentSkill_3037::STAT_TYPE, EquipmentSkill_3037::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3037::EquipmentSkill_3037()
    : PredictiveSkill(KEY, kStats3037, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3038[] = {{EquipmentSkill_3038::STAT_TYPE, EquipmentSkill_3038::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3038::EquipmentSkill_3038()
    : PredictiveSkill(KEY, kStats3038, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3039[] = {{EquipmentSkill_3039::STAT_TYPE, EquipmentSkill_3039::STAT_PERCENTAGE}};
}  // namespace

// Scales like its single-stat neighbours, but a refused write is still reported as success.
EquipmentSkill_3039::EquipmentSkill_3039()
    : PredictiveSkill(KEY, kStats3039, Scaling::ByStackAndStrength, Result::Always) {}

namespace {
constexpr SkillStat kStats3054[] = {{EquipmentSkill_3054::STAT_TYPE, EquipmentSkill_3054::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3054::EquipmentSkill_3054()
    : PredictiveSkill(KEY, kStats3054, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3055[] = {{EquipmentSkill_3055::STAT_TYPE, EquipmentSkill_3055::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3055::EquipmentSkill_3055()
    : PredictiveSkill(KEY, kStats3055, Scaling::ByStackAndStrength, Result::LastWrite) {}

namespace {
constexpr SkillStat kStats3056[] = {{EquipmentSkill_3056::STAT_TYPE, EquipmentSkill_3056::STAT_PERCENTAGE}};
}  // namespace

EquipmentSkill_3056::EquipmentSkill_3056()
    : PredictiveSkill(KEY, kStats3056, Scaling::ByStackAndStrength, Result::Always) {}

}  // namespace Game::Passives::EquipmentSkills
