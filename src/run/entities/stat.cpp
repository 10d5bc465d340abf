/*
 * Folds a stat's base value and its keyed modifiers into one number and caches it. Changes to the
 * base or the list only set the dirty flag; the next Value() recomputes the two cached parts, the
 * typed fold and the synergy sum, and returns their total. Folding may reorder the modifier list,
 * so reading a value is not a const operation.
 */
#include "run/entities/stat.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "core/utilities/approximately.h"

namespace Game {

// Mixes the same four fields that operator== compares, so equal modifiers hash alike.
size_t StatModifier::Hash() const {
    size_t h = std::hash<float>{}(Value);
    h = h * 31 + static_cast<size_t>(Type);
    h = h * 31 + static_cast<size_t>(ModifierLifeTimeType);
    return h * 31 + std::hash<std::string>{}(Key);
}

std::string StatModifier::ToString() const {
    return fmt::format("Modifier {{ Value = {}, Type = {}, ModifierLifeTimeType = {}, Key = {} }}", Value,
                       platform::EnumName(Type), platform::EnumName(ModifierLifeTimeType), Key);
}

float Stat::Value() {
    // The cache holds only while nothing marked the stat dirty and the base still matches the one
    // last folded.
    if (!_isDirty && Quendar::Core::Approximately(_baseValue, _lastBaseValue))
        return finalValue_ + synergyModifiedValue_;
    _lastBaseValue = _baseValue;
    finalValue_ = CalculateFinalValue();
    synergyModifiedValue_ = CalculateSynergyModifiedValue();
    _isDirty = false;
    return finalValue_ + synergyModifiedValue_;
}

bool Stat::TryAddModifier(const Modifier& modifier) {
    _isDirty = true;
    auto it = std::find_if(_modifiers.begin(), _modifiers.end(),
                           [&](const Modifier& m) { return m.Key == modifier.Key; });
    if (it == _modifiers.end()) {
        _modifiers.push_back(modifier);
        return true;
    }
    // One modifier per key: an equal one changes nothing, a different one takes over the old one's
    // place in the list.
    if (*it == modifier) return false;
    *it = modifier;
    return true;
}

bool Stat::RemoveModifiersFromKey(const std::string& key) {
    _isDirty = true;
    return std::erase_if(_modifiers, [&](const Modifier& m) { return m.Key == key; }) > 0;
}

// Descending by enum value: Synergy comes first and Set last, so a Set overrides whatever was
// folded before it.
int Stat::CompareModifierOrder(const Modifier& a, const Modifier& b) {
    if (a.Type < b.Type) return 1;
    if (a.Type > b.Type) return -1;
    return 0;
}

float Stat::CalculateFinalValue() {
    const bool onlySynergy = std::all_of(_modifiers.begin(), _modifiers.end(), [](const Modifier& m) {
        return m.Type == StatModifierType::Synergy;
    });
    // Also taken for an empty list, since all_of is true there; the list is then left unsorted.
    if (onlySynergy) return _baseValue;
    // Stable, so modifiers of one type keep their filing order: sums and "the last Set" then
    // come out the same after a save, which keeps the list sorted.
    std::stable_sort(_modifiers.begin(), _modifiers.end(),
                     [](const Modifier& a, const Modifier& b) { return CompareModifierOrder(a, b) < 0; });
    float v = _baseValue;
    // Each pass folds one run of equal type, from i up to end. Base 10 with a FinalMultiplicative
    // of 2 and a BaseAdditive of 5 gives 10 * 2 = 20, then 20 + 5 = 25.
    for (size_t i = 0; i < _modifiers.size();) {
        const auto type = _modifiers[i].Type;
        size_t end = i;
        while (end < _modifiers.size() && _modifiers[end].Type == type) ++end;
        float amount = 0;
        switch (type) {
            case StatModifierType::FinalMultiplicative:
                // Factors multiply each other: 0.5 and 0.5 give 0.25.
                amount = 1;
                for (size_t k = i; k < end; ++k) amount *= _modifiers[k].Value;
                v = amount * v;
                break;
            case StatModifierType::FinalAddictive:
            case StatModifierType::BaseAdditive:
                for (size_t k = i; k < end; ++k) amount += _modifiers[k].Value;
                v = amount + v;
                break;
            case StatModifierType::BaseMultiplicative:
                // Shares are summed onto 1 before multiplying: 0.5 and 0.5 double the value.
                amount = 1;
                for (size_t k = i; k < end; ++k) amount += _modifiers[k].Value;
                v = amount * v;
                break;
            case StatModifierType::Set:
                v = _modifiers[end - 1].Value;
                break;
            // Added separately by CalculateSynergyModifiedValue, so it must not count here as
            // well.
            case StatModifierType::Synergy:
                break;
        }
        i = end;
    }
    return v;
}

float Stat::CalculateSynergyModifiedValue() const {
    float sum = 0;
    for (const auto& m : _modifiers)
        if (m.Type == StatModifierType::Synergy) sum += m.Value;
    return sum;
}

int Stat::CompareTo(Stat* other) {
    if (!other) return 1;
    const float a = Value();
    const float b = other->Value();
    const bool an = std::isnan(a), bn = std::isnan(b);
    // NaN compares false with everything, so it is ordered by hand: two NaNs are equal, a single
    // one sorts first.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string Stat::ToString() {
    return fmt::format("{}: {}, {}: {}", "_baseValue", _baseValue, "FinalValue", Value());
}

}  // namespace Game
