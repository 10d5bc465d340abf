#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Field lists: one declaration per record type names each member once, with its JSON key and,
// where needed, a converter and attributes. Everything that reads or writes records (JSON here,
// table cells, exports and comparisons elsewhere) walks this list.
//
//   struct WalletData {
//       int32_t Gold = 0;
//       std::vector<ItemData> Items;
//       Flags Unlocked{};
//   };
//   RECORD_FIELDS(WalletData,
//       FIELD(Gold),
//       FIELD_AS(Items, "items"),
//       FIELD_WITH(Unlocked, FlagConverter))
//
// RECORD_FIELDS stands in the record's namespace, after the record. A record with private
// members uses RECORD_FIELDS_FRIEND inside its body. A derived record lists its own members and
// names its base: RECORD_FIELDS_DERIVED(Derived, Base, FIELD(x)); the base's members come first.
namespace platform::json {

// No converter: the member's type decides its JSON form.
struct NoConverter {};

// A field attribute: an older key the member was stored under. Read when the current key is
// absent; never written.
struct FormerName {
    std::string_view name;
};

template <class Record, class Member, class Converter = NoConverter, class... Attributes>
struct Field {
    using record_type = Record;
    using member_type = Member;
    using converter_type = Converter;

    std::string_view name;  // the member's name in code
    std::string_view key;   // its JSON key
    Member Record::*member;
    std::tuple<Attributes...> attributes;

    static constexpr bool kHasConverter = !std::is_same_v<Converter, NoConverter>;

    template <class A>
    static constexpr bool Has() {
        return (std::is_same_v<A, Attributes> || ...);
    }
    template <class A>
    constexpr const A& Get() const {
        return std::get<A>(attributes);
    }

    constexpr Member& Of(Record& r) const { return r.*member; }
    constexpr const Member& Of(const Record& r) const { return r.*member; }
};

template <class Converter = NoConverter, class Record, class Member, class... Attributes>
constexpr auto MakeField(std::string_view name, std::string_view key, Member Record::*member,
                         Attributes... attrs) {
    return Field<Record, Member, Converter, Attributes...>{name, key, member, {attrs...}};
}

// A type with a field list.
template <class T>
concept HasFields = requires {
    RecordFieldsOf(static_cast<const T*>(nullptr));
};

template <HasFields T>
constexpr auto FieldsOf() {
    return RecordFieldsOf(static_cast<const T*>(nullptr));
}

template <HasFields T>
constexpr size_t FieldCount() {
    return std::tuple_size_v<decltype(FieldsOf<T>())>;
}

// Calls `visit(field)` for every field, in declaration order.
template <HasFields T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, FieldsOf<T>());
}

}  // namespace platform::json

#define RECORD_FIELDS_BODY(Type, ...)                 \
    using PlatformRecordSelf [[maybe_unused]] = Type; \
    return std::make_tuple(__VA_ARGS__);

#define RECORD_FIELDS(Type, ...)                                  \
    [[maybe_unused]] constexpr auto RecordFieldsOf(const Type*) { \
        RECORD_FIELDS_BODY(Type, __VA_ARGS__)                     \
    }

#define RECORD_FIELDS_FRIEND(Type, ...)                 \
    friend constexpr auto RecordFieldsOf(const Type*) { \
        RECORD_FIELDS_BODY(Type, __VA_ARGS__)           \
    }

#define RECORD_FIELDS_DERIVED(Type, Base, ...)                                   \
    [[maybe_unused]] constexpr auto RecordFieldsOf(const Type*) {                \
        using PlatformRecordSelf [[maybe_unused]] = Type;                        \
        return std::tuple_cat(RecordFieldsOf(static_cast<const Base*>(nullptr)), \
                              std::make_tuple(__VA_ARGS__));                     \
    }

#define RECORD_FIELDS_DERIVED_FRIEND(Type, Base, ...)                            \
    friend constexpr auto RecordFieldsOf(const Type*) {                          \
        using PlatformRecordSelf [[maybe_unused]] = Type;                        \
        return std::tuple_cat(RecordFieldsOf(static_cast<const Base*>(nullptr)), \
                              std::make_tuple(__VA_ARGS__));                     \
    }

// A member under its own name.
#define FIELD(member) ::platform::json::MakeField(#member, #member, &PlatformRecordSelf::member)
// A member under another JSON key.
#define FIELD_AS(member, key) ::platform::json::MakeField(#member, key, &PlatformRecordSelf::member)
// A member under its own name that older data stored under `former`.
#define FIELD_FORMERLY(member, former)                                         \
    ::platform::json::MakeField(#member, #member, &PlatformRecordSelf::member, \
                                ::platform::json::FormerName{former})
// A member written and read by a converter type.
#define FIELD_WITH(member, ...) \
    ::platform::json::MakeField<__VA_ARGS__>(#member, #member, &PlatformRecordSelf::member)
// Everything: key, converter (NoConverter for none) and attribute values.
#define FIELD_FULL(member, key, Converter, ...)          \
    ::platform::json::MakeField<Converter>(#member, key, \
                                           &PlatformRecordSelf::member __VA_OPT__(, ) __VA_ARGS__)
