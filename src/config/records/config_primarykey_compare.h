/*
 * Picks one member of a record by name at run time and orders records by it. The constructor walks
 * the field list once and stores two closures typed for the matching member, one to compare and
 * one to build a probe. The virtual methods then only call these, so no name is looked up per
 * comparison.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/records/config_compare.h"
#include "platform/exception.h"
#include "platform/json/json.h"

namespace Game::Config {

// Orders records by one member, named as in the record's field list (its name in code).
// An unknown name is an Argument failure when the comparer is made.
template <class T>
class ConfigPrimarykeyCompare : public ConfigCompare<T> {
public:
    explicit ConfigPrimarykeyCompare(std::string_view keyFieldName) {
        platform::json::ForEachField<T>([&](const auto& field) {
            // A set keyField also marks the search as done, so the first field of that name wins.
            if (field.name != keyFieldName || keyField) return;
            keyField = field.name;
            // The field descriptor is captured by value, because the closure outlives this visit.
            compare_ = [field](const T& x, const T& y) { return CompareKeyValues(field.Of(x), field.Of(y)); };
            probe_ = [field](const std::any& key) {
                using M = std::remove_cvref_t<decltype(field.Of(std::declval<T&>()))>;
                const M* value = std::any_cast<M>(&key);
                if (!value)
                    platform::Throw(
                        platform::ExceptionKind::InvalidCast,
                        "The key of " + std::string(field.name) + " is a " + platform::json::TypeName<M>());
                T record{};
                // The test is made at compile time: a move-only member such as a unique_ptr could
                // not compile the assignment, so its probe raises instead, and ordering by it is
                // not affected.
                if constexpr (std::is_copy_assignable_v<M>) {
                    field.Of(record) = *value;
                } else {
                    platform::Throw(platform::ExceptionKind::InvalidCast,
                                    "The key " + std::string(field.name) + " cannot be copied into a probe");
                }
                return record;
            };
        });
        if (!keyField)
            platform::Throw(platform::ExceptionKind::Argument,
                            platform::json::TypeName<T>() + " has no field " + std::string(keyFieldName));
    }

    // Both closures are set together with keyField, and the constructor raises when no field
    // matched, so a finished comparer has them.
    int32_t ICompareHandle(const T& x, const T& y) const override { return compare_(x, y); }
    T SetkeySearch(const std::any& key) const override { return probe_(key); }

    // The member the records are ordered by.
    std::optional<std::string_view> keyField;

private:
    std::function<int32_t(const T&, const T&)> compare_;
    std::function<T(const std::any&)> probe_;
};

}  // namespace Game::Config
