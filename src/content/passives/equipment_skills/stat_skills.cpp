// The equipment skills that act on the hero's stats and damage rules during a run: economy
// bonuses, synergies, stats that grow as the run goes on, and damage against bosses.
#include <memory>
#include <string>
#include <string_view>

#include "content/passives/equipment_skills/equipment_skills.h"
#include "content/passives/logic_helpers.h"
#include "run/entities/damage_manager.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/inventory.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::EquipmentSkills {

namespace {

using Detail::Is;
using Detail::IsOwnAddition;
using Detail::OwnerIn;
using Detail::Triggered;
using Gameplay::Operations::StatOperations;

// The growing skills 3015, 3058 and 3059 add their next step to this. A key not yet written has to
// read as 0, or the first write would be more than one step.
float Held(const Entity& owner, StatType type, const char* key) {
    return owner.StatManager().GetModifierValue(type, key);
}

// Files a modifier without a lifetime under the skill's key. Writing again under the same key
// leaves one modifier with the new value, so a caller passes the whole amount it wants to hold and
// not the difference. A skill that grows has to add Held itself.
bool Write(BaseGameplayModeData& data, StatType type, float value, StatModifierType modifierType,
           const char* key, const EventContext& copy) {
    return StatOperations::TryAddModifier(
        data, type, StatModifier(value, modifierType, LifeTimeType::None, key), copy, true, 0);
}

// Returned by value, so the stat write gets a context of its own and the triggering one stays as
// it was.
EventContext CopyFor(const EventContext& context, Entity& owner) {
    return Triggered(context, OwnerIn(context, owner));
}

// Looks at the event type and the source, not at which passive was added. It therefore also passes
// when the owner gives some other passive, and the skills that use it must cope with repeats: 3046
// to 3049 find what they already hold, and 3015 adds to it.
bool IsOwnSourceAddition(const Entity& owner, const EventContext& context) {
    return context.EventType == EventType::PassiveAdded && Is(context.Source, owner);
}

// Changes in other currencies are dropped here, so the attack bonuses are worked out again only
// when the owner's coins move.
bool IsCoinChange(const Entity& owner, const EventContext& context) {
    return context.EventType == EventType::CurrencyChanged &&
           context.CurrencyChanged.CurrencyType == CurrencyType::Coin && Is(context.Source, owner);
}

// The source stat's value without its synergy modifiers. The table keeps that part only as of its
// last evaluation, so the stat is evaluated first: a change just made must count.
float Synergistic(Entity& owner, StatType type) {
    owner.StatManager().GetStatValue(type);
    return owner.StatManager().GetSynergisticValue(type);
}

// A synergy modifier under the key on one stat of the owner.
bool WriteSynergy(BaseGameplayModeData& data, StatType type, float value, const char* key,
                  const EventContext& copy) {
    return Write(data, type, value, StatModifierType::Synergy, key, copy);
}

// A run-long economy bonus, once per addition with the owner as target.
bool WriteBonus(BaseGameplayModeData& data, Entity& owner, StatType type, float value, const char* key,
                const EventContext& context) {
    return Write(data, type, value, StatModifierType::BaseAdditive, key, CopyFor(context, owner));
}

// A registration under a key already held fails anyway; found first so the repeated trigger
// builds nothing.
bool HoldsKey(const DamageManager& manager, std::string_view key) {
    // Modifiers are grouped by priority first, and a key alone does not tell its priority, so the
    // groups are searched in turn.
    for (const auto& [priority, byKey] : manager.DamageModifiers())
        for (const auto& [filed, modifier] : byKey)
            if (filed == key) return true;
    return false;
}

// The first registration wins: a later call with the same key returns false and its percentage is
// not looked at.
template <class Modifier>
bool Register(DamageManager& manager, float percentage, const char* key) {
    if (HoldsKey(manager, key)) return false;
    return manager.AddDamageModifier(std::make_shared<Modifier>(percentage), key);
}

}  // namespace

