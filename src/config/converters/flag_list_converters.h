#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/cells/cell_text.h"
#include "config/converters/cell_converter.h"
#include "config/types/categories.h"
#include "config/types/item_entity_types.h"
#include "config/types/privilege_type.h"

// Flag sets authored as "Name;Name;…": each element's value is or-ed onto the zero constant.
namespace Game::Configurations::Converter {

namespace detail {
template <class E>
E ParseFlagList(std::string_view text, bool ignoreCase) {
    E value{};
    if (text.empty()) return value;
    for (auto part : CellText::Split(text, ';')) value |= CellText::ParseEnumName<E>(part, ignoreCase);
    return value;
}

// "Attack;Defense", the empty text for the zero value.
template <class E>
std::string FlagListText(E value) {
    if (platform::EnumToInt(value) == 0) return {};
    std::string text = platform::EnumName(value);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',' && i + 1 < text.size() && text[i + 1] == ' ') {
            out += ';';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace detail

// Names in any case (or numbers); an unknown or empty element fails.
struct CategoryListToFlagCsvConverter
    : Game::Config::CellConverter<CategoryListToFlagCsvConverter, Categories> {
    static Categories Parse(std::string_view text) { return detail::ParseFlagList<Categories>(text, true); }
};

// Exact names (or numbers); also serves an optional ClassType, the empty cell giving None.
struct ClassTypeCsvConverter : Game::Config::CellConverter<ClassTypeCsvConverter, ClassType> {
    using CellConverter::Read;
    using CellConverter::ReadCell;
    using CellConverter::Write;
    using CellConverter::WriteCell;

    static ClassType Parse(std::string_view text) { return detail::ParseFlagList<ClassType>(text, false); }

    static void ReadCell(std::string_view cell, std::optional<ClassType>& value,
                         platform::json::ReadContext& ctx) {
        ClassType v{};
        ReadCell(cell, v, ctx);
        value = v;
    }
    static std::optional<std::string> WriteCell(const std::optional<ClassType>&) { return std::nullopt; }
    static void Read(const platform::json::Json& j, std::optional<ClassType>& value,
                     platform::json::ReadContext& ctx) {
        if (j.is_null()) {
            value.reset();
            return;
        }
        ClassType v{};
        Read(j, v, ctx);
        value = v;
    }
    static void Write(platform::json::JsonWriter& w, const std::optional<ClassType>& value,
                      platform::json::WriteContext& ctx) {
        if (value)
            Write(w, *value, ctx);
        else
            w.Null();
    }
};

// Names in any case; written as "Attack;Defense".
struct ItemTagListToFlagCsvConverter
    : Game::Config::CellConverter<ItemTagListToFlagCsvConverter, ItemEntityTag> {
    static ItemEntityTag Parse(std::string_view text) {
        return detail::ParseFlagList<ItemEntityTag>(text, true);
    }
    static std::optional<std::string> WriteCell(const ItemEntityTag& value) {
        return detail::FlagListText(value);
    }
};

struct PrivilegeTypeListToFlagCsvConverter
    : Game::Config::CellConverter<PrivilegeTypeListToFlagCsvConverter, RetentionLayer::PrivilegeType> {
    static RetentionLayer::PrivilegeType Parse(std::string_view text) {
        return detail::ParseFlagList<RetentionLayer::PrivilegeType>(text, true);
    }
};

// A list of any enum's constants: empty elements removed, each by the standard parse, an element
// that does not parse left out silently. Written as the names joined by ";".
template <platform::NamedEnum T>
struct ArrayFlagCsvConverter : Game::Config::CellConverter<ArrayFlagCsvConverter<T>, std::vector<T>> {
    static std::vector<T> Parse(std::string_view text) {
        std::vector<T> values;
        if (text.empty()) return values;
        for (auto part : CellText::Split(text, ';')) {
            if (part.empty()) continue;
            if (auto v = platform::EnumTryParse<T>(part)) values.push_back(*v);
        }
        return values;
    }
    static std::optional<std::string> WriteCell(const std::vector<T>& value) {
        std::string text;
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) text += ';';
            text += platform::EnumName(value[i]);
        }
        return text;
    }
    static void ReadToken(const platform::json::Json& j, std::vector<T>& value,
                          platform::json::ReadContext& ctx) {
        if (ArrayFlagCsvConverter::ReadScalarCell(j, value, ctx)) return;
        ArrayFlagCsvConverter::CellConverter::ReadToken(j, value, ctx);
    }
};

}  // namespace Game::Configurations::Converter
