#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/sprite.h"
#include "platform/enums/enum.h"
#include "platform/enums/for_each.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/text_assets.h"

// Layout fields: one declaration per component lists the members a layout may set, and one
// generic reader adds the component and reads them, so no member name is written twice.
//
//   LAYOUT_SETTINGS(ChestPanel, content, alphaContainer, skeletonChest)   // members of `settings`
//   LAYOUT_FIELDS(EffectCollection, container, elementPrefab, scrollRect) // members of the component
//   LAYOUT_EDITABLE_SETTINGS(Grabber, dock, anchor)   // members of the private settings it lends
//   LAYOUT_SETTINGS(ProgressBar, fill, style.fillDuration)   // key "fillDuration": the last name
//   LAYOUT_SETTINGS(SpellContainer, (stageEventSpells[0], "stageEventSpell0"))  // another key
//   LAYOUT_SETTINGS(Fixture, (target, "target", platform::Required))  // a reference the layout must set
//   LAYOUT_SETTINGS(Fixture, (count, "count", MyConverter))  // read by a converter
//
// The member's type decides how its value is read: a number, an integer, true/false, a text, a
// colour ("#RRGGBBAA"), [x, y], an enum by name (ENUM_NAMES), a sprite or a font material by
// address, a node path to a part (GameObject*, Transform*, RectTransform*, a component), a list
// of those or of enum names, or an object for a member whose type has a declaration of its own.
// An absent key leaves the member at its default. A converter is a type with
// `static void Read(const platform::LayoutSite&, Member&)`.
//
// What a reader does beyond binding stays a small function the declaration names, with the keys it
// reads itself: LAYOUT_MORE(ItemQueueElement, ReadOutline, "outlineColor"); it runs after the fields.
//
// A key the declaration does not list fails the load naming the member, the nearest declared name
// and the declared list. Declarations stand in the component's namespace (they are found by the
// component's type), in a reader file or beside the component; a derived component without one of
// its own reads as its base. A target registers its declared components in one call,
// RegisterLayoutReaders<ChestPanel, SpellElement, ...>(), under their types' names; a component
// made from its settings struct registers ReadComponentFromSettings<C, C::Settings>, the
// declaration standing on the struct. An enum without ENUM_NAMES is read by a names table
// (NamesFrom).
namespace platform {

// Where a value is read: the component entry (for errors and references), the value, and its
// name as the layout spells it ("style.duration" inside an object).
struct LayoutSite {
    const ComponentEntry& entry;
    const nlohmann::json& value;
    std::string name;

    // Fails the load: "<name> <what>", with the layout, component and node the entry adds.
    [[noreturn]] void Fail(const std::string& what) const { entry.Fail(name + " " + what); }
};

// A field attribute: the layout must set this member (a reference the component cannot go without).
struct Required {};

namespace layout_detail {

struct NoKind {};

// The member's key from its path in code: the last name ("style.fillDuration" is "fillDuration").
constexpr std::string_view KeyOf(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// The type's own name without its namespaces ("Game::Hud::ChestPanel" is "ChestPanel").
constexpr std::string_view TypeNameOf(std::string_view type) {
    const size_t colon = type.find_last_of(':');
    return colon == std::string_view::npos ? type : type.substr(colon + 1);
}

}  // namespace layout_detail

template <class Access, class Kind, bool IsRequired>
struct LayoutField {
    std::string_view key;
    Access access;  // the owner to a reference of its member
    using kind = Kind;
    static constexpr bool kRequired = IsRequired;
};

template <class Kind = layout_detail::NoKind, class Access>
constexpr auto MakeLayoutField(std::string_view key, Access access) {
    if constexpr (std::is_same_v<Kind, Required>)
        return LayoutField<Access, layout_detail::NoKind, true>{key, access};
    else
        return LayoutField<Access, Kind, false>{key, access};
}

template <class Fields>
struct LayoutDeclaration {
    std::string_view type;
    Fields fields;
};

template <class Fields>
constexpr auto MakeLayoutDeclaration(std::string_view type, Fields fields) {
    return LayoutDeclaration<Fields>{layout_detail::TypeNameOf(type), fields};
}

// The hand-written rest of a reader and the keys it reads (no function: the keys are read elsewhere,
// by the reader that adds the component).
template <class Owner>
struct LayoutMore {
    void (*read)(const ComponentEntry&, Owner&);
    std::vector<std::string_view> keys;
};

// A type with a layout declaration.
template <class T>
concept HasLayoutFields = requires {
    LayoutFieldsOf(static_cast<const T*>(nullptr));
};

template <class T>
concept HasLayoutMore = requires {
    LayoutMoreOf(static_cast<const T*>(nullptr));
};

// The declared keys of T, in order, the hand-written part's last.
template <HasLayoutFields T>
std::vector<std::string_view> LayoutKeysOf() {
    std::vector<std::string_view> keys;
    std::apply([&](const auto&... f) { (keys.push_back(f.key), ...); },
               LayoutFieldsOf(static_cast<const T*>(nullptr)).fields);
    if constexpr (HasLayoutMore<T>)
        for (std::string_view k : LayoutMoreOf(static_cast<const T*>(nullptr)).keys) keys.push_back(k);
    return keys;
}

// The declared name nearest to `name` (edit distance, case ignored), or "" when none is near.
std::string NearestLayoutName(std::string_view name, const std::vector<std::string_view>& declared);

// The error of a member the declaration does not list.
std::string UnknownLayoutMemberMessage(std::string_view member,
                                       const std::vector<std::string_view>& declared);

// Fails the load on the first key of `props` that is not declared.
void CheckLayoutMembers(const LayoutSite& at, const std::vector<std::string_view>& declared);

// How a value of type T is read; the member's type picks one.
template <class T, class = void>
struct LayoutKind;

template <>
struct LayoutKind<bool> {
    static void Read(const LayoutSite& at, bool& slot) {
        if (!at.value.is_boolean()) at.Fail("is not true or false");
        slot = at.value.get<bool>();
    }
};

template <class T>
struct LayoutKind<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const LayoutSite& at, T& slot) {
        if (!at.value.is_number()) at.Fail("is not a number");
        slot = at.value.get<T>();
    }
};