// Recalculates at the start of the run and whenever the source stat changes. A change under the
// skill's own key is refused so that it cannot set itself off. Synergy changes are refused so that
// skills cannot feed each other: 3026 raises attack, which is the source of 3029, and without this
// test one bonus would trigger the next. It matches Synergistic, which leaves synergy modifiers
// out of the source value.
bool SynergySkill::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    if (!Is(context.Target, owner)) return false;
    if (context.EventType == EventType::StartingAdventure) return true;
    return context.EventType == EventType::ChangingStat && context.StatModifier &&
           context.StatModifier->first == source_ && context.StatModifier->second.Key != key_ &&
           context.StatModifier->second.Type != StatModifierType::Synergy;
}

// The once-per-addition economy bonuses.

bool EquipmentSkill_3008::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// Writes directly and not through WriteBonus, because this bonus is multiplicative and WriteBonus
// builds additive ones. One stack at strength 1 gives 0.2.
bool EquipmentSkill_3008::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    return Write(data, STAT_TYPE, strength * ADDITIONAL_SIZE * static_cast<float>(stack),
                 StatModifierType::BaseMultiplicative, KEY, CopyFor(context, owner));
}

bool EquipmentSkill_3009::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// Two stacks at strength 1 give 0.2. The result is true whatever the write reports, while 3024 and
// 3025 pass the write's answer on.
bool EquipmentSkill_3009::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::BattleWinCoinInterest, static_cast<float>(stack) * strength * 0.1f, KEY,
               context);
    return true;
}

bool EquipmentSkill_3011::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// Stack and strength both scale the bonus: 2 stacks at strength 1.5 give 0.45.
bool EquipmentSkill_3011::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::UpgradeItemSuccessRate, static_cast<float>(stack) * strength * 0.15f,
               KEY, context);
    return true;
}

bool EquipmentSkill_3015::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceAddition(owner, context);
}
// Adds to what the key already holds, since the write replaces it. At strength 1, a first trigger
// with 1 stack writes 0.1 and a second with 2 stacks writes 0.2 + 0.1 = 0.3, so the total depends
// on the triggers seen and not on the stack alone.
bool EquipmentSkill_3015::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const StatType type = StatType::NonBossCoinDropMultiplier;
    WriteBonus(data, owner, type, static_cast<float>(stack) * strength * 0.1f + Held(owner, type, KEY), KEY,
               context);
    return true;
}

bool EquipmentSkill_3020::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// Shares its stat with 3064. The two use separate keys, so a hero with both holds 15 and 30 side
// by side and neither write replaces the other.
bool EquipmentSkill_3020::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::SkipItemRewardCoin, static_cast<float>(stack) * strength * 15, KEY,
               context);
    return true;
}

bool EquipmentSkill_3021::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// The amount is a fraction, 0.5 for one stack at strength 1.
bool EquipmentSkill_3021::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::UpgradeItemFailedRefundCoinPercent,
               static_cast<float>(stack) * strength * 0.5f, KEY, context);
    return true;
}

bool EquipmentSkill_3023::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// The amount is not rounded here: strength 1.05 writes 10.5 for one stack, where 3024 would floor.
bool EquipmentSkill_3023::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::UpgradeItemSuccessBonusCoinAmount,
               static_cast<float>(stack) * strength * 10, KEY, context);
    return true;
}

bool EquipmentSkill_3024::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
bool EquipmentSkill_3024::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    // The strength is floored before the stack multiplies it: 1.05 is 10 per stack.
    const int32_t perStack =
        Detail::Floored(strength * static_cast<float>(ADDITIONAL_ITEMS_IN_POOL_CAPACITY));
    // With 2 stacks at strength 1.05 this writes 20. Flooring after the stack would have given 21.
    return WriteBonus(data, owner, StatType::ItemInPoolCapacity, static_cast<float>(perStack * stack), KEY,
                      context);
}

bool EquipmentSkill_3025::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// Writes the plain product of stack and strength, so one stack at strength 1 is worth 1.
bool EquipmentSkill_3025::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    return WriteBonus(data, owner, STAT_TYPE, static_cast<float>(stack) * strength, KEY, context);
}

bool EquipmentSkill_3064::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}
// The same bonus as 3020 at twice the amount per stack, under its own key.
bool EquipmentSkill_3064::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    WriteBonus(data, owner, StatType::SkipItemRewardCoin, static_cast<float>(stack) * strength * 30, KEY,
               context);
    return true;
}

// Coins.

