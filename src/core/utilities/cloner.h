#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/result.h"
#include "platform/console.h"
#include "platform/json/record_json.h"
#include "platform/type_traits.h"

namespace Quendar::Core {

namespace cloner_detail {

inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? std::string(name.get()) : std::string(mangled);
    for (std::size_t at = out.find("::"); at != std::string::npos; at = out.find("::", at + 1))
        out.replace(at, 2, ".");
    return out;
}

template <class T>
concept HasClone = requires(const T& t) {
    t.Clone();
};
template <class T>
concept HasPointeeClone = requires(const T& t) {
    t->Clone();
};

using platform::IsOptional;
using platform::IsSharedPtr;
using platform::IsUniquePtr;
using platform::IsVector;
template <class T>
struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// The copy of a Clone() result as a T: a T itself, or a pointer to the pointee type.
template <class T, class C>
T FromClone(C&& copy) {
    using D = std::decay_t<C>;
    if constexpr (std::is_convertible_v<D, T>) {
        return T(std::forward<C>(copy));
    } else if constexpr (IsSharedPtr<T>::value && IsUniquePtr<D>::value) {
        return T(std::move(copy));
    } else {
        throw platform::Exception("The copy is not of the requested type",
                                  platform::ExceptionKind::InvalidCast);
    }
}

// Types the record layer can write and read.
template <class T>
concept JsonCopyable = platform::json::HasFields<T> || platform::json::HasJsonTraits<T>;

// A copy of `o` through JSON text (the writer's default form), as an object of o's run-time
// type: a registered derived type of E is written by its own members and created again.
template <class E>
std::unique_ptr<E> JsonCopyOfRuntimeType(const E& o) {
    namespace json = platform::json;
    const auto settings = json::JsonSettings::Defaults();
    if constexpr (std::is_polymorphic_v<E>) {
        const std::type_index dynamic(typeid(o));
        if (dynamic != std::type_index(typeid(E))) {
            const auto* entry = json::TypeRegistry<E>::FindByType(dynamic);
            if (!entry)
                throw platform::Exception("Type " + Demangle(typeid(o).name()) +
                                              " is not a registered type of " + Demangle(typeid(E).name()) +
                                              ".",
                                          platform::ExceptionKind::InvalidOperation);
            json::JsonWriter writer(settings.indent);
            json::WriteContext writeCtx(settings);
            writer.BeginObject();
            entry->writeMembers(writer, o, writeCtx);
            writer.EndObject();
            const auto root = json::ParseText(writer.Text(), true);
            json::ReadContext readCtx(settings);
            auto copy = entry->create();
            entry->read(root, *copy, readCtx);
            return copy;
        }
    }
    if constexpr (std::is_abstract_v<E>) {
        throw platform::Exception("Could not create an instance of type " + Demangle(typeid(E).name()) + ".",
                                  platform::ExceptionKind::InvalidOperation);
    } else {
        auto copy = std::make_unique<E>();
        json::FromJson(json::ToJson(o, settings), *copy, settings);
        return copy;
    }
}

}  // namespace cloner_detail

// Copies of values, collections and dictionaries. A copy is made by the element's own Clone()
// when it has one, and by copy construction otherwise; numbers are values, never "cloned".
// An absent collection is a null pointer.
struct Cloner {
    template <class T>
    static std::string TypeName() {
        return cloner_detail::Demangle(typeid(T).name());
    }

