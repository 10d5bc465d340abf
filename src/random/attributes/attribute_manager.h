#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "random/attributes/attribute.h"
#include "random/list_pool.h"

namespace Quendar::AttributeSystems {

// One attribute per value of an enum, created on the first write to it.
template <class TAttributeType>
class AttributeManager {
public:
    struct UpdateAttributeRequest {
        TAttributeType attributeType;
        float amount;

        UpdateAttributeRequest(TAttributeType type, float a) : attributeType(type), amount(a) {}
        friend bool operator==(const UpdateAttributeRequest& x, const UpdateAttributeRequest& y) {
            return x.attributeType == y.attributeType &&
                   (x.amount == y.amount || (std::isnan(x.amount) && std::isnan(y.amount)));
        }
        // Equal requests hash alike: every NaN hashes as one, and -0 as 0.
        std::size_t Hash() const noexcept {
            const float a = std::isnan(amount) ? std::numeric_limits<float>::quiet_NaN() : amount + 0.0f;
            const std::size_t h = std::hash<TAttributeType>{}(attributeType);
            return h ^ (std::hash<float>{}(a) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        }
        // For keying unordered containers by request.
        struct Hasher {
            std::size_t operator()(const UpdateAttributeRequest& r) const noexcept { return r.Hash(); }
        };
    };

    AttributeManager() = default;
    virtual ~AttributeManager() = default;

    const std::map<TAttributeType, Attribute>& Attributes() const { return _attributes; }

    bool TryGetAttributeValue(TAttributeType attributeType, float& value) {
        const auto it = _attributes.find(attributeType);
        if (it == _attributes.end()) {
            value = 0;
            return false;
        }
        value = it->second.Value();
        return true;
    }

    float GetAttributeValue(TAttributeType attributeType) {
        float value = 0;
        TryGetAttributeValue(attributeType, value);
        return value;
    }

    // Sets the base value (modifiers stay), creating the attribute when needed.
    virtual void SetAttribute(const UpdateAttributeRequest& request) {
        const auto it = _attributes.find(request.attributeType);
        if (it == _attributes.end())
            _attributes.emplace(request.attributeType, Attribute(request.amount));
        else
            it->second.SetValue(request.amount);
    }

    // The base becomes the current final value plus amount (so modifiers apply once more on
    // top of a base that already holds them). Returns amount itself.
    float UpdateAttribute(const UpdateAttributeRequest& request) {
        const auto it = _attributes.find(request.attributeType);
        if (it == _attributes.end())
            _attributes.emplace(request.attributeType, Attribute(request.amount));
        else
            it->second.SetValue(it->second.Value() + request.amount);
        return request.amount;
    }

    std::span<const Attribute::Modifier> GetAttributeModifiers(TAttributeType attributeType) const {
        const auto it = _attributes.find(attributeType);
        if (it == _attributes.end()) return {};
        return it->second.Modifiers();
    }

    float GetModifierValue(TAttributeType attributeType, const std::optional<std::string>& key) const {
        float sum = 0;
        for (const auto& m : GetAttributeModifiers(attributeType))
            if (m.Key() == key) sum += m.Value();
        return sum;
    }

    bool TryAddAttributeModifier(TAttributeType attributeType, const Attribute::Modifier& modifier) {
        auto it = _attributes.find(attributeType);
        if (it == _attributes.end()) it = _attributes.emplace(attributeType, Attribute(0)).first;
        return it->second.TryAddModifier(modifier);
    }

    bool RemoveAttributeModifier(TAttributeType type, const std::optional<std::string>& key) {
        const auto it = _attributes.find(type);
        if (it == _attributes.end()) return false;
        return it->second.RemoveModifiersFromKey(key);
    }

    // Every modifier with that lifetime, from every attribute.
    void RemoveAllAttributeModifiers(Attribute::LifeTimeType lifeTimeType) {
        auto keys = RandomGenerators::ListPool<std::optional<std::string>>::Borrow();
        for (auto& [type, attribute] : _attributes) {
            for (const auto& m : attribute.Modifiers())
                if (m.ModifierLifeTimeType() == lifeTimeType) keys->push_back(m.Key());
            for (const auto& key : *keys) attribute.RemoveModifiersFromKey(key);
            keys->clear();
        }
    }

    // Every modifier of one attribute; the base value stays.
    void RemoveAllAttributeModifiers(TAttributeType attributeType) {
        std::vector<std::optional<std::string>> keys;
        for (const auto& m : GetAttributeModifiers(attributeType)) keys.push_back(m.Key());
        for (const auto& key : keys) {
            const auto it = _attributes.find(attributeType);
            if (it != _attributes.end()) it->second.RemoveModifiersFromKey(key);
        }
    }

    bool AttributeIsModified(TAttributeType attributeType) const {
        return !GetAttributeModifiers(attributeType).empty();
    }

private:
    std::map<TAttributeType, Attribute> _attributes;

    // Keys are written by name when the enum has names.
    RECORD_FIELDS_FRIEND(AttributeManager, FIELD(_attributes))
};

}  // namespace Quendar::AttributeSystems
