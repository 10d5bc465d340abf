/*
 * Declares the rules that a hit passes through, each pairing a condition (IsModifiable) with a
 * change (GetModifiedDamage). Amounts live in public fields that RECORD_FIELDS lists for JSON.
 * Priority is overridden where a rule reads the Critical flag that another rule sets, so that it
 * runs later in the same pass.
 */
#pragma once

#include <cstdint>

#include "platform/json/fields.h"
#include "run/entities/damage.h"

// The ten kinds of damage modifier.
namespace Game {

// Adds Pierce and leaves the strength alone; an attacker that is not an item never qualifies.
class AttackItemAlwaysDealPiercingDamageModifier final : public IDamageModifier {
public:
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
};

class CriticalDamageDealPiercingDamageModifier final : public IDamageModifier {
public:
    // Runs after lower priorities, so Critical flags set there are already visible to this rule.
    int32_t Priority() const override { return 10; }
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
};

// Applies when the dealer, the attacker or else the owner, is a Tier4 enemy.
class DamageTakenFromBossPercentageReduction final : public IDamageModifier {
public:
    DamageTakenFromBossPercentageReduction() = default;
    explicit DamageTakenFromBossPercentageReduction(float percentage) : Percentage(percentage) {}
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
    // Fraction taken off: 0.2 leaves 80 percent, and the default 0 changes nothing.
    float Percentage = 0;
};
RECORD_FIELDS(DamageTakenFromBossPercentageReduction, FIELD(Percentage))

class DamageTakenFromNonBossPercentageReduction final : public IDamageModifier {
public:
    DamageTakenFromNonBossPercentageReduction() = default;
    explicit DamageTakenFromNonBossPercentageReduction(float percentage) : Percentage(percentage) {}
    // Needs an enemy as dealer, so hits from players pass unchanged.
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
    float Percentage = 0;
};
RECORD_FIELDS(DamageTakenFromNonBossPercentageReduction, FIELD(Percentage))

class DamageTakenReduction final : public IDamageModifier {
public:
    DamageTakenReduction() = default;
    explicit DamageTakenReduction(float amount) : Amount(amount) {}
    // Takes any hit, whoever dealt it.
    bool IsModifiable(const Damage&) const override { return true; }
    Damage GetModifiedDamage(const Damage& damage) const override;
    // Flat strength taken off, with the result held at zero or above.
    float Amount = 0;
};
RECORD_FIELDS(DamageTakenReduction, FIELD(Amount))

class DamageToBossPercentageIncreasement final : public IDamageModifier {
public:
    DamageToBossPercentageIncreasement() = default;
    explicit DamageToBossPercentageIncreasement(float percentage) : Percentage(percentage) {}
    // Looks at the receiver, unlike the two reductions, which look at the dealer.
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
    float Percentage = 0;
};
RECORD_FIELDS(DamageToBossPercentageIncreasement, FIELD(Percentage))

class NullifyDamageModifier final : public IDamageModifier {
public:
    // A hit already at zero or below is passed over.
    bool IsModifiable(const Damage& damage) const override { return damage.Strength > 0; }
    Damage GetModifiedDamage(const Damage& damage) const override;
};

class OwnerDealCriticalDamageModifier final : public IDamageModifier {
public:
    // Must follow the rules that set Critical: run earlier, it would miss the flag and add no
    // bonus.
    int32_t Priority() const override { return 1; }
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
};

// The critical roll: the owner's chance (plus an item attacker's own) against the engine's
// shared random source, never a run stream.
class OwnerTriggerCriticalChanceModifier final : public IDamageModifier {
public:
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
};

// Sets Critical without a roll and without asking for CanBeCritical; the extra strength comes from
// OwnerDealCriticalDamageModifier.
class SwordDealCriticalDamageModifier final : public IDamageModifier {
public:
    bool IsModifiable(const Damage& damage) const override;
    Damage GetModifiedDamage(const Damage& damage) const override;
};

// The modifiers without a constructor value have an empty JSON form.
RECORD_FIELDS(AttackItemAlwaysDealPiercingDamageModifier)
RECORD_FIELDS(CriticalDamageDealPiercingDamageModifier)
RECORD_FIELDS(NullifyDamageModifier)
RECORD_FIELDS(OwnerDealCriticalDamageModifier)
RECORD_FIELDS(OwnerTriggerCriticalChanceModifier)
RECORD_FIELDS(SwordDealCriticalDamageModifier)

}  // namespace Game
