/*
 * Computes a value from a base and a list of modifiers, and caches it. Edits to the list set a
 * dirty flag, and Value recalculates when the flag is set or the base has moved from the one last
 * used. The calculation sorts the list in place, folds each run of one type into a single amount
 * and applies it to the running value. CompareTo and ToString go through Value and may refresh the
 * cache, while Hash reads the fields as they stand.
 */
#include "random/attributes/attribute.h"

#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "core/utilities/approximately.h"

namespace Quendar::AttributeSystems {
namespace {

std::size_t Mix(std::size_t seed, std::size_t h) {
    return seed ^ (h + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

// Every NaN is hashed as the same quiet NaN, and adding 0.0f turns negative zero into positive
// zero. A missing key mixes in 0.
std::size_t Attribute::Modifier::Hash() const {
    std::size_t h =
        std::hash<float>{}(value_ != value_ ? std::numeric_limits<float>::quiet_NaN() : value_ + 0.0f);
    h = Mix(h, static_cast<std::size_t>(type_));
    h = Mix(h, static_cast<std::size_t>(lifeTimeType_));
    return Mix(h, key_ ? std::hash<std::string>{}(*key_) : 0);
}

float Attribute::Value() {
    // The last base is stored only on recalculation, so small steps in the base add up against it
    // until they exceed the tolerance.
    if (!_isDirty && Quendar::Core::Approximately(_baseValue, _lastBaseValue)) return value;
    _lastBaseValue = _baseValue;
    value = CalculateFinalValue();
    _isDirty = false;
    return value;
}

int Attribute::CompareModifierOrder(const Modifier& a, const Modifier& b) {
    // The reversed sign sorts higher type values to the front, so they are applied first.
    if (a.Type() < b.Type()) return 1;
    if (a.Type() > b.Type()) return -1;
    return 0;
}

float Attribute::CalculateFinalValue() {
    if (_modifiers.empty()) return _baseValue;
    // Insertion sort: stable, in place and without allocation on a short list.
    for (std::size_t i = 1; i < _modifiers.size(); ++i) {
        // Equal types are not swapped, so they keep their list order; the Set case below relies on
        // this, as its last modifier wins.
        for (std::size_t k = i; k > 0 && CompareModifierOrder(_modifiers[k - 1], _modifiers[k]) > 0; --k)
            std::swap(_modifiers[k - 1], _modifiers[k]);
    }
    float v = _baseValue;
    for (std::size_t i = 0; i < _modifiers.size();) {
        const auto type = _modifiers[i].Type();
        float amount = 0;
        switch (type) {
            case AttributeModifierType::FinalMultiplicative:
                amount = 1;
                break;
            case AttributeModifierType::BaseMultiplicative:
                amount = 1;
                break;
            default:
                amount = 0;
                break;
        }
        for (; i < _modifiers.size() && _modifiers[i].Type() == type; ++i) {
            const float m = _modifiers[i].Value();
            // With a base of 100, final multipliers 1.1 and 1.2 multiply to 1.32 and give 132,
            // while base multipliers 0.1 and 0.2 add to the starting 1 and give 130.
            switch (type) {
                case AttributeModifierType::FinalMultiplicative:
                    amount = amount * m;
                    break;
                case AttributeModifierType::Set:
                    amount = m;
                    break;
                default:
                    amount = amount + m;
                    break;
            }
        }
        switch (type) {
            case AttributeModifierType::FinalMultiplicative:
            case AttributeModifierType::BaseMultiplicative:
                v = amount * v;
                break;
            case AttributeModifierType::FinalAddictive:
            case AttributeModifierType::BaseAdditive:
                v = amount + v;
                break;
            case AttributeModifierType::Set:
                // Discards what earlier runs produced; runs of lower types still apply to the new
                // value.
                v = amount;
                break;
        }
    }
    return v;
}

bool Attribute::TryAddModifier(const Modifier& modifier) {
    _isDirty = true;
    for (auto& existing : _modifiers) {
        // A modifier with the same key is replaced in its place rather than joined by a second.
        // False means an equal one was already there.
        if (existing.Key() != modifier.Key()) continue;
        if (existing == modifier) return false;
        existing = modifier;
        return true;
    }
    _modifiers.push_back(modifier);
    return true;
}

bool Attribute::RemoveModifiersFromKey(const std::optional<std::string>& key) {
    _isDirty = true;
    const auto before = _modifiers.size();
    std::erase_if(_modifiers, [&](const Modifier& m) { return m.Key() == key; });
    return _modifiers.size() != before;
}

int Attribute::CompareTo(Attribute* other) {
    if (other == nullptr) return 1;
    const float a = Value(), b = other->Value();
    const bool nanA = a != a, nanB = b != b;
    // NaN ranks below every number and equal to another NaN, which keeps the ordering consistent.
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::size_t Attribute::Hash() const {
    std::size_t h = std::hash<float>{}(_baseValue);
    h = Mix(h, std::hash<float>{}(_lastBaseValue));
    h = Mix(h, _isDirty ? 1 : 0);
    h = Mix(h, std::hash<float>{}(value));
    // The list enters by its address, not its contents, so an edit shows in the hash through the
    // dirty flag and the cached value.
    return Mix(h, std::hash<const void*>{}(&_modifiers));
}

std::string Attribute::ToString() {
    const float final = Value();
    return fmt::format("{}: {:.7g}, {}: {:.7g}", "_baseValue", _baseValue, "value", final);
}

}  // namespace Quendar::AttributeSystems
