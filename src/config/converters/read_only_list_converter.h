#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/cells/cell_text.h"
#include "config/converters/cell_converter.h"
#include "platform/exception.h"

namespace Game::Config {

// The base of the stage-event tables' own list cells: "element;element", empty elements
// skipped, the parts of an element joined by '~'. In a JSON row the cell is a text (a number
// or a boolean is read through its text) and null is the empty list. These cells are authored
// by hand, so a CSV export refuses them (WriteCell raises NotImplemented); the JSON form is the
// cell's text, from Derived's
//   static std::string Format(const M&);   // the cell that Parse reads back as the value
// so a JSON export reads back as it was.
template <class Derived, class M>
struct ReadOnlyListConverter : CellConverter<Derived, M> {
    static std::optional<std::string> WriteCell(const M&) { FailWrite(); }
    static void Write(platform::json::JsonWriter& w, const M& value, platform::json::WriteContext&) {
        w.String(Derived::Format(value));
    }

    static void ReadToken(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
        if (ReadOnlyListConverter::ReadScalarCell(j, value, ctx)) return;
        if (j.is_null()) {
            value = M{};
            return;
        }
        ReadOnlyListConverter::FailNotText(j, ctx);
    }

    // Calls `element(parts)` for every non-empty element of the cell.
    template <class Fn>
    static void ForEachElement(std::string_view text, Fn&& element) {
        using Game::Configurations::Converter::CellText::Split;
        if (text.empty()) return;
        for (auto part : Split(text, ';')) {
            if (part.empty()) continue;
            element(Split(part, '~'));
        }
    }

private:
    [[noreturn]] static void FailWrite() {
        platform::Throw(platform::ExceptionKind::NotImplemented,
                        "The method or operation is not implemented.");
    }
};

}  // namespace Game::Config
