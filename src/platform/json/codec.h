#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/enums/enum.h"
#include "platform/json/context.h"
#include "platform/json/fields.h"
#include "platform/json/type_name.h"
#include "platform/json/type_registry.h"
#include "platform/json/writer.h"
#include "platform/type_traits.h"

// The JSON form of values: numbers, booleans, texts, enums (as integers; a string with a name or
// number also reads), optionals, lists, maps, owned pointers (with type tags for polymorphic
// bases), records with field lists, and any type with a JsonTraits specialisation.
//
// A converter named on a field is a type with two static functions:
//   static void Write(JsonWriter&, const M& value, WriteContext&);
//   static void Read(const Json& token, M& value, ReadContext&);   // FailRead on bad input
namespace platform::json {

// Custom value types: specialise with static Write and Read as a converter has them.
template <class T>
struct JsonTraits {};

template <class T>
concept HasJsonTraits = requires(JsonWriter& w, const T& v, WriteContext& c) {
    JsonTraits<T>::Write(w, v, c);
};

namespace detail {
using platform::IsMap;
using platform::IsOptional;
using platform::IsOwningPointer;
using platform::IsVector;

template <class T>
inline constexpr bool kAlwaysFalse = false;

const char* TokenName(const Json& j);
std::string TokenText(const Json& j);
std::string_view TrimText(std::string_view text);

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = TrimText(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    I v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}
std::optional<double> ParseDouble(std::string_view text);
}  // namespace detail

// Absent values are left out (or written as null) instead of written.
template <class T>
bool IsAbsent(const T& value) {
    if constexpr (detail::IsOptional<T>::value)
        return !value.has_value();
    else if constexpr (detail::IsOwningPointer<T>::value)
        return !value;
    else
        return false;
}

// ---- writing -------------------------------------------------------------------------------

template <class T>
void WriteValue(JsonWriter& w, const T& value, WriteContext& ctx);

template <class T>
void WriteMembers(JsonWriter& w, const T& value, WriteContext& ctx) {
    static_assert(HasFields<T>, "WriteMembers needs a field list");
    ++ctx.depth;
    ForEachField<T>([&](const auto& field) {
        const auto& member = field.Of(value);
        if (IsAbsent(member)) {
            if (!ctx.settings.writeAbsentAsNull) return;
            w.Key(field.key);
            w.Null();
            return;
        }
        w.Key(field.key);
        using F = std::decay_t<decltype(field)>;
        if constexpr (F::kHasConverter)
            F::converter_type::Write(w, member, ctx);
        else
            WriteValue(w, member, ctx);
    });
    --ctx.depth;
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>)
        return std::string(std::string_view(key));
    else if constexpr (std::is_enum_v<K>)
        return EnumName(key);
    else if constexpr (std::is_integral_v<K>)
        return std::to_string(key);
    else
        static_assert(detail::kAlwaysFalse<K>, "unsupported map key type");
}

template <class P>
void WritePointer(JsonWriter& w, const P& p, WriteContext& ctx) {
    using U = typename P::element_type;
    if (!p) {
        w.Null();
        return;
    }
    if constexpr (std::is_polymorphic_v<U>) {
        std::type_index dynamic(typeid(*p));
        if (dynamic != std::type_index(typeid(U))) {
            const auto* entry = TypeRegistry<U>::FindByType(dynamic);
            if (!entry)
                Throw(ExceptionKind::InvalidOperation, "Type " + DemangledName(typeid(*p)) +
                                                           " is not a registered type of " + TypeName<U>() +
                                                           ".");
            w.BeginObject();
            // The root's type is taken from the value itself, so it never carries a tag.
            if (ctx.settings.typeNames && ctx.depth > 0) {
                w.Key(ctx.settings.typeTagName);
                w.String(entry->name);
            }
            entry->writeMembers(w, *p, ctx);
            w.EndObject();
            return;
        }
    }
    WriteValue(w, *p, ctx);
}

