/*
 * Implements the condition and the change of the damage modifiers; each change is made on a copy
 * and the hit passed in stays as it was. The rules meet in the Type flags: the critical roll and
 * the sword rule set Critical, and the owner's strength bonus and the piercing rule look for it.
 * They therefore have to run in that order within one pass.
 */
#include "run/entities/damage_modifiers.h"

#include <algorithm>

#include "platform/random/shared_random.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/item_entity.h"

namespace Game {
namespace {

// Null without an attacker, because dynamic_cast on a null pointer gives null.
const ItemEntity* ItemAttacker(const Damage& d) {
    const auto* item = dynamic_cast<const ItemEntity*>(d.Attacker.get());
    return item && item->type == EntityType::Item ? item : nullptr;
}
// Needs all bits of tag: with tags 5, a tag of 4 passes and a tag of 6 does not.
bool HasAllTags(const ItemEntity& item, ItemEntityTag tag) {
    const auto t = static_cast<int32_t>(tag);
    return (static_cast<int32_t>(item.temporaryData->tags) & t) == t;
}
// An enemy whose record was not found is no boss, so the non-boss reduction applies to it.
bool IsBoss(const Entity* e) {
    const auto* enemy = dynamic_cast<const EnemyEntity*>(e);
    return enemy && enemy->Config() && enemy->Config()->tier == Tier::Tier4;
}
// Who dealt the damage for the two reductions: enemy intents build their hits with no attacker,
// so the hit's owner stands in for it.
const Entity* DealerOf(const Damage& d) {
    return d.Attacker ? d.Attacker.get() : d.Owner.get();
}
// Works on its own copy, and the OR keeps the flags already set.
Damage WithType(Damage d, DamageType add) {
    d.Type = d.Type | add;
    return d;
}

}  // namespace

bool AttackItemAlwaysDealPiercingDamageModifier::IsModifiable(const Damage& d) const {
    const auto* item = ItemAttacker(d);
    return item && HasAllTags(*item, ItemEntityTag::Attack);
}
Damage AttackItemAlwaysDealPiercingDamageModifier::GetModifiedDamage(const Damage& d) const {
    return WithType(d, DamageType::Pierce);
}

bool CriticalDamageDealPiercingDamageModifier::IsModifiable(const Damage& d) const {
    return ItemAttacker(d) && TypeExtensions::HasFlagFast(d.Type, DamageType::Critical);
}
Damage CriticalDamageDealPiercingDamageModifier::GetModifiedDamage(const Damage& d) const {
    return WithType(d, DamageType::Pierce);
}

bool DamageTakenFromBossPercentageReduction::IsModifiable(const Damage& d) const {
    return dynamic_cast<const EnemyEntity*>(DealerOf(d)) && IsBoss(DealerOf(d));
}
Damage DamageTakenFromBossPercentageReduction::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    // Percentage is a fraction: 0.25 turns 40 into 30.
    c.Strength = d.Strength * (1 - Percentage);
    return c;
}

bool DamageTakenFromNonBossPercentageReduction::IsModifiable(const Damage& d) const {
    // The cast is needed because !IsBoss alone would also hold for a player, an item or no dealer.
    return dynamic_cast<const EnemyEntity*>(DealerOf(d)) && !IsBoss(DealerOf(d));
}
Damage DamageTakenFromNonBossPercentageReduction::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    c.Strength = d.Strength * (1 - Percentage);
    return c;
}

Damage DamageTakenReduction::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    // Stops at zero: 3 less an Amount of 5 gives 0, not -2.
    c.Strength = std::max(0.0f, d.Strength - Amount);
    return c;
}

bool DamageToBossPercentageIncreasement::IsModifiable(const Damage& d) const {
    return IsBoss(d.Receiver.get());
}
Damage DamageToBossPercentageIncreasement::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    c.Strength = d.Strength * (1 + Percentage);
    return c;
}

Damage NullifyDamageModifier::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    c.Strength = 0;
    return c;
}

bool OwnerDealCriticalDamageModifier::IsModifiable(const Damage& d) const {
    return TypeExtensions::HasFlagFast(d.Type, DamageType::Critical);
}
Damage OwnerDealCriticalDamageModifier::GetModifiedDamage(const Damage& d) const {
    Damage c = d;
    // The stat is the extra part: 0.5 turns 20 into 30, and a hit without an owner keeps its
    // strength.
    const float critical = d.Owner ? d.Owner->StatManager().GetStatValue(StatType::CriticalDamage) : 0.0f;
    c.Strength = d.Strength * (1 + critical);
    return c;
}

bool OwnerTriggerCriticalChanceModifier::IsModifiable(const Damage& d) const {
    // The exclusions come before the roll, so a hit that cannot be critical uses up no random
    // value.
    if (!TypeExtensions::HasFlagFast(d.Type, DamageType::CanBeCritical)) return false;
    if (!d.Owner || d.Owner->type == EntityType::None || d.Owner->type == EntityType::Item) return false;
    float chance = d.Owner->StatManager().GetStatValue(StatType::CriticalChance);
    float own = 0;
    if (d.Attacker && d.Attacker->type == EntityType::Item &&
        d.Attacker->StatManager().TryGetStatValue(StatType::CriticalChance, own))
        chance += own;
    // Each call that gets here rolls anew, so ask once per hit, as ModifyDamage does.
    return platform::SharedRandom::Value() < chance;
}
Damage OwnerTriggerCriticalChanceModifier::GetModifiedDamage(const Damage& d) const {
    return WithType(d, DamageType::Critical);
}

bool SwordDealCriticalDamageModifier::IsModifiable(const Damage& d) const {
    const auto* item = ItemAttacker(d);
    return item && HasAllTags(*item, ItemEntityTag::Sword);
}
Damage SwordDealCriticalDamageModifier::GetModifiedDamage(const Damage& d) const {
    return WithType(d, DamageType::Critical);
}

}  // namespace Game
