#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "config/binding/binder.h"
#include "core/result.h"
#include "platform/console.h"

namespace Quendar::Core::TypeBinder {

// The process-wide key-to-logic registry of one interface. Each key is asked of the binder
// once; its object (or its failure) is kept for the life of the process and shared by all.
// Look-ups run on every passive event, so a known key costs one map probe and no allocation.
template <class T>
class Binded {
public:
    using Pointer = std::shared_ptr<T>;

    static void Init(std::shared_ptr<const Binder<T>> binder) { binder_ = std::move(binder); }
    static bool IsInitialized() { return binder_ != nullptr; }

    // The object of the key, or null; never logs.
    static Pointer Get(std::string_view key) {
        if (key.empty()) return nullptr;
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        return Fill(key, false).Value;
    }

    // As Get without sharing ownership: for hot paths that only call the object at once. The
    // object lives in the registry until ResetForTesting.
    static T* Find(std::string_view key) {
        if (key.empty()) return nullptr;
        if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
        return Fill(key, false).Value.get();
    }
    static bool TryGet(std::string_view key, Pointer& value) {
        value = Get(key);
        return value != nullptr;
    }

    // As Get, with the reason of a failure; the first failure of a key is logged.
    static Result<Pointer> GetSafe(std::string_view key) {
        if (key.empty()) return Result<Pointer>::Err(std::string(kValueIsNull));
        if (auto it = cache_.find(key); it != cache_.end()) {
            if (it->second) return Result<Pointer>::Ok(it->second);
            return Result<Pointer>::Err("Key " + std::string(key) + " of " + InterfaceName() + " is null");
        }
        return Fill(key, true);
    }

    static std::string InterfaceName() { return std::string(BindedInterface<T>::Name); }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        cache_.clear();
        binder_.reset();
    }
#endif

private:
    static Result<Pointer> Fill(std::string_view key, bool logFailure) {
        if (!binder_) {
            // Start-up installs every binder before content is read; not remembered, so the
            // key resolves once the binder is there.
            std::string text = "No binder for " + InterfaceName() + " to find Key " + std::string(key);
            platform::Console::Error(text);
            return Result<Pointer>::Err(std::move(text));
        }
        Result<Pointer> result = binder_->LazyGet(key);
        if (!result.IsErr() && !result.Value) result.Message = kValueIsNull;
        if (result.IsErr()) {
            if (logFailure)
                platform::Console::Error("Attempt to find Key " + std::string(key) + " of " +
                                         InterfaceName() + ", but failed");
            cache_.emplace(std::string(key), nullptr);
        } else {
            cache_.emplace(std::string(key), result.Value);
        }
        return result;
    }

    inline static KeyMap<Pointer> cache_;
    inline static std::shared_ptr<const Binder<T>> binder_;
};

}  // namespace Quendar::Core::TypeBinder