template <class T>
void WriteValue(JsonWriter& w, const T& value, WriteContext& ctx) {
    if constexpr (HasJsonTraits<T>) {
        JsonTraits<T>::Write(w, value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<int64_t>(EnumToInt(value)));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Json>) {
        w.Raw(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value)
            WriteValue(w, *value, ctx);
        else
            w.Null();
    } else if constexpr (detail::IsOwningPointer<T>::value) {
        WritePointer(w, value, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        w.BeginArray();
        for (const auto& e : value) WriteValue(w, static_cast<const typename T::value_type&>(e), ctx);
        w.EndArray();
    } else if constexpr (detail::IsMap<T>::value) {
        w.BeginObject();
        for (const auto& [k, v] : value) {
            w.Key(KeyText(k));
            WriteValue(w, v, ctx);
        }
        w.EndObject();
    } else if constexpr (HasFields<T>) {
        w.BeginObject();
        WriteMembers(w, value, ctx);
        w.EndObject();
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: give it a field list or JsonTraits");
    }
}

// ---- reading -------------------------------------------------------------------------------

template <class I>
void ReadInteger(const Json& j, I& out, ReadContext& ctx) {
    using Lim = std::numeric_limits<I>;
    auto outOfRange = [&](const std::string& text) {
        FailRead(ctx, "Value " + text + " is too large or too small for " + TypeName<I>() + ".");
    };
    switch (j.type()) {
        case Json::value_t::number_integer: {
            int64_t v = j.get<int64_t>();
            if constexpr (std::is_signed_v<I>) {
                if (v < static_cast<int64_t>(Lim::min()) || v > static_cast<int64_t>(Lim::max()))
                    outOfRange(std::to_string(v));
            } else {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Lim::max()))
                    outOfRange(std::to_string(v));
            }
            out = static_cast<I>(v);
            return;
        }
        case Json::value_t::number_unsigned: {
            uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(Lim::max())) outOfRange(std::to_string(v));
            out = static_cast<I>(v);
            return;
        }
        case Json::value_t::number_float: {
            double d = j.get<double>();
            if (std::trunc(d) != d)
                FailRead(ctx, "Input string '" + detail::TokenText(j) + "' is not a valid integer.");
            // Lim::max() of a 64-bit type rounds up to 2^63 or 2^64 as a double, so the bound is
            // the first power of two outside the type, compared with >=; the lower bound -2^digits
            // (0 for unsigned types) is exact.
            const double above = std::ldexp(1.0, Lim::digits);
            const double below = std::is_signed_v<I> ? -above : 0.0;
            if (!(d >= below && d < above)) outOfRange(detail::TokenText(j));
            out = static_cast<I>(d);
            return;
        }
        case Json::value_t::string:
            if (ctx.settings.coerceStrings) {
                const auto& s = j.get_ref<const std::string&>();
                if (auto v = detail::ParseInteger<I>(s)) {
                    out = *v;
                    return;
                }
            }
            FailRead(ctx, "Could not convert string to integer: " + j.get_ref<const std::string&>() + ".");
        default:
            FailRead(ctx, std::string("Unexpected token ") + detail::TokenName(j) + " when reading integer.");
    }
}

template <class F>
void ReadFloat(const Json& j, F& out, ReadContext& ctx) {
    auto notFinite = [&] {
        FailRead(ctx, "Value " + detail::TokenText(j) + " is not a finite " + TypeName<F>() + ".");
    };
    if (j.is_number()) {
        const double d = j.get<double>();
        // A double beyond the type's range has no value of the type: an infinity, never a cast.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
            if (ctx.settings.strictMembers) notFinite();
            out = d < 0 ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
            return;
        }
        out = static_cast<F>(d);
        return;
    }
    if (ctx.settings.strictMembers && j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN" || s == "Infinity" || s == "-Infinity") notFinite();
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::numeric_limits<F>::quiet_NaN();
            return;
        }
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
            return;
        }
        if (ctx.settings.coerceStrings) {
            if (auto v = detail::ParseDouble(s)) {
                out = static_cast<F>(*v);
                return;
            }
        }
        FailRead(ctx, "Could not convert string to " + TypeName<F>() + ": " + s + ".");
    }
    FailRead(ctx, std::string("Unexpected token ") + detail::TokenName(j) + " when reading " + TypeName<F>() +
                      ".");
}

template <class E>
void ReadEnum(const Json& j, E& out, ReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    if (j.is_number()) {
        U raw{};
        ReadInteger(j, raw, ctx);
        out = static_cast<E>(raw);
        return;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if constexpr (NamedEnum<E>) {
            if (auto v = EnumTryParse<E>(s, true)) {
                out = *v;
                return;
            }
        } else {
            if (auto v = detail::ParseInteger<U>(s)) {
                out = static_cast<E>(*v);
                return;
            }
        }
        FailRead(ctx, "Error converting value \"" + s + "\" to type '" + TypeName<E>() + "'.");
    }
    FailRead(ctx, std::string("Unexpected token ") + detail::TokenName(j) + " when reading " + TypeName<E>() +
                      ".");
}

