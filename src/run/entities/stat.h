/*
 * Defines a stat as a base value plus typed modifiers, each filed under a key. Writers change the
 * base or the modifier list and mark the stat dirty; Value() refolds when needed, and the
 * accessors of the cached parts return what that last fold left. Only the base and the modifiers
 * are record fields, the rest is derived from them.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "config/types/stat_type.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game {

// The numbers carry meaning: modifiers are folded from the highest value down to the lowest, so
// renumbering changes results.
enum class StatModifierType : uint8_t {
    Set = 0,
    BaseAdditive = 1,
    BaseMultiplicative = 2,
    FinalAddictive = 3,
    FinalMultiplicative = 4,
    Synergy = 5
};
ENUM_NAMES(StatModifierType, Set, BaseAdditive, BaseMultiplicative, FinalAddictive, FinalMultiplicative,
           Synergy)

enum class LifeTimeType : int32_t {
    None = 0,
    UseTime = 1,
    StartPhase = 2,
    ItsStartPhase = 3,
    EndTurn = 4,
    ItsEndPhase = 5,
    OpponentEndPhase = 6,
    AutoRemove = 7,
    Battle = 8
};
ENUM_NAMES(LifeTimeType, None, UseTime, StartPhase, ItsStartPhase, EndTurn, ItsEndPhase, OpponentEndPhase,
           AutoRemove, Battle)

// A keyed, typed change of a stat.
struct StatModifier {
    using StatModifierType = ::Game::StatModifierType;
    using LifeTimeType = ::Game::LifeTimeType;

    float Value = 0;
    StatModifierType Type = StatModifierType::Set;
    // Plays no part in the fold; StatManager uses it to remove modifiers in bulk.
    LifeTimeType ModifierLifeTimeType = LifeTimeType::None;
    std::string Key;

    StatModifier() = default;
    StatModifier(float value, StatModifierType type, LifeTimeType lifeTime, std::string key)
        : Value(value), Type(type), ModifierLifeTimeType(lifeTime), Key(std::move(key)) {}

    friend bool operator==(const StatModifier&, const StatModifier&) = default;
    size_t Hash() const;
    std::string ToString() const;
};
RECORD_FIELDS(StatModifier, FIELD(Value), FIELD(Type), FIELD(ModifierLifeTimeType), FIELD(Key))

// A base value with keyed modifiers; the value is folded from them on demand and cached.
class Stat {
public:
    using Modifier = StatModifier;
    using StatAddType = ::Game::StatAddType;

    Stat() = default;
    explicit Stat(float baseValue) : _baseValue(baseValue) {}

    float Value();
    void SetValue(float baseValue) {
        _baseValue = baseValue;
        _isDirty = true;
    }
    float BaseValue() const noexcept { return _baseValue; }
    // The view is invalidated by adding or removing modifiers, and a call to Value() may reorder
    // what it shows.
    std::span<const Modifier> Modifiers() const noexcept { return _modifiers; }
    // The cached part without synergy, 0 until Value() has run; it does not refresh itself after a
    // change.
    float FinalValue() const noexcept { return finalValue_; }
    float SynergyModifiedValue() const noexcept { return synergyModifiedValue_; }

    // False only when an equal modifier is already filed under its key. Marks the stat dirty
    // either way.
    bool TryAddModifier(const Modifier& modifier);
    bool RemoveModifiersFromKey(const std::string& key);
    // Leaves the cache alone but may sort the modifier list.
    float CalculateFinalValue();
    float CalculateSynergyModifiedValue() const;
    static int CompareModifierOrder(const Modifier& a, const Modifier& b);

    // Total order of the values (NaN first); an absent other gives 1.
    int CompareTo(Stat* other);
    // A stat equals only itself.
    friend bool operator==(const Stat& a, const Stat& b) noexcept { return &a == &b; }
    std::string ToString();

private:
    // The cache fields are not listed; a newly built stat starts dirty, so its first Value() folds
    // from these two.
    RECORD_FIELDS_FRIEND(Stat, FIELD(_baseValue), FIELD(_modifiers))

    float _baseValue = 0;
    // The base that the cached parts were folded from.
    float _lastBaseValue = 0;
    bool _isDirty = true;
    float finalValue_ = 0;
    float synergyModifiedValue_ = 0;
    std::vector<Modifier> _modifiers;
};

// Clamps a raw number into 0 to 29 before the cast: -5 becomes 0 and 40 becomes 29.
struct StatTypeExtensions {
    static StatType Get(int32_t value) {
        return static_cast<StatType>(value < 0 ? 0 : (value > 29 ? 29 : value));
    }
    static StatType Get(StatType value) { return Get(static_cast<int32_t>(value)); }
};
// Zero and below give 0, everything above gives 1.
struct StatAddTypeExtensions {
    static StatAddType Get(int32_t value) { return static_cast<StatAddType>(value <= 0 ? 0 : 1); }
    static StatAddType Get(StatAddType value) { return Get(static_cast<int32_t>(value)); }
};

}  // namespace Game
