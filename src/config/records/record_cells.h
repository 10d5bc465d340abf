#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/records/cell_value.h"
#include "core/csv/csv_parser.h"
#include "platform/json/json.h"
#include "platform/type_traits.h"

// One record field and the texts of its column. Reading dispatches per field: the field's
// converter when it reads cells; else the value type's CellTraits; else plain parsing; else
// (nested records, maps, lists of records) the cell's text as JSON through the record layer.
// A list of plain values takes one element per row of its record.
namespace Game::Config::detail {

namespace pj = platform::json;

using platform::IsOptional;
using platform::IsVector;

template <class T>
concept CellValue = PlainCell<T> || HasCellTraits<T>;
// A list read one element per cell.
template <class T>
concept CellList = IsVector<T>::value && CellValue<typename T::value_type>;
template <class T>
concept RecordList = IsVector<T>::value && pj::HasFields<typename T::value_type>;

inline std::string_view Blankless(std::string_view text) {
    return TrimCell(text);
}

// A cell holding JSON. Quoted cells keep their quotes doubled, so the text is tried as it
// stands and then with the doubled quotes made single. A list's brackets may be left out
// (a list of objects is exported as its elements).
template <class M>
pj::Json ParseCellJson(std::string_view cell) {
    auto parse = [](std::string_view text) {
        std::string owned;
        if constexpr (IsVector<M>::value) {
            if (Blankless(text).empty() || Blankless(text).front() != '[') {
                owned.reserve(text.size() + 2);
                owned.append("[").append(text).append("]");
                text = owned;
            }
        }
        return pj::ParseText(text, true);
    };
    try {
        return parse(cell);
    } catch (const std::exception&) {
        if (cell.find("\"\"") == std::string_view::npos) throw;
    }
    std::string single;
    single.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        single += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return parse(single);
}

// ---- reading ---------------------------------------------------------------------------------

template <class M>
void ReadCellsAs(const std::vector<std::string>& data, M& out, pj::ReadContext& ctx) {
    if constexpr (HasCellTraits<M>) {
        M value{};
        CellTraits<M>::ReadCell(data.empty() ? std::string_view() : std::string_view(data.front()), value,
                                ctx);
        out = std::move(value);
    } else if constexpr (IsOptional<M>::value) {
        if (data.empty()) return;
        typename M::value_type value{};
        ReadCellsAs(data, value, ctx);
        out = std::move(value);
    } else if constexpr (PlainCell<M>) {
        if (data.empty()) return;
        M value{};
        ReadPlainCell(data.front(), value, ctx);
        out = std::move(value);
    } else if constexpr (CellList<M>) {
        using E = typename M::value_type;
        if (data.empty()) return;
        M list;
        if (data.size() == 1 && !Blankless(data.front()).empty() && Blankless(data.front()).front() == '[') {
            pj::ReadValue(ParseCellJson<M>(data.front()), list, ctx);
        } else {
            list.reserve(data.size());
            std::vector<std::string> one(1);
            for (size_t i = 0; i < data.size(); ++i) {
                ctx.path.push_back({{}, static_cast<int64_t>(i)});
                one.front() = data[i];
                E element{};
                ReadCellsAs(one, element, ctx);
                list.push_back(std::move(element));
                ctx.path.pop_back();
            }
        }
        out = std::move(list);
    } else {
        if (data.empty()) return;
        M value{};
        pj::ReadValue(ParseCellJson<M>(data.front()), value, ctx);
        out = std::move(value);
    }
}

// Reads the column's texts into the field's member; throws on a bad cell and leaves the member
// as it was.
template <class Field>
void ReadFieldCells(const Field& field, const std::vector<std::string>& data,
                    typename Field::record_type& record, pj::ReadContext& ctx) {
    using M = typename Field::member_type;
    using C = typename Field::converter_type;
    if constexpr (Field::kHasConverter && CellReader<C, M>) {
        M value{};
        C::ReadCell(data.empty() ? std::string_view() : std::string_view(data.front()), value, ctx);
        field.Of(record) = std::move(value);
    } else if constexpr (Field::kHasConverter) {
        if (data.empty()) return;
        M value{};
        C::Read(ParseCellJson<M>(data.front()), value, ctx);
        field.Of(record) = std::move(value);
    } else {
        ReadCellsAs(data, field.Of(record), ctx);
    }
}

// ---- writing ---------------------------------------------------------------------------------

using Quendar::Core::Scripts::Utility::CSV::CSVParser;

template <class M>
std::string JsonText(const M& value, const pj::JsonSettings& settings) {
    return pj::ToJson(value, settings);
}

// The cells of a value: one for a single value, one per element for a list of cell values, none
// for an absent value. Texts are ready for the line (quoted where needed).
template <class M>
void WriteCellsAs(const M& value, const pj::JsonSettings& settings, std::vector<std::string>& cells) {
    if constexpr (HasCellTraits<M>) {
        auto text = CellTraits<M>::WriteCell(value);
        cells.push_back(CSVParser::QuoteCell(text ? *text : JsonText(value, settings)));
    } else if constexpr (IsOptional<M>::value) {
        if (value) WriteCellsAs(*value, settings, cells);
    } else if constexpr (PlainCell<M>) {
        cells.push_back(CSVParser::QuoteCell(*WritePlainCell(value)));
    } else if constexpr (CellList<M>) {
        if (value.empty()) cells.emplace_back();
        for (const auto& element : value)
            WriteCellsAs(static_cast<const typename M::value_type&>(element), settings, cells);
    } else if constexpr (RecordList<M>) {
        // A list of records: one cell holding the objects, without the list's brackets.
        std::string json = JsonText(value, settings);
        std::string_view inner(json);
        inner.remove_prefix(1);
        inner.remove_suffix(1);
        cells.push_back(CSVParser::QuoteCell(inner));
    } else {
        if (pj::IsAbsent(value)) return;
        cells.push_back(CSVParser::QuoteCell(JsonText(value, settings)));
    }
}

template <class Field>
std::vector<std::string> WriteFieldCells(const Field& field, const typename Field::record_type& record,
                                         const pj::JsonSettings& settings) {
    using M = typename Field::member_type;
    using C = typename Field::converter_type;
    const M& value = field.Of(record);
    std::vector<std::string> cells;
    if (pj::IsAbsent(value)) return cells;
    if constexpr (Field::kHasConverter) {
        std::optional<std::string> text;
        if constexpr (CellWriter<C, M>) text = C::WriteCell(value);
        if (!text) {
            // No cell form: the converter's JSON form, which is the member's default form
            // when it declines to write a cell.
            static const auto defaults = pj::JsonSettings::Defaults();
            pj::JsonWriter writer;
            pj::WriteContext ctx(CellWriter<C, M> ? defaults : settings);
            C::Write(writer, value, ctx);
            text = writer.Take();
        }
        cells.push_back(CSVParser::QuoteCell(*text));
    } else {
        WriteCellsAs(value, settings, cells);
    }
    return cells;
}

}  // namespace Game::Config::detail