template <class K>
K ParseKey(const std::string& text, ReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (auto v = EnumTryParse<K>(text)) return *v;
        } else {
            if (auto v = detail::ParseInteger<std::underlying_type_t<K>>(text)) return static_cast<K>(*v);
        }
    } else if constexpr (std::is_integral_v<K>) {
        if (auto v = detail::ParseInteger<K>(text)) return *v;
    } else {
        static_assert(detail::kAlwaysFalse<K>, "unsupported map key type");
    }
    FailRead(ctx, "Could not convert string '" + text + "' to dictionary key type '" + TypeName<K>() + "'.");
}

// "Unknown member <name>; it was dropped." as a member error of `type` at the member's path.
void ReportUnknownMember(ReadContext& ctx, std::string_view type, std::string_view name);

// A record's members, matched with the object's keys in one sorted pass.
template <class T>
struct RecordReader {
    using Fn = void (*)(const Json&, T&, ReadContext&);
    struct Entry {
        std::string_view key;
        Fn read;
        std::string_view formerName;  // empty: none
    };
    static constexpr size_t N = FieldCount<T>();

    template <size_t I>
    static void ReadMember(const Json& j, T& obj, ReadContext& ctx) {
        static constexpr auto field = std::get<I>(FieldsOf<T>());
        using F = std::decay_t<decltype(field)>;
        using M = typename F::member_type;
        if (j.is_null() && ctx.settings.ignoreNullOnRead) return;
        const size_t depth = ctx.path.size();
        ctx.path.push_back({field.key});
        auto readInto = [&](M& target) {
            if constexpr (F::kHasConverter)
                F::converter_type::Read(j, target, ctx);
            else
                ReadValue(j, target, ctx);
        };
        if (!ctx.settings.recoverMemberErrors) {
            readInto(field.Of(obj));
        } else {
            try {
                if constexpr (HasFields<M> && !F::kHasConverter) {
                    // Records handle their own members' errors; only a wrong kind fails here,
                    // before anything is touched.
                    readInto(field.Of(obj));
                } else if constexpr (std::is_default_constructible_v<M> && std::is_move_assignable_v<M>) {
                    M value{};
                    readInto(value);
                    field.Of(obj) = std::move(value);
                } else {
                    readInto(field.Of(obj));
                }
            } catch (const std::exception& e) {
                ctx.path.resize(depth + 1);
                ctx.ReportMemberError(TypeName<T>(), field.key, e.what());
            }
        }
        ctx.path.resize(depth);
    }

    template <size_t I>
    static constexpr std::string_view FormerNameOf() {
        constexpr auto field = std::get<I>(FieldsOf<T>());
        if constexpr (std::decay_t<decltype(field)>::template Has<FormerName>())
            return field.template Get<FormerName>().name;
        else
            return {};
    }

    template <size_t... I>
    static std::array<Entry, N> Build(std::index_sequence<I...>) {
        std::array<Entry, N> table{
            Entry{std::get<I>(FieldsOf<T>()).key, &ReadMember<I>, FormerNameOf<I>()}...};
        std::stable_sort(table.begin(), table.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return table;
    }

    static const std::array<Entry, N>& Table() {
        static const std::array<Entry, N> table = Build(std::make_index_sequence<N>{});
        return table;
    }

    static void Read(const Json& j, T& obj, ReadContext& ctx) {
        if (!j.is_object())
            FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) + " into " + TypeName<T>() +
                              ": an object is expected.");
        const auto& object = *j.get_ptr<const Json::object_t*>();
        const auto& table = Table();
        if (ctx.settings.ignoreCaseNames) {
            for (const auto& entry : table) {
                for (const auto& [key, value] : object) {
                    if (!::platform::detail::EqualsIgnoreCase(key, entry.key)) continue;
                    entry.read(value, obj, ctx);
                    break;
                }
            }
        } else {
            auto it = object.begin();
            const auto end = object.end();
            for (const auto& entry : table) {
                while (it != end && std::string_view(it->first) < entry.key) ++it;
                if (it == end) break;
                if (std::string_view(it->first) == entry.key) entry.read(it->second, obj, ctx);
            }
        }
        for (const auto& entry : table) {
            if (entry.formerName.empty() || object.count(std::string(entry.key))) continue;
            if (auto old = object.find(std::string(entry.formerName)); old != object.end())
                entry.read(old->second, obj, ctx);
        }
        if (!ctx.settings.strictMembers && !ctx.settings.unknownMembersAsErrors) return;
        for (const auto& [key, value] : object) {
            const std::string_view name(key);
            if (IsTypeTagKey(name)) continue;
            bool known = false;
            for (const auto& entry : table)
                known |= ctx.settings.ignoreCaseNames
                             ? ::platform::detail::EqualsIgnoreCase(name, entry.key) ||
                                   (!entry.formerName.empty() &&
                                    ::platform::detail::EqualsIgnoreCase(name, entry.formerName))
                             : name == entry.key || (!entry.formerName.empty() && name == entry.formerName);
            if (known) continue;
            if (ctx.settings.unknownMembersAsErrors)
                FailRead(ctx, "Could not find member '" + std::string(name) + "' on object of type '" +
                                  std::string(TypeName<T>()) + "'.");
            ReportUnknownMember(ctx, TypeName<T>(), name);
        }
    }
};