    // The deep copy: copy construction, and through pointers a copy of the pointee (by its
    // Clone() when it has one). An absent pointer stays absent. When copying a pointee fails
    // and its type has a JSON form, the failure is logged ("Cannot clone object type {type}
    // message: {what}") and the copy is made through JSON text instead, keeping the pointee's
    // run-time type; a failure of that copy goes to the caller, as does the first failure of
    // a pointee without a JSON form.
    template <class T>
    static T DeepClone(const T& o) {
        if constexpr (cloner_detail::IsSharedPtr<T>::value || cloner_detail::IsUniquePtr<T>::value) {
            if (!o) return nullptr;
            using E = typename T::element_type;
            try {
                return CopyPointee(o);
            } catch (const std::exception& e) {
                if constexpr (cloner_detail::JsonCopyable<E>) {
                    platform::Console::Error("Cannot clone object type " +
                                             cloner_detail::Demangle(typeid(*o).name()) +
                                             " message: " + e.what());
                    return T(cloner_detail::JsonCopyOfRuntimeType<E>(*o));
                } else {
                    throw;
                }
            }
        } else {
            return T(o);
        }
    }

    // A copy through JSON text in the writer's default form (absent members written as null,
    // so they stay absent in the copy; no type names, so the copy is read as a T). An absent
    // origin gives the default T. A value the record layer cannot read back raises its error.
    template <class T>
    static T CloneJson(const T& origin) {
        if constexpr (cloner_detail::IsSharedPtr<T>::value || cloner_detail::IsUniquePtr<T>::value ||
                      cloner_detail::IsOptional<T>::value) {
            if (!origin) return T{};
        }
        const auto settings = platform::json::JsonSettings::Defaults();
        T copy{};
        platform::json::FromJson(platform::json::ToJson(origin, settings), copy, settings);
        return copy;
    }

    // The deep copy as a T when o is one (its run-time type is T or derived from it).
    template <class T, class U>
    static Result<std::shared_ptr<T>> TryDeepClone(const std::shared_ptr<U>& o) {
        if (!o) return Result<std::shared_ptr<T>>::Err();
        auto asT = std::dynamic_pointer_cast<T>(o);
        if (!asT)
            return Result<std::shared_ptr<T>>::Err(
                "Cannot parse " + cloner_detail::Demangle(typeid(*o).name()) + " to " + TypeName<T>());
        return Result<std::shared_ptr<T>>(DeepClone(asT));
    }

    // The element's own copy. Absent pointers give a success holding nothing; enumerations and
    // texts copy as they are; numbers are not copyable this way and give "EX(CLONE): T message".
    template <class T>
    static Result<T> DirectClone(const T& from) {
        try {
            if constexpr (cloner_detail::IsSharedPtr<T>::value || cloner_detail::IsUniquePtr<T>::value ||
                          std::is_pointer_v<T> || cloner_detail::IsOptional<T>::value) {
                if (!from) return Result<T>();
                if constexpr (std::is_pointer_v<T>) {
                    throw platform::Exception("Raw pointers own nothing to copy",
                                              platform::ExceptionKind::InvalidCast);
                } else if constexpr (cloner_detail::IsOptional<T>::value) {
                    auto inner = DirectClone(*from);
                    if (inner.IsErr()) throw platform::Exception(*inner.Message);
                    return Result<T>(T(std::move(inner.Value)));
                } else {
                    return Result<T>(DeepClone(from));
                }
            } else if constexpr (std::is_enum_v<T>) {
                return Result<T>::Ok(from);
            } else if constexpr (std::is_arithmetic_v<T>) {
                throw platform::Exception(
                    "Unable to cast object of type '" + TypeName<T>() + "' to type 'ICloneable'.",
                    platform::ExceptionKind::InvalidCast);
            } else if constexpr (cloner_detail::HasClone<T>) {
                return Result<T>(cloner_detail::FromClone<T>(from.Clone()));
            } else if constexpr (std::is_copy_constructible_v<T>) {
                return Result<T>(T(from));
            } else {
                throw platform::Exception("Type " + TypeName<T>() + " cannot be copied",
                                          platform::ExceptionKind::InvalidCast);
            }
        } catch (const std::exception& e) {
            return Result<T>::Err("EX(CLONE): " + TypeName<T>() + " " + e.what());
        }
    }

