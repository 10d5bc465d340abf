// The perks that change stats, damage rules and how often a used item runs.
#include <cmath>
#include <memory>

#include "content/passives/perks/perk_helpers.h"
#include "content/passives/perks/perks.h"
#include "run/entities/damage_modifiers.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Passives::Perks {

namespace {

using namespace Detail;
using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::ItemOperations;
using Gameplay::Operations::StatOperations;

// The key is what later finds, replaces or sums the modifier, so each perk passes its own.
StatModifier Permanent(float value, StatModifierType type, const char* key) {
    return StatModifier(value, type, LifeTimeType::None, key);
}

// Passes on the answer of TryAddModifier. Perk_1009 and Perk_1049 rely on it to stop before their
// second effect.
bool AddModifier(BaseGameplayModeData& data, StatType type, float value, StatModifierType modifierType,
                 const char* key, const EventContext& context) {
    return StatOperations::TryAddModifier(data, type, Permanent(value, modifierType, key), context, true, 0);
}

float Scaled(float strength, float constant, int32_t stack) {
    return strength * constant * static_cast<float>(stack);
}

// The item's logic runs that many more times in the use that raised the event.
bool AddTriggerTimes(const EventContext& context, int32_t stack, float strength) {
    // Needs an item with temporaryData. The perks that call this test both through IsUsable in
    // their IsValidContext.
    auto& times = context.Item->temporaryData->triggerTimes;
    // Adds to the present count, so several perks can extend the same use: from 1, Perk_1003 and
    // Perk_1013 at one stack each lead to 3. The product of stack and strength is rounded once,
    // after the multiplication.
    times->SetValue(times->Value() + StackManager::RoundStackCount(static_cast<float>(stack) * strength));
    return true;
}

// The two pointer tests come first because events can arrive without an item.
bool IsUsable(const EventContext& context) {
    return context.Item && context.Item->temporaryData && ItemOperations::IsUsableItem(context.Item.get());
}

// Adds up every modifier under the key and gives 0 when there is none, which is the starting point
// for the first kill of Perk_1015.
float SumOfKey(const Entity& owner, StatType type, const char* key) {
    float sum = 0;
    for (const auto& modifier : owner.StatManager().GetStatModifiers(type))
        if (modifier.Key == key) sum += modifier.Value;
    return sum;
}

}  // namespace

bool Perk_1000::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1000::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    const auto copy = Triggered(context, OwnerIn(context, owner));
    // Current health has to follow the new maximum: 50 of 100 becomes 55 of 110. That is why this
    // goes through IncreaseMaxHealth and not AddModifier.
    StatOperations::IncreaseMaxHealth(
        data,
        Permanent(Scaled(strength, ADDITIONAL_MAX_HEALTH, stack), StatModifierType::BaseMultiplicative, KEY),
        copy);
    return true;
}

bool Perk_1002::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    // combatData is tested before the grab is looked at, so outside a battle the check ends here.
    return context.EventType == EventType::UsingItem && data.combatData &&
           ClawMachineOperations::IsOnlyOneItemUsedThisGrab(data) && IsUsable(context) &&
           Is(context.Source, owner);
}

bool Perk_1002::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float strength,
                          EventContext& context) {
    return AddTriggerTimes(context, stack, strength);
}

bool Perk_1003::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    // The item in use must not be in itemUsedThisTurn yet when this event is raised, or even the
    // first item of a turn would fail the test.
    return context.EventType == EventType::UsingItem && data.combatData &&
           data.combatData->itemUsedThisTurn.empty() && IsUsable(context) && Is(context.Source, owner);
}

bool Perk_1003::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float strength,
                          EventContext& context) {
    return AddTriggerTimes(context, stack, strength);
}

bool Perk_1005::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1005::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // The strength is floored before the stack multiplies it: 1.05 at 2 stacks is 20, not 21.
    const int32_t perStack =
        static_cast<int32_t>(std::floor(strength * static_cast<float>(ADDITIONAL_CAPACITY)));
    // The value covers all stacks, so a later grant has to replace what the key holds and not add
    // to it.
    return AddModifier(data, StatType::NeutralItemInPoolCapacity, static_cast<float>(perStack * stack),
                       StatModifierType::BaseAdditive, KEY, Triggered(context, OwnerIn(context, owner)));
}

bool Perk_1006::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1006::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Filed under its own KEY, so it stands beside the bonus of Perk_1000 and neither overwrites
    // the other.
    StatOperations::IncreaseMaxHealth(
        data,
        Permanent(Scaled(strength, ADDITIONAL_MAX_HEALTH, stack), StatModifierType::BaseMultiplicative, KEY),
        Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool Perk_1008::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

// The owner is left unnamed because its stats are not touched. Without a table nothing is written,
// and the answer is still true.
bool Perk_1008::TryInvoke(BaseGameplayModeData& data, Entity&, int32_t stack, float strength, EventContext&) {
    // Written straight into the table every later enemy is built with: no event, no clip.
    if (data.enemyAdditionalStats)
        data.enemyAdditionalStats->TryAddStatModifier(
            STAT_TYPE, Permanent(Scaled(strength, -0.2f, stack), StatModifierType::BaseMultiplicative, KEY));
    return true;
}

bool Perk_1009::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1009::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    const auto copy = Triggered(context, OwnerIn(context, owner));
    // The piercing rule is filed on the run's player when there is one, and on the owner
    // otherwise.
    Entity& player = data.player ? static_cast<Entity&>(*data.player) : owner;
    // At a stack below 1 both halves have to go, the critical chance and the piercing rule; they
    // share LOGIC_KEY.
    if (stack < 1) {
        StatOperations::RemoveModifier(data, STAT_TYPE, LOGIC_KEY, copy, true);
        player.OutputDamageManager().RemoveDamageModifier(LOGIC_KEY);
        return false;
    }
    // Writes the total again for every stack, 0.05 and then 0.1. If it is refused, the piercing
    // rule is not filed either.
    if (!AddModifier(data, STAT_TYPE, Scaled(strength, 0.05f, stack), StatModifierType::BaseAdditive,
                     LOGIC_KEY, copy))
        return false;
    // A later stack finds the first registration in place; it stays and the call answers false.
    return player.OutputDamageManager().AddDamageModifier(
        std::make_shared<CriticalDamageDealPiercingDamageModifier>(), LOGIC_KEY);
}