template <class U>
std::unique_ptr<U> ReadOwned(const Json& j, ReadContext& ctx) {
    if constexpr (std::is_polymorphic_v<U>) {
        if (ctx.settings.typeNames && j.is_object()) {
            const auto& object = *j.get_ptr<const Json::object_t*>();
            auto tag = object.find("$type");
            if (tag == object.end()) tag = object.find("typeName");
            if (tag != object.end()) {
                if (!tag->second.is_string())
                    FailRead(ctx, "The type name of " + TypeName<U>() + " is not a text.");
                const auto& name = tag->second.get_ref<const std::string&>();
                const auto* entry = TypeRegistry<U>::FindByName(name);
                // The text of the closed registry's failure is fixed: the member error adds the path.
                if (!entry) Throw(ExceptionKind::Format, "Type " + name + " not found in known types");
                auto p = entry->create();
                entry->read(j, *p, ctx);
                return p;
            }
        }
    }
    if constexpr (std::is_abstract_v<U>) {
        FailRead(ctx, "Could not create an instance of type " + TypeName<U>() +
                          ". Type is an interface or abstract class and cannot be instantiated.");
    } else {
        auto p = std::make_unique<U>();
        ReadValue(j, *p, ctx);
        return p;
    }
}

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (HasJsonTraits<T>) {
        JsonTraits<T>::Read(j, out, ctx);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            ReadValue(j, v, ctx);
            out = std::move(v);
        }
    } else if constexpr (detail::IsOwningPointer<T>::value) {
        if (j.is_null())
            out.reset();
        else
            out = ReadOwned<typename T::element_type>(j, ctx);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else {
        if (j.is_null()) FailRead(ctx, "Error converting value {null} to type '" + TypeName<T>() + "'.");
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) {
                out = j.get<bool>();
                return;
            }
            if (ctx.settings.coerceStrings && j.is_string()) {
                auto s = detail::TrimText(j.get_ref<const std::string&>());
                if (::platform::detail::EqualsIgnoreCase(s, "true") ||
                    ::platform::detail::EqualsIgnoreCase(s, "false")) {
                    out = s.size() == 4;
                    return;
                }
            }
            FailRead(ctx, "Could not convert " + detail::TokenText(j) + " to boolean.");
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(j, out, ctx);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out, ctx);
        } else if constexpr (std::is_floating_point_v<T>) {
            ReadFloat(j, out, ctx);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) {
                out = j.get_ref<const std::string&>();
                return;
            }
            if (ctx.settings.coerceStrings && (j.is_number() || j.is_boolean())) {
                out = j.dump();
                return;
            }
            FailRead(ctx, std::string("Unexpected token ") + detail::TokenName(j) + " when reading string.");
        } else if constexpr (detail::IsVector<T>::value) {
            using E = typename T::value_type;
            if (!j.is_array())
                FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) +
                                  " into a list: an array is expected.");
            const auto& array = *j.get_ptr<const Json::array_t*>();
            out.clear();
            out.reserve(array.size());
            const size_t depth = ctx.path.size();
            int64_t index = 0;
            for (const auto& element : array) {
                ctx.path.push_back({{}, index++});
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    ReadValue(element, b, ctx);
                    out.push_back(b);
                } else {
                    out.emplace_back();
                    ReadValue(element, out.back(), ctx);
                }
                ctx.path.resize(depth);
            }
        } else if constexpr (detail::IsMap<T>::value) {
            using K = typename T::key_type;
            using V = typename T::mapped_type;
            if (!j.is_object())
                FailRead(ctx, std::string("Cannot read ") + detail::TokenName(j) +
                                  " into a dictionary: an object is expected.");
            out.clear();
            const size_t depth = ctx.path.size();
            for (const auto& [key, value] : *j.get_ptr<const Json::object_t*>()) {
                ctx.path.push_back({key});
                V v{};
                ReadValue(value, v, ctx);
                out.insert_or_assign(ParseKey<K>(key, ctx), std::move(v));
                ctx.path.resize(depth);
            }
        } else if constexpr (HasFields<T>) {
            RecordReader<T>::Read(j, out, ctx);
        } else {
            static_assert(detail::kAlwaysFalse<T>,
                          "type has no JSON form: give it a field list or JsonTraits");
        }
    }
}

}  // namespace platform::json
