#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/json/string_enum_converter.h"
#include "platform/json/codec.h"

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

        // For readers of the JSON form only: a Set of 0 without a lifetime or key.
        Modifier() = default;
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
        float value_ = 0;
        AttributeModifierType type_ = AttributeModifierType::Set;
        LifeTimeType lifeTimeType_ = LifeTimeType::None;
        std::optional<std::string> key_;

        RECORD_FIELDS_FRIEND(Modifier, FIELD_AS(value_, "value"),
                             FIELD_FULL(type_, "type", Core::StringEnumConverter),
                             FIELD_FULL(lifeTimeType_, "lifeTimeType", Core::StringEnumConverter),
                             FIELD_AS(key_, "key"))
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

    // Only the base value and the modifiers are persisted; the cache is rebuilt on demand.
    RECORD_FIELDS_FRIEND(Attribute, FIELD(_baseValue), FIELD(_modifiers))
};

ENUM_NAMES(Attribute::AttributeAddType, Add, Subtract)
ENUM_NAMES(Attribute::AttributeModifierType, Set, BaseAdditive, BaseMultiplicative, FinalAddictive,
           FinalMultiplicative)
ENUM_NAMES(Attribute::LifeTimeType, None, UseTime, StartPhase, ItsStartPhase, EndTurn, ItsEndPhase,
           OpponentEndPhase, AutoRemove, Battle)

}  // namespace Quendar::AttributeSystems

namespace platform::json {

// An attribute is always read into a fresh one, so it starts dirty and never keeps a final
// value cached for the modifiers it had before the read.
template <>
struct JsonTraits<Quendar::AttributeSystems::Attribute> {
    using Attribute = Quendar::AttributeSystems::Attribute;
    static void Write(JsonWriter& w, const Attribute& value, WriteContext& ctx) {
        w.BeginObject();
        WriteMembers(w, value, ctx);
        w.EndObject();
    }
    static void Read(const Json& j, Attribute& value, ReadContext& ctx) {
        Attribute fresh;
        RecordReader<Attribute>::Read(j, fresh, ctx);
        value = std::move(fresh);
    }
};

}  // namespace platform::json