bool Perk_1011::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1011::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // The constant is negative, so the damage taken falls: two stacks come to -0.3, or -0.15 each.
    return AddModifier(data, StatType::AdditionalDamageTakenPercentage,
                       Scaled(strength, DAMAGE_REDUCTION_PERCENTAGE_PER_STACK, stack),
                       StatModifierType::BaseMultiplicative, KEY,
                       Triggered(context, OwnerIn(context, owner)));
}

bool Perk_1013::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // IsUsable must come before HasTag, which dereferences the item. No battle data or list of
    // used items is consulted, so each sword used qualifies, not just the first.
    return context.EventType == EventType::UsingItem && IsUsable(context) &&
           HasTag(*context.Item, ItemEntityTag::Sword) && Is(context.Source, owner);
}

bool Perk_1013::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float strength,
                          EventContext& context) {
    return AddTriggerTimes(context, stack, strength);
}

bool Perk_1015::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    // A kill can come without an item, so the pointer is tested before its tag.
    return IsOwnEvent(owner, context, EventType::Slaying) && context.Item &&
           HasTag(*context.Item, ItemEntityTag::Sword);
}

bool Perk_1015::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Each kill adds to what the key already holds, so the stats keep climbing.
    const auto copy = Triggered(context, OwnerIn(context, owner));
    // The gain of this one kill. Each stat adds it to its own sum, read before the write: with one
    // stack the key goes 0.03, 0.06, 0.09.
    const float gain = Scaled(strength, 0.03f, stack);
    StatOperations::IncreaseMaxHealth(data,
                                      Permanent(SumOfKey(owner, StatType::MaxHealth, KEY) + gain,
                                                StatModifierType::BaseMultiplicative, KEY),
                                      copy);
    return AddModifier(data, StatType::Attack, SumOfKey(owner, StatType::Attack, KEY) + gain,
                       StatModifierType::BaseMultiplicative, KEY, copy);
}

bool Perk_1021::IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) {
    if (context.EventType != EventType::UsingItem || !data.combatData || !Is(context.Source, owner))
        return false;
    // Looks at the items used earlier in the grab, not at the one in the event. Null entries are
    // skipped, and items without the Attack tag do not end the effect.
    for (const auto& used : data.combatData->itemUsedThisGrab)
        if (used && HasTag(*used, ItemEntityTag::Attack)) return false;
    return true;
}

bool Perk_1021::TryInvoke(BaseGameplayModeData&, Entity&, int32_t stack, float, EventContext& context) {
    // IsValidContext does not ask for an item here, so it is tested now. More stacks change
    // nothing; one is enough.
    if (stack <= 0 || !context.Item || !context.Item->temporaryData) return false;
    // The flag is added with OR, so other flags already on the item, such as Critical, stay.
    context.Item->temporaryData->damageType |= DamageType::Pierce;
    return true;
}

bool Perk_1022::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

// Neither strength nor the size of the stack alters the rule: it is either filed or, below one
// stack, taken away.
bool Perk_1022::TryInvoke(BaseGameplayModeData&, Entity& owner, int32_t stack, float, EventContext&) {
    if (stack < 1) {
        owner.OutputDamageManager().RemoveDamageModifier(LOGIC_KEY);
        return false;
    }
    return owner.OutputDamageManager().AddDamageModifier(
        std::make_shared<AttackItemAlwaysDealPiercingDamageModifier>(), LOGIC_KEY);
}

bool Perk_1042::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnEvent(owner, context, EventType::CombatEnded);
}

bool Perk_1042::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Reads what earlier battles left under the key and writes back the sum, so the bonus grows
    // with each battle: 0.1, then 0.2. Without the read it would stay at one battle's worth.
    const float value = Scaled(strength, ADDITIONAL_MAX_HEALTH, stack) +
                        owner.StatManager().GetModifierValue(StatType::MaxHealth, KEY);
    StatOperations::IncreaseMaxHealth(data, Permanent(value, StatModifierType::BaseMultiplicative, KEY),
                                      Triggered(context, OwnerIn(context, owner)));
    return true;
}

bool Perk_1049::IsValidContext(BaseGameplayModeData&, Entity& owner, const EventContext& context) {
    return IsOwnAddition(owner, context);
}

bool Perk_1049::TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t stack, float strength,
                          EventContext& context) {
    // Twice the strength for each stack: 2 at strength 1, and 2.1 at strength 1.05.
    const float value = (strength + strength) * static_cast<float>(stack);
    // The defense bonus comes first; if it is refused, the passive below is not filed.
    if (!AddModifier(data, StatType::Defense, value, StatModifierType::BaseMultiplicative, KEY,
                     Triggered(context, OwnerIn(context, owner))))
        return false;
    // Filed straight on the manager: no event, no clip, and no record for the battle clean-up.
    owner.PassiveManager().TryAddPassive(
        AddingPassiveRequest(PassiveType::Passive, std::string("passive_enemy_gain_block_on_block_gained"), 1,
                             KEY),
        owner.guid);
    return true;
}

}  // namespace Game::Passives::Perks
