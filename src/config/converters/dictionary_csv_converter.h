#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/cells/cell_text.h"
#include "config/converters/cell_converter.h"

namespace Game::Configurations::Converter {

// "key[~value];…": a part without a value takes DefaultValue(); a key given again keeps its first
// value; a part of three or more fields gives no dictionary (the empty one); an empty part fails.
// Derived, when given, supplies its own DefaultValue().
template <class TKey, class TValue, class Derived = void>
struct DictionaryCsvConverter
    : Game::Config::CellConverter<DictionaryCsvConverter<TKey, TValue, Derived>, std::map<TKey, TValue>> {
    static TValue DefaultValue() {
        if constexpr (std::is_void_v<Derived>)
            return TValue{};
        else
            return Derived::DefaultValue();
    }

    // Text to a value of T, in the invariant form.
    template <class T>
    static T ConvertValue(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>)
            return std::string(text);
        else if constexpr (std::is_enum_v<T>)
            return CellText::ParseEnumStandard<T>(text);
        else if constexpr (std::is_same_v<T, bool>)
            return ParseBool(text);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(CellText::ParseInt(text));
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(CellText::ParseFloat(text));
        else
            static_assert(std::is_void_v<T>, "no text conversion for this type");
    }

    static std::map<TKey, TValue> Parse(std::string_view text) {
        std::map<TKey, TValue> map;
        if (text.empty()) return map;
        for (auto part : CellText::Split(text, ';')) {
            if (part.empty()) CellText::FailFormat(part);
            auto fields = CellText::Split(part, '~');
            if (fields.size() >= 3) return {};
            TKey key = ConvertValue<TKey>(fields[0]);
            TValue value = fields.size() == 2 ? ConvertValue<TValue>(fields[1]) : DefaultValue();
            map.emplace(std::move(key), std::move(value));
        }
        return map;
    }

private:
    static bool ParseBool(std::string_view text) {
        auto t = CellText::TrimBlanks(text);
        if (CellText::detail::EqualsIgnoreCase(t, "true")) return true;
        if (CellText::detail::EqualsIgnoreCase(t, "false")) return false;
        CellText::FailFormat(text);
    }
};

// Initial buffs by id: a buff without a count gets one stack.
struct BuffCsvConverter : DictionaryCsvConverter<int32_t, int32_t, BuffCsvConverter> {
    static int32_t DefaultValue() { return 1; }
};

}  // namespace Game::Configurations::Converter
