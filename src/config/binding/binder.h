#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/result.h"
#include "platform/console.h"

namespace Quendar::Core::TypeBinder {

// One row of a key table: the key the data names and the class that serves it (the label
// authoring tools show).
struct BindingKey {
    std::string_view key;
    std::string_view label;
};

// What every bound interface declares once: its name for messages and its key table.
// Specialised per interface; the interface itself may stay incomplete.
template <class T>
struct BindedInterface;

// Hashing by std::string_view, so look-ups never build a temporary std::string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class V>
using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

// A key binder for T. Which class serves a key is registered from above (each subsystem's
// registration at start-up), so the configuration layer never sees the classes.
template <class T>
class Binder {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    virtual ~Binder() = default;
    virtual Result<std::shared_ptr<T>> LazyGet(std::string_view key) const = 0;

    static void Register(std::string_view key, Factory factory);

    template <class C>
    static void Register(std::string_view key) {
        Register(key, [] { return std::shared_ptr<T>(std::make_shared<C>()); });
    }

    static bool IsRegistered(std::string_view key) { return factories_.find(key) != factories_.end(); }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        factories_.clear();
        lookedUp_ = false;
    }
#endif

protected:
    // The factory of a key, or null. From the first call on, registering for T is late.
    static const Factory* FindFactory(std::string_view key) {
        lookedUp_ = true;
        auto it = factories_.find(key);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    static std::string Describe(std::string_view key) {
        return "Key " + std::string(key) + " of " + std::string(BindedInterface<T>::Name);
    }

    inline static KeyMap<Factory> factories_;
    inline static bool lookedUp_ = false;
};

template <class T>
void Binder<T>::Register(std::string_view key, Factory factory) {
    bool known = false;
    for (const BindingKey& row : BindedInterface<T>::Keys) known = known || row.key == key;
    if (!known) {
        platform::Console::Error(Describe(key) + " is not in its key table");
        return;
    }
    if (!factory) {
        platform::Console::Error(Describe(key) + " is registered without a factory");
        return;
    }
    if (IsRegistered(key)) {
        platform::Console::Error(Describe(key) + " is registered twice");
        return;
    }
    // Keys looked up before now may already be remembered as failures; say so loudly.
    if (lookedUp_) platform::Console::Error(Describe(key) + " is registered after the first look-up");
    factories_.emplace(std::string(key), std::move(factory));
}

}  // namespace Quendar::Core::TypeBinder
