#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/localization/format_argument.h"

namespace platform {

// "{index[,alignment][:format]}" placeholders filled from `arguments`; "{{" and "}}" stand for
// braces. An index out of range or a malformed placeholder is a FormatError.
std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> arguments);

namespace detail {
// One placeholder as read: its name (an index, or a variable's "group.name"), alignment and
// format part.
struct Placeholder {
    std::string name;
    int alignment = 0;
    std::string format;
};
// Walks `format`, copying literal text and calling `fill` for each placeholder; `fill` returns
// its text before alignment. Malformed text is a FormatError.
template <class Fill>
std::string FormatPlaceholders(std::string_view format, Fill&& fill);
std::string Align(std::string text, int alignment);
Placeholder ReadPlaceholder(std::string_view inside, std::string_view whole);
}  // namespace detail

template <class Fill>
std::string detail::FormatPlaceholders(std::string_view format, Fill&& fill) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos)
                throw FormatError("Input string was not in a correct format: an unclosed '{' in \"" +
                                  std::string(format) + "\".");
            Placeholder p = ReadPlaceholder(format.substr(i + 1, close - i - 1), format);
            out += Align(fill(p), p.alignment);
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("Input string was not in a correct format: a stray '}' in \"" +
                              std::string(format) + "\".");
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
