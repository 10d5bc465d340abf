#pragma once

#include <any>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/exception.h"
#include "platform/json/json.h"
#include "platform/type_traits.h"

namespace Game::Config {

// The order of two key values: absent (an empty optional or handle) before present, else the
// values' natural order; a value type without one is an InvalidCast failure.
template <class V>
int32_t CompareKeyValues(const V& a, const V& b) {
    if constexpr (platform::IsOptional<V>::value || platform::IsOwningPointer<V>::value ||
                  std::is_pointer_v<V>) {
        if (!a) return b ? -1 : 0;
        if (!b) return 1;
        return CompareKeyValues(*a, *b);
    } else if constexpr (std::three_way_comparable<V, std::partial_ordering>) {
        const std::partial_ordering order = a <=> b;
        if (order == std::partial_ordering::unordered) {  // NaN sorts first, equal to itself
            const bool aUnordered = !(a == a), bUnordered = !(b == b);
            return aUnordered ? (bUnordered ? 0 : -1) : 1;
        }
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    } else {
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "The key type " + platform::json::TypeName<V>() + " has no natural ordering");
    }
}

// Orders records for a search by halving: sort with Compare, then search with a probe record
// from SetkeySearch. No table sets one up; a tool that keeps records sorted by another key may.
template <class T>
class ConfigCompare {
public:
    virtual ~ConfigCompare() = default;

    // <0, 0 or >0 as x sorts before, with or after y.
    virtual int32_t Compare(const T& x, const T& y) const { return ICompareHandle(x, y); }
    virtual int32_t ICompareHandle(const T& x, const T& y) const = 0;
    // A record that carries only `key` (of the key's own type; another is an InvalidCast failure).
    virtual T SetkeySearch(const std::any& key) const = 0;

    // For the standard algorithms: x sorts before y.
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};

}  // namespace Game::Config