template <class T>
struct LayoutKind<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const LayoutSite& at, T& slot) {
        // A whole number written as 2.0 is still whole.
        if (at.value.is_number_float()) {
            const double d = at.value.get<double>();
            if (d != static_cast<double>(static_cast<int64_t>(d))) at.Fail("is not a whole number");
            slot = static_cast<T>(d);
            return;
        }
        if (!at.value.is_number_integer()) at.Fail("is not a whole number");
        slot = at.value.get<T>();
    }
};

template <>
struct LayoutKind<std::string> {
    static void Read(const LayoutSite& at, std::string& slot) {
        if (!at.value.is_string()) at.Fail("is not a text");
        slot = at.value.get<std::string>();
    }
};

template <>
struct LayoutKind<Vector2> {
    static void Read(const LayoutSite& at, Vector2& slot) {
        const auto& v = at.value;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            at.Fail("is not [x, y]");
        slot = {v[0].get<float>(), v[1].get<float>()};
    }
};

template <>
struct LayoutKind<Color> {
    static void Read(const LayoutSite& at, Color& slot) {
        auto color = at.value.is_string() ? Color::FromHex(at.value.get<std::string>()) : std::nullopt;
        if (!color) at.Fail("is not a colour " + at.value.dump());
        slot = *color;
    }
};

template <NamedEnum E>
struct LayoutKind<E> {
    static void Read(const LayoutSite& at, E& slot) {
        // Declared names only: a typo must not quietly become the default.
        if (at.value.is_string())
            for (const auto& entry : EnumEntries<E>())
                if (at.value.get_ref<const std::string&>() == entry.name) {
                    slot = entry.value;
                    return;
                }
        at.entry.Fail("unknown " + at.name + " " + at.value.dump());
    }
};

template <NamedEnum E>
struct LayoutKind<std::vector<E>> {
    static void Read(const LayoutSite& at, std::vector<E>& slot) {
        if (!at.value.is_array()) at.Fail("is not a list of names");
        std::vector<E> read;
        for (const auto& name : at.value) {
            E value{};
            LayoutKind<E>::Read(LayoutSite{at.entry, name, at.name + " entry"}, value);
            read.push_back(value);
        }
        slot = std::move(read);
    }
};

template <>
struct LayoutKind<SpritePtr> {
    static void Read(const LayoutSite& at, SpritePtr& slot);
};

template <>
struct LayoutKind<std::shared_ptr<const FontMaterial>> {
    // A style preset by address, loaded at once and kept (presets are shared and never released).
    static void Read(const LayoutSite& at, std::shared_ptr<const FontMaterial>& slot);
};