bool EquipmentSkill_3016::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsCoinChange(owner, context);
}
bool EquipmentSkill_3016::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const auto copy = CopyFor(context, owner);
    // The old share comes off before the new one is written, so a refused write cannot leave the
    // bonus of an earlier coin count behind.
    StatOperations::RemoveModifier(data, StatType::Attack, KEY, copy, true);
    // Integer division counts full twenties: 39 coins are 1 and give 0.01, 40 coins are 2 and give
    // 0.02. Below 20 the value written is 0.
    const int32_t twenties = owner.Inventory().GetCurrencyAmount(CurrencyType::Coin) / 20;
    return Write(data, StatType::Attack,
                 static_cast<float>(twenties) * strength * static_cast<float>(stack) * 0.01f,
                 StatModifierType::BaseMultiplicative, KEY, copy);
}

bool EquipmentSkill_3040::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsCoinChange(owner, context);
}
// Follows each single coin, without the steps of 3016: 39 coins give 3.9 and 40 give 4. Its
// modifier is of the synergy type, so SynergySkill::IsValidContext does not accept the change as a
// trigger, whereas the multiplicative one of 3016 is of a type it accepts.
bool EquipmentSkill_3040::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float coins = static_cast<float>(owner.Inventory().GetCurrencyAmount(SYNERGY_CURRENCY_TYPE));
    return WriteSynergy(data, STAT_TYPE, strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * coins,
                        KEY, CopyFor(context, owner));
}

bool EquipmentSkill_3049::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceAddition(owner, context);
}
// Works on the inventory's MaxDebts map, so it needs neither the run data nor the context.
// try_emplace starts the limit at 0 when there is none for this currency and leaves an existing
// one alone.
bool EquipmentSkill_3049::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float strength,
                                    EventContext&) {
    // Written straight into the debt limit, replacing its own modifier: a repeated trigger keeps
    // the limit where it is.
    Stat& limit = owner.Inventory().MaxDebts().try_emplace(CURRENCY_TYPE, Stat(0)).first->second;
    // The whole amount for the current stack, not an addition to what is held, so repeats cannot
    // pile up.
    const float value = static_cast<float>(AMOUNT) * static_cast<float>(stack) * strength;
    // The value is part of the match, so a changed stack still gets through: with 50 held from one
    // stack, a second stack makes 100, finds no match and goes on to the write.
    for (const auto& held : limit.Modifiers())
        if (held.Key == KEY && held.Value == value && held.Type == StatModifierType::BaseAdditive &&
            held.ModifierLifeTimeType == LifeTimeType::None)
            return false;  // what the write would leave, found without building it
    return limit.TryAddModifier(StatModifier(value, StatModifierType::BaseAdditive, LifeTimeType::None, KEY));
}

// Synergies.

bool EquipmentSkill_3026::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    // A defense of 5 gives 0.5 attack with one stack at strength 1. When defense becomes 10 the
    // value is worked out afresh as 1.0 and replaces the old one.
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    return WriteSynergy(data, STAT_TYPE, value, KEY, CopyFor(context, owner));
}

// Maximum health goes through its own operation and not through WriteSynergy, but the modifier is
// of the same type and is filed in the same way, so it too is left out when another synergy reads
// the stat.
bool EquipmentSkill_3027::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    return StatOperations::IncreaseMaxHealth(
        data, StatModifier(value, StatModifierType::Synergy, LifeTimeType::None, KEY),
        CopyFor(context, owner));
}

bool EquipmentSkill_3028::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    return WriteSynergy(data, STAT_TYPE, value, KEY, CopyFor(context, owner));
}

// Attack 10 gives a heal amplify of 1.0. With 3026 also active attack holds a synergy part, say
// 0.5, and the result is still 1.0 and not 1.05.
bool EquipmentSkill_3029::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    return WriteSynergy(data, STAT_TYPE, value, KEY, CopyFor(context, owner));
}

bool EquipmentSkill_3034::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const auto copy = CopyFor(context, owner);
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    // One value is worked out before the loop, so each stat gets the same amount. The single write
    // results are not looked at, unlike in 3063.
    for (const StatType type : STAT_TYPES) WriteSynergy(data, type, value, KEY, copy);
    return true;
}

