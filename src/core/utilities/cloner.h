#pragma once

#include <cxxabi.h>

#include <any>
#include <array>
#include <cstdlib>
#include <exception>
#include <map>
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

// The copy of a Clone() result as a T: a T itself, a pointer to the pointee type, or a pointer
// to a base of it that holds a T (a virtual Clone() declared on the base).
template <class T, class C>
T FromClone(C&& copy) {
    using D = std::decay_t<C>;
    if constexpr (std::is_convertible_v<D, T>) {
        return T(std::forward<C>(copy));
    } else if constexpr (IsSharedPtr<T>::value && IsUniquePtr<D>::value &&
                         std::is_convertible_v<typename D::element_type*, typename T::element_type*>) {
        return T(std::move(copy));
    } else if constexpr ((IsSharedPtr<T>::value || IsUniquePtr<T>::value) &&
                         (IsSharedPtr<D>::value || IsUniquePtr<D>::value) &&
                         std::is_polymorphic_v<typename D::element_type>) {
        using E = typename T::element_type;
        if (!copy) return T();
        auto* asE = dynamic_cast<E*>(copy.get());
        if (!asE)
            throw platform::Exception("The copy is not of the requested type",
                                      platform::ExceptionKind::InvalidCast);
        if constexpr (IsSharedPtr<T>::value) {
            return std::shared_ptr<E>(std::shared_ptr<typename D::element_type>(std::move(copy)), asE);
        } else {
            copy.release();
            return T(asE);
        }
    } else if constexpr ((IsSharedPtr<T>::value || IsUniquePtr<T>::value) &&
                         std::is_same_v<D, typename T::element_type>) {
        return T(new D(std::forward<C>(copy)));
    } else {
        throw platform::Exception("The copy is not of the requested type",
                                  platform::ExceptionKind::InvalidCast);
    }
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Numbers, truth values, enumerations and texts: copied as they are, never looked into.
template <class T>
concept PlainOrText = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
bool IsPresent(const T& value) {
    if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value || IsOptional<T>::value ||
                  std::is_pointer_v<T>)
        return static_cast<bool>(value);
    else
        return true;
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

// A per-field copy strategy, named on a field of a field list by CloneMethodAttribute and used
// by the field-aware DeepClone. The object given and returned holds the field's type.
class CloneMethod {
public:
    virtual ~CloneMethod() = default;
    virtual std::any Clone(const std::any& o) = 0;

protected:
    CloneMethod() = default;
};

// Names the copy strategy of one field: FIELD_FULL(member, key, NoConverter,
// CloneMethodAttribute::Of<MyMethod>()). `Method` is the strategy's type; `create` makes one with
// its parameterless constructor, and fails with a cast error when the type is not a CloneMethod.
struct CloneMethodAttribute {
    const std::type_info* Method = nullptr;
    std::unique_ptr<CloneMethod> (*create)() = nullptr;

    template <class M>
    static constexpr CloneMethodAttribute Of() {
        return {&typeid(M), []() -> std::unique_ptr<CloneMethod> {
                    if constexpr (std::is_base_of_v<CloneMethod, M> && std::is_default_constructible_v<M>) {
                        return std::make_unique<M>();
                    } else {
                        throw platform::Exception("Unable to cast object of type '" +
                                                      cloner_detail::Demangle(typeid(M).name()) +
                                                      "' to type 'CloneMethod'.",
                                                  platform::ExceptionKind::InvalidCast);
                    }
                }};
    }
};

// Copies of values, collections and dictionaries. An absent collection is a null pointer.
//
// The deep copy walks the value itself: pointers get a new pointee of the same run-time type
// (by its own Clone() when it has one), lists, arrays, dictionaries and optionals are copied
// element by element, records are made anew and filled field by field from their field lists,
// and other values are copied as a whole. Numbers, enumerations and texts are never "cloned".
struct Cloner {
    template <class T>
    static std::string TypeName() {
        return cloner_detail::Demangle(typeid(T).name());
    }

    // The deep copy. An absent pointer stays absent; one object reached along two paths becomes
    // two copies (cycles are not supported). When copying an object fails and its type has a JSON
    // form, the failure is logged ("Cannot clone object type {type} message: {what}") and the copy
    // is made through JSON text instead, keeping the object's run-time type; a failure of that
    // copy goes to the caller, as does the first failure of an object without a JSON form. A
    // polymorphic object whose run-time type is not its static type and that has no Clone()
    // cannot be copied as itself: that is such a failure, never a copy of the base part alone.
    template <class T>
    static T DeepClone(const T& o) {
        return Process(o);
    }

    // The field-aware copy: a field without a CloneMethodAttribute is deep-copied; one with it
    // is copied by its strategy, made once per field and kept in `_cache` from then on.
    template <class T, class F>
    requires requires { typename F::record_type; }
    static Result<T> DeepClone(const T& o, const F& fieldInfo) {
        if (!cloner_detail::IsPresent(o)) return Result<T>::Err();
        const std::string key = TypeName<typename F::record_type>() + "." + std::string(fieldInfo.name);
        auto cached = _cache.find(key);
        if (cached == _cache.end()) {
            if constexpr (!F::template Has<CloneMethodAttribute>()) {
                return Result<T>(DeepClone(o));
            } else {
                auto method = fieldInfo.template Get<CloneMethodAttribute>().create();
                cached = _cache.emplace(key, std::move(method)).first;
            }
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            std::any copy = cached->second->Clone(std::any(o));
            const T* asT = std::any_cast<T>(&copy);
            if (!asT)
                throw platform::Exception("Unable to cast the copy of " + std::string(fieldInfo.name) +
                                              " to type '" + TypeName<T>() + "'.",
                                          platform::ExceptionKind::InvalidCast);
            return Result<T>(*asT);
        } else {
            throw platform::Exception(
                "A copy strategy needs a copyable field; " + std::string(fieldInfo.name) + " is not",
                platform::ExceptionKind::InvalidOperation);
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
            } else if constexpr (std::is_copy_constructible_v<T> || platform::json::HasFields<T>) {
                return Result<T>(Process(from));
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

    template <class T, std::size_t N>
    static Result<std::array<T, N>> CloneCollection(const std::array<T, N>* array) {
        if (array == nullptr) return Result<std::array<T, N>>::Err(std::string("Cannot clone null list"));
        std::array<T, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = DirectClone((*array)[i]).Unwrap();
        return Result<std::array<T, N>>::Ok(std::move(out));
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

    // Older names of the three CloneCollection forms.
    template <class T>
    static Result<std::vector<T>> CSafeClone(const std::vector<T>* list) {
        return CloneCollection(list);
    }
    template <class T, std::size_t N>
    static Result<std::array<T, N>> CSafeClone(const std::array<T, N>* array) {
        return CloneCollection(array);
    }
    template <class Map>
    requires requires { typename Map::mapped_type; }
    static Result<Map> CSafeClone(const Map* dictionary) { return CloneCollection(dictionary); }

    // Shallow copies: the elements themselves are shared (copied as values).
    template <class T>
    static Result<std::vector<T>> SafeClone(const std::vector<T>* list) {
        if (list == nullptr) return Result<std::vector<T>>::Err();
        return Result<std::vector<T>>::Ok(*list);
    }

    template <class T, std::size_t N>
    static Result<std::array<T, N>> SafeClone(const std::array<T, N>* array) {
        if (array == nullptr) return Result<std::array<T, N>>::Err();
        return Result<std::array<T, N>>::Ok(*array);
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

    template <class T, std::size_t N, class F>
    requires std::is_invocable_r_v<T, F, const T&>
    static Result<std::array<T, N>> SafeClone(const std::array<T, N>* array, F&& cloner) {
        if (array == nullptr) return Result<std::array<T, N>>::Err();
        std::array<T, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = cloner((*array)[i]);
        return Result<std::array<T, N>>::Ok(std::move(out));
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

    // Exactly the standard list or dictionary (a type derived from them is neither).
    template <class T>
    static constexpr bool IsList() {
        return cloner_detail::IsVector<T>::value;
    }
    template <class T>
    static constexpr bool IsDictionary() {
        return cloner_detail::IsUnorderedMap<T>::value;
    }

private:
    // One strategy per field, made on the field's first field-aware copy; never removed.
    static inline std::unordered_map<std::string, std::unique_ptr<CloneMethod>> _cache;

    template <class T>
    static T Process(const T& o) {
        using namespace cloner_detail;
        if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
            if (!o) return nullptr;
            return ProcessPointer(o);
        } else if constexpr (IsOptional<T>::value) {
            if (!o) return std::nullopt;
            return T(Process(*o));
        } else if constexpr (PlainOrText<T> || std::is_pointer_v<T>) {
            return o;  // raw pointers own nothing: the copy points at the same object
        } else if constexpr (IsStdArray<T>::value) {
            T out = o;
            if constexpr (!PlainOrText<typename T::value_type>)
                for (std::size_t i = 0; i < out.size(); ++i) out[i] = Process(o[i]);
            return out;
        } else if constexpr (IsVector<T>::value) {
            T out;
            out.reserve(o.size());
            for (const auto& e : o) out.push_back(Process(e));
            return out;
        } else if constexpr (platform::IsMap<T>::value) {
            T out;
            for (const auto& [key, value] : o) out.emplace(key, Process(value));
            return out;
        } else {
            try {
                return CopyObject(o);
            } catch (const std::exception& e) {
                if constexpr (JsonCopyable<T> && std::is_default_constructible_v<T>) {
                    LogFallback(typeid(o), e);
                    return std::move(*JsonCopyOfRuntimeType<T>(o));
                } else {
                    throw;
                }
            }
        }
    }

    template <class P>
    static P ProcessPointer(const P& o) {
        using E = typename P::element_type;
        try {
            return CopyPointee(o);
        } catch (const std::exception& e) {
            if constexpr (cloner_detail::JsonCopyable<E>) {
                LogFallback(typeid(*o), e);
                return P(cloner_detail::JsonCopyOfRuntimeType<E>(*o));
            } else {
                throw;
            }
        }
    }

    static void LogFallback(const std::type_info& type, const std::exception& e) {
        platform::Console::Error("Cannot clone object type " + cloner_detail::Demangle(type.name()) +
                                 " message: " + e.what());
    }

    // A value object: its own Clone(), else a new one filled from its field list, else a copy.
    template <class T>
    static T CopyObject(const T& o) {
        if constexpr (cloner_detail::HasClone<T>) {
            return cloner_detail::FromClone<T>(o.Clone());
        } else if constexpr (platform::json::HasFields<T> && std::is_default_constructible_v<T>) {
            T copy{};
            FillFields(o, copy);
            return copy;
        } else if constexpr (std::is_copy_constructible_v<T>) {
            return T(o);
        } else {
            throw platform::Exception("Type " + TypeName<T>() + " cannot be copied",
                                      platform::ExceptionKind::InvalidOperation);
        }
    }

    // Every listed field whose source value is present gets its deep copy; an absent one keeps
    // what the constructor gave it.
    template <class T>
    static void FillFields(const T& from, T& to) {
        platform::json::ForEachField<T>([&](const auto& field) {
            const auto& value = field.Of(from);
            if (cloner_detail::IsPresent(value)) field.Of(to) = Process(value);
        });
    }

    template <class P>
    static P CopyPointee(const P& o) {
        using E = typename P::element_type;
        constexpr bool kShared = cloner_detail::IsSharedPtr<P>::value;
        if constexpr (cloner_detail::HasPointeeClone<P>) {
            return cloner_detail::FromClone<P>(o->Clone());
        } else {
            if constexpr (std::is_polymorphic_v<E>) {
                if (std::type_index(typeid(*o)) != std::type_index(typeid(E)))
                    throw platform::Exception("Type " + cloner_detail::Demangle(typeid(*o).name()) +
                                                  " has no Clone() to copy it as itself",
                                              platform::ExceptionKind::InvalidOperation);
            }
            if constexpr (std::is_abstract_v<E>) {
                throw platform::Exception("Could not create an instance of type " + TypeName<E>() + ".",
                                          platform::ExceptionKind::InvalidOperation);
            } else if constexpr (platform::json::HasFields<E> && std::is_default_constructible_v<E>) {
                P copy;
                if constexpr (kShared)
                    copy = std::make_shared<E>();
                else
                    copy = std::make_unique<E>();
                FillFields(*o, *copy);
                return copy;
            } else if constexpr (std::is_copy_constructible_v<E>) {
                if constexpr (kShared)
                    return std::make_shared<E>(*o);
                else
                    return std::make_unique<E>(*o);
            } else {
                throw platform::Exception("Type " + TypeName<E>() + " cannot be copied",
                                          platform::ExceptionKind::InvalidOperation);
            }
        }
    }
};

}  // namespace Quendar::Core