// An enum read by the names a table gives, for an enum without ENUM_NAMES of its own:
//   struct AnchorNames { static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {...}; };
//   LAYOUT_SETTINGS(Label, (anchor, "anchor", platform::NamesFrom<AnchorNames>))
template <class Table>
struct NamesFrom {
    template <class E>
    static void Read(const LayoutSite& at, E& slot) {
        if (at.value.is_string())
            for (const auto& [name, value] : Table::kNames)
                if (at.value.get_ref<const std::string&>() == name) {
                    slot = value;
                    return;
                }
        at.entry.Fail("unknown " + at.name + " " + at.value.dump());
    }
};

// Registers `use` for the node the path at `at` names, once the tree is built; a path to nothing
// fails naming the member.
void BindLayoutReference(const LayoutSite& at, std::function<void(GameObject*)> use);

// A part on the node a path names, bound once the tree is built.
template <class T>
struct LayoutKind<T*> {
    static void Read(const LayoutSite& at, T*& slot) {
        T** to = &slot;
        BindLayoutReference(at, [to, what = WrongPartMessage(at.entry, at.name.c_str())](GameObject* o) {
            T* part = PartOf<T>(o);
            if (!part) Throw(ExceptionKind::InvalidOperation, what);
            *to = part;
        });
    }
};

// A list of node paths, in order.
template <class T>
struct LayoutKind<std::vector<T*>> {
    static void Read(const LayoutSite& at, std::vector<T*>& slots) {
        if (!at.value.is_array()) at.Fail("is not a list of node paths");
        slots.assign(at.value.size(), nullptr);
        for (size_t i = 0; i < at.value.size(); ++i) {
            if (!at.value[i].is_string()) at.Fail("holds something other than a node path");
            LayoutKind<T*>::Read(LayoutSite{at.entry, at.value[i], at.name}, slots[i]);
        }
    }
};

// A list of at most N node paths; the slots past the list stay as they are.
template <class T, size_t N>
struct LayoutKind<std::array<T*, N>> {
    static void Read(const LayoutSite& at, std::array<T*, N>& slots) {
        if (!at.value.is_array() || at.value.size() > N)
            at.Fail("is not a list of at most " + std::to_string(N) + " node paths");
        for (size_t i = 0; i < at.value.size(); ++i) {
            if (!at.value[i].is_string()) at.Fail("is not a list of node paths");
            LayoutKind<T*>::Read(LayoutSite{at.entry, at.value[i], at.name}, slots[i]);
        }
    }
};

template <class Owner>
void ReadLayoutFieldsFrom(const LayoutSite& at, Owner& owner);

// An object for a member whose type has a declaration of its own.
template <HasLayoutFields T>
struct LayoutKind<T> {
    static void Read(const LayoutSite& at, T& slot) {
        if (!at.value.is_object()) at.Fail("is not an object");
        ReadLayoutFieldsFrom(at, slot);
    }
};

template <class T>
constexpr bool kIsLayoutReference = std::is_pointer_v<T>;
template <class T>
constexpr bool kIsLayoutReference<std::vector<T*>> = true;
template <class T, size_t N>
constexpr bool kIsLayoutReference<std::array<T*, N>> = true;

// Reads every declared member of `owner` that `at.value` (an object) sets. Keys of a nested
// object are named "outer.inner".
template <class Owner>
void ReadLayoutFieldsFrom(const LayoutSite& at, Owner& owner) {
    constexpr auto declaration = LayoutFieldsOf(static_cast<const Owner*>(nullptr));
    CheckLayoutMembers(at, LayoutKeysOf<Owner>());
    const std::string prefix = at.name.empty() ? std::string() : at.name + ".";
    std::apply(
        [&](const auto&... field) {
            [[maybe_unused]] auto read = [&](const auto& f) {
                auto& member = f.access(owner);
                using Member = std::remove_reference_t<decltype(member)>;
                using Field = std::remove_cvref_t<decltype(f)>;
                using Kind = std::conditional_t<std::is_same_v<typename Field::kind, layout_detail::NoKind>,
                                                LayoutKind<Member>, typename Field::kind>;
                const std::string key(f.key);
                auto it = at.value.find(key);
                if (it == at.value.end()) {
                    if constexpr (Field::kRequired) {
                        static_assert(kIsLayoutReference<Member>, "only references are required");
                        at.entry.Fail(prefix + key + " is required and not set");
                    }
                    return;
                }
                Kind::Read(LayoutSite{at.entry, *it, prefix + key}, member);
            };
            (read(field), ...);
        },
        declaration.fields);
    if constexpr (HasLayoutMore<Owner>)
        if (auto more = LayoutMoreOf(static_cast<const Owner*>(nullptr)); more.read && at.name.empty())
            more.read(at.entry, owner);
}

