#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/binding/binder.h"

namespace Game::Config {

using Quendar::Core::TypeBinder::BindingKey;

// A binder over its interface's key table: a key of the table makes a new object through the
// factory registered for it; any other key, or one whose class is not registered yet, is
// "Action not found".
template <class T>
class KeyTableBinder : public Quendar::Core::TypeBinder::Binder<T> {
    using Base = Quendar::Core::TypeBinder::Binder<T>;
    using Traits = Quendar::Core::TypeBinder::BindedInterface<T>;

public:
    using Interface = T;

    Quendar::Core::Result<std::shared_ptr<T>> LazyGet(std::string_view key) const override {
        if (IsContains(key))
            if (const auto* factory = Base::FindFactory(key)) return (*factory)();
        return Quendar::Core::Result<>::Err("Action not found: " + std::string(key));
    }

    // True for an absent key (nullopt) or one of the table's keys; the empty text is not a key.
    static bool IsContains(std::optional<std::string_view> key) {
        if (!key) return true;
        for (const BindingKey& row : Traits::Keys)
            if (row.key == *key) return true;
        return false;
    }

    // (label, key) rows in the table's order, for authoring tools.
    static std::span<const BindingKey> Types() { return Traits::Keys; }
};

}  // namespace Game::Config
