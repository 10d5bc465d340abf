#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quendar::AttributeSystems {

// A number with a base value and keyed, typed modifiers; the final value is computed on
// demand and cached until something changes. A key names at most one modifier, so a source
// that applies its bonus again replaces it instead of stacking.
class Attribute {
public:
    enum class AttributeAddType : int32_t { Add = 0, Subtract = 1 };

    class Modifier {
    public:
        enum class AttributeModifierType : uint8_t {
            Set = 0,
            BaseAdditive = 1,
            BaseMultiplicative = 2,
            FinalAddictive = 3,
            FinalMultiplicative = 4,
        };
        enum class LifeTimeType : int32_t {
            None = 0,
            UseTime = 1,
            StartPhase = 2,
            ItsStartPhase = 3,
            EndTurn = 4,
            ItsEndPhase = 5,
            OpponentEndPhase = 6,
            AutoRemove = 7,
            Battle = 8,
        };

        Modifier(float value, AttributeModifierType type, LifeTimeType lifeTimeType,
                 std::optional<std::string> key)
            : value_(value), type_(type), lifeTimeType_(lifeTimeType), key_(std::move(key)) {}

        float Value() const { return value_; }
        AttributeModifierType Type() const { return type_; }
        LifeTimeType ModifierLifeTimeType() const { return lifeTimeType_; }
        const std::optional<std::string>& Key() const { return key_; }

        // Floats equal when numerically equal or both NaN; keys ordinal, two absent keys equal.
        friend bool operator==(const Modifier& a, const Modifier& b) {
            const bool sameValue = a.value_ == b.value_ || (a.value_ != a.value_ && b.value_ != b.value_);
            return sameValue && a.type_ == b.type_ && a.lifeTimeType_ == b.lifeTimeType_ && a.key_ == b.key_;
        }
        std::size_t Hash() const;

    private:
        float value_;
        AttributeModifierType type_;
        LifeTimeType lifeTimeType_;
        std::optional<std::string> key_;
    };
    using AttributeModifierType = Modifier::AttributeModifierType;
    using LifeTimeType = Modifier::LifeTimeType;

    Attribute() = default;
    explicit Attribute(float baseValue) : _baseValue(baseValue) {}

    // Reads the final value (recomputed when dirty or when the base moved).
    float Value();
    // Writes the base value.
    void SetValue(float baseValue) {
        _baseValue = baseValue;
        _isDirty = true;
    }
    float BaseValue() const { return _baseValue; }

    std::span<const Modifier> Modifiers() const { return _modifiers; }

    // False only when an identical modifier with the same key is present; a different one
    // under the same key is replaced in place.
    bool TryAddModifier(const Modifier& modifier);
    bool RemoveModifiersFromKey(const std::optional<std::string>& key);

    // From scratch; sorts the modifiers in place but leaves the cache alone.
    float CalculateFinalValue();
    // Larger type first.
    static int CompareModifierOrder(const Modifier& a, const Modifier& b);

    // By the total order of floats on the final values (NaN first, equal to NaN); absent gives 1.
    int CompareTo(Attribute* other);
    friend bool operator<(Attribute& a, Attribute& b) { return a.Value() < b.Value(); }
    friend bool operator>(Attribute& a, Attribute& b) { return a.Value() > b.Value(); }
    friend bool operator<=(Attribute& a, Attribute& b) { return a.Value() <= b.Value(); }
    friend bool operator>=(Attribute& a, Attribute& b) { return a.Value() >= b.Value(); }

    // Every attribute owns its own modifier list, so an attribute equals only itself.
    friend bool operator==(const Attribute& a, const Attribute& b) { return &a == &b; }
    // Mixes the members; changes whenever the attribute does.
    std::size_t Hash() const;

    // "_baseValue: 100, value: 317.5"
    std::string ToString();

private:
    float _baseValue = 0;
    float _lastBaseValue = 0;
    bool _isDirty = true;
    float value = 0;
    std::vector<Modifier> _modifiers;
};

}  // namespace Quendar::AttributeSystems