// Strength counts double, in place of a percentage constant: a source value of 0.25 with one stack
// at strength 1 gives 0.5.
bool EquipmentSkill_3060::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const float value =
        (strength + strength) * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    return WriteSynergy(data, STAT_TYPE, value, KEY, CopyFor(context, owner));
}

bool EquipmentSkill_3063::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    const auto copy = CopyFor(context, owner);
    const float value =
        strength * MODIFIER_PERCENTAGE * static_cast<float>(stack) * Synergistic(owner, SYNERGY_STAT_TYPE);
    // Each result is stored first and the three are combined afterwards. Joining the calls
    // directly with && would skip the later stats once one write is refused.
    const bool first = WriteSynergy(data, STAT_TYPE_1, value, KEY, copy);
    const bool second = WriteSynergy(data, STAT_TYPE_2, value, KEY, copy);
    const bool third = WriteSynergy(data, STAT_TYPE_3, value, KEY, copy);
    return first && second && third;
}

// Damage against bosses and the other enemies: registered once, under the key.

bool EquipmentSkill_3046::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceAddition(owner, context);
}
// Stack and strength play no part: the modifier carries a fixed percentage, and a repeated trigger
// returns false through Register. It sits on the input side, which deals with hits the owner
// takes; a boss hit of 40 arrives as 30.
bool EquipmentSkill_3046::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    return Register<DamageTakenFromBossPercentageReduction>(owner.InputDamageManager(), PERCENTAGE, KEY);
}

bool EquipmentSkill_3047::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceAddition(owner, context);
}
// The counterpart of 3046 for enemies that are not bosses: a hit of 40 arrives as 34. Both can be
// registered in the same manager because their keys differ.
bool EquipmentSkill_3047::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    return Register<DamageTakenFromNonBossPercentageReduction>(owner.InputDamageManager(), PERCENTAGE, KEY);
}

bool EquipmentSkill_3048::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnSourceAddition(owner, context);
}
// Registered on the output side, so it acts on hits the owner deals.
bool EquipmentSkill_3048::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t, float, EventContext&) {
    return Register<DamageToBossPercentageIncreasement>(owner.OutputDamageManager(), PERCENTAGE, KEY);
}

// Stats that grow as the run or the grab goes on.

bool EquipmentSkill_3057::IsValidContext(BaseGameplayModeData& data, Entity& owner,
                                         const EventContext& context) {
    // The check for combatData is what allows TryInvoke to read the hand without one. Outside a
    // battle the skill does nothing and the bonus from the last grab stays.
    return context.EventType == EventType::StartingGrab && data.combatData && Is(context.Source, owner);
}
bool EquipmentSkill_3057::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    // Counted anew at each grab, so the bonus can shrink: 12 items give 0.24 and 5 items give 0.1
    // with one stack at strength 1.
    const float items = static_cast<float>(data.combatData->hand.size());
    return Write(data, STAT_TYPE, static_cast<float>(stack) * STAT_PERCENTAGE_PER_ITEM * strength * items,
                 StatModifierType::BaseMultiplicative, KEY, CopyFor(context, owner));
}

bool EquipmentSkill_3058::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return context.EventType == EventType::StageEventEntered && Is(context.Target, owner);
}
// Grows by one step per stage event entered, on top of what the key holds: 0.01 after the first
// and 0.02 after the second, with one stack at strength 1. A larger stack makes the later steps
// bigger but does not recalculate the earlier ones.
bool EquipmentSkill_3058::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    Write(data, STAT_TYPE,
          static_cast<float>(stack) * MODIFIER_PERCENTAGE * strength + Held(owner, STAT_TYPE, KEY),
          StatModifierType::BaseMultiplicative, KEY, CopyFor(context, owner));
    return true;
}

bool EquipmentSkill_3059::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return context.EventType == EventType::StageEventEntered && Is(context.Target, owner);
}
// Grows in the same way as 3058 on its own stat. Since the total lives only in the modifier,
// removing that modifier would start the count again from 0.
bool EquipmentSkill_3059::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                                    EventContext& context) {
    Write(data, STAT_TYPE,
          static_cast<float>(stack) * MODIFIER_PERCENTAGE * strength + Held(owner, STAT_TYPE, KEY),
          StatModifierType::BaseMultiplicative, KEY, CopyFor(context, owner));
    return true;
}

}  // namespace Game::Passives::EquipmentSkills