    // Element-wise copies; an element that cannot be copied raises its "EX(CLONE): ..." text.
    template <class T>
    static Result<std::vector<T>> CloneCollection(const std::vector<T>* list) {
        if (list == nullptr) return Result<std::vector<T>>::Err(std::string("Cannot clone null list"));
        std::vector<T> out;
        out.reserve(list->size());
        for (const auto& e : *list) out.push_back(DirectClone(e).Unwrap());
        return Result<std::vector<T>>::Ok(std::move(out));
    }

    template <class Map>
    requires requires { typename Map::mapped_type; }
    static Result<Map> CloneCollection(const Map* dictionary) {
        if (dictionary == nullptr) return Result<Map>::Err();
        Map out;
        out.reserve(dictionary->size());
        for (const auto& [key, value] : *dictionary) out.emplace(key, DirectClone(value).Unwrap());
        return Result<Map>::Ok(std::move(out));
    }

    template <class T>
    static Result<std::vector<T>> CSafeClone(const std::vector<T>* list) {
        return CloneCollection(list);
    }

    // Shallow copies: the elements themselves are shared (copied as values).
    template <class T>
    static Result<std::vector<T>> SafeClone(const std::vector<T>* list) {
        if (list == nullptr) return Result<std::vector<T>>::Err();
        return Result<std::vector<T>>::Ok(*list);
    }

    template <class Map>
    requires requires { typename Map::mapped_type; }
    static Result<Map> SafeClone(const Map* dictionary) {
        if (dictionary == nullptr) return Result<Map>::Err();
        return Result<Map>::Ok(Map(dictionary->begin(), dictionary->end()));
    }

    template <class T, class F>
    requires std::is_invocable_r_v<T, F, const T&>
    static Result<std::vector<T>> SafeClone(const std::vector<T>* list, F&& cloner) {
        if (list == nullptr) return Result<std::vector<T>>::Err(std::string("Cannot clone null list"));
        std::vector<T> out;
        out.reserve(list->size());
        for (const auto& e : *list) out.push_back(cloner(e));
        return Result<std::vector<T>>::Ok(std::move(out));
    }

    template <class Map, class F>
    requires std::is_invocable_r_v<typename Map::mapped_type, F, const typename Map::mapped_type&>
    static Result<Map> SafeClone(const Map* dictionary, F&& cloner) {
        if (dictionary == nullptr)
            return Result<Map>::Err(std::string("EX(CLONE): Cannot clone null dictionary"));
        Map out;
        out.reserve(dictionary->size());
        for (const auto& [key, value] : *dictionary) out.emplace(key, cloner(value));
        return Result<Map>::Ok(std::move(out));
    }

    // Keys shared, values by their own Clone(); same hasher and comparison as the original.
    template <class Map>
    static Map CloneDictionaryCloningValues(const Map& original) {
        Map out(original.bucket_count(), original.hash_function(), original.key_eq());
        for (const auto& [key, value] : original) {
            if constexpr (cloner_detail::HasClone<typename Map::mapped_type>)
                out.emplace(key, cloner_detail::FromClone<typename Map::mapped_type>(value.Clone()));
            else
                out.emplace(key, DeepClone(value));
        }
        return out;
    }

private:
    template <class P>
    static P CopyPointee(const P& o) {
        using E = typename P::element_type;
        if constexpr (cloner_detail::IsSharedPtr<P>::value) {
            if constexpr (cloner_detail::HasPointeeClone<P>)
                return cloner_detail::FromClone<P>(o->Clone());
            else
                return std::make_shared<E>(*o);
        } else {
            if constexpr (cloner_detail::HasPointeeClone<P>)
                return P(o->Clone());
            else
                return std::make_unique<E>(*o);
        }
    }

public:
    // Exactly the standard list or dictionary (a type derived from them is neither).
    template <class T>
    static constexpr bool IsList() {
        return cloner_detail::IsVector<T>::value;
    }
    template <class T>
    static constexpr bool IsDictionary() {
        return cloner_detail::IsUnorderedMap<T>::value;
    }
};

}  // namespace Quendar::Core
