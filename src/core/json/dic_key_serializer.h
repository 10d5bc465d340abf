#pragma once

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/result.h"
#include "platform/enums/enum.h"
#include "platform/json/codec.h"

namespace Quendar::Core {

// Turns the text of a dictionary key back into the key.
class DicKeySerializer {
public:
    virtual ~DicKeySerializer() = default;
    virtual Result<std::any> Get(std::string_view key) const = 0;

protected:
    static Result<std::any> CannotParse(std::string_view key) {
        return Result<std::any>::Err("Cannot Parse " + std::string(key));
    }
};

class IntKeyDic : public DicKeySerializer {
public:
    Result<std::any> Get(std::string_view key) const override;
};

// A name or number of T, case-sensitive.
template <platform::NamedEnum T>
class EnumKeyDic : public DicKeySerializer {
public:
    Result<std::any> Get(std::string_view key) const override {
        if (auto v = platform::EnumTryParse<T>(key)) return Result<std::any>::Ok(std::any(*v));
        return CannotParse(key);
    }
};

// Names the parser of a dictionary member's keys, as a field attribute.
template <class TSerializer>
struct DicKeyAttribute {
    using KeySerializer = TSerializer;
};

class SerializeHelper {
public:
    // The one shared parser of type T, made on first request; a type that cannot be made
    // without arguments gives none (and that answer is kept too).
    template <class T>
    static DicKeySerializer* GetSerializer() {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = cache_.try_emplace(std::type_index(typeid(T)));
        if (inserted) {
            if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<DicKeySerializer, T>)
                it->second = std::make_unique<T>();
        }
        return it->second.get();
    }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        std::lock_guard lock(mutex_);
        cache_.clear();
    }
#endif

private:
    inline static std::mutex mutex_;
    inline static std::unordered_map<std::type_index, std::unique_ptr<DicKeySerializer>> cache_;
};

}  // namespace Quendar::Core