// Reads the component's props into `owner` (the component, or the settings it is made from).
template <class Owner>
void ReadLayoutFields(const ComponentEntry& e, Owner& owner) {
    ReadLayoutFieldsFrom(LayoutSite{e, e.props, ""}, owner);
}

// The generic reader: adds a C to the node and reads its declared members into it.
template <HasLayoutFields C>
void ReadDeclaredComponent(const ComponentEntry& e) {
    ReadLayoutFields(e, *e.node.AddComponent<C>());
}

// The same for a component made from its settings: the settings are read first, then the
// component is added with them. (References need a component to bind into: none here.)
template <class C, HasLayoutFields Settings>
void ReadComponentFromSettings(const ComponentEntry& e) {
    Settings s;
    ReadLayoutFields(e, s);
    e.node.AddComponent<C>(std::move(s));
}

// Registers the generic reader of each declared component under its type's name.
template <HasLayoutFields... C>
void RegisterLayoutReaders() {
    (LayoutLoader::RegisterReader(std::string(LayoutFieldsOf(static_cast<const C*>(nullptr)).type),
                                  ReadDeclaredComponent<C>),
     ...);
}

}  // namespace platform

#define PLATFORM_LAYOUT_CAT(a, b) PLATFORM_LAYOUT_CAT_(a, b)
#define PLATFORM_LAYOUT_CAT_(a, b) a##b
#define PLATFORM_LAYOUT_SECOND(...) PLATFORM_LAYOUT_SECOND_(__VA_ARGS__)
#define PLATFORM_LAYOUT_SECOND_(a, b, ...) b
#define PLATFORM_LAYOUT_PROBE(...) ~, 1
#define PLATFORM_LAYOUT_IS_PAREN(x) PLATFORM_LAYOUT_SECOND(PLATFORM_LAYOUT_PROBE x, 0, ~)
#define PLATFORM_LAYOUT_STRIP(...) __VA_ARGS__
#define PLATFORM_LAYOUT_APPLY(m, args) m args

// One member: a path (its key is the last name), or (path, "key"[, Kind or platform::Required]).
#define PLATFORM_LAYOUT_ITEM(root, item) \
    , std::make_tuple(PLATFORM_LAYOUT_CAT(PLATFORM_LAYOUT_ITEM_, PLATFORM_LAYOUT_IS_PAREN(item))(root, item))
#define PLATFORM_LAYOUT_ITEM_0(root, path) \
    ::platform::MakeLayoutField(           \
        ::platform::layout_detail::KeyOf(#path), [](auto& owner) -> auto& { return owner root.path; })
#define PLATFORM_LAYOUT_ITEM_1(root, tuple) \
    PLATFORM_LAYOUT_APPLY(PLATFORM_LAYOUT_SPECIAL, (root, PLATFORM_LAYOUT_STRIP tuple))
#define PLATFORM_LAYOUT_SPECIAL(root, path, key, ...) \
    ::platform::MakeLayoutField<__VA_ARGS__>(         \
        key, [](auto& owner) -> auto& { return owner root.path; })

#define PLATFORM_LAYOUT_DECLARE(Type, root, ...)                                                             \
    [[maybe_unused]] static constexpr auto LayoutFieldsOf(const Type*) {                                     \
        return ::platform::MakeLayoutDeclaration(#Type, std::tuple_cat(std::tuple<> {} PLATFORM_PP_FOR_EACH( \
                                                            PLATFORM_LAYOUT_ITEM, root, __VA_ARGS__)));      \
    }

// The members a layout may set, from the component (or settings struct) itself.
#define LAYOUT_FIELDS(Type, ...) PLATFORM_LAYOUT_DECLARE(Type, , __VA_ARGS__)
// The same from the component's `settings`.
#define LAYOUT_SETTINGS(Type, ...) PLATFORM_LAYOUT_DECLARE(Type, .settings, __VA_ARGS__)
// The same from the settings a component keeps private and lends by `editableSettings()`.
#define LAYOUT_EDITABLE_SETTINGS(Type, ...) PLATFORM_LAYOUT_DECLARE(Type, .editableSettings(), __VA_ARGS__)
// The hand-written rest of a declared reader, `void Read(const platform::ComponentEntry&, Type&)`,
// and the keys it reads.
#define LAYOUT_MORE(Type, read, ...)                                          \
    [[maybe_unused]] static auto LayoutMoreOf(const Type*) {                  \
        return ::platform::LayoutMore<Type>{read, {__VA_OPT__(__VA_ARGS__)}}; \
    }
