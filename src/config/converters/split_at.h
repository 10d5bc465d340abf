#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::Config::detail {

// Splits at every occurrence of a multi-character `separator` ("';"), keeping empty parts.
inline std::vector<std::string_view> SplitAtSeparator(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// `text` without its apostrophes.
inline std::string WithoutApostrophes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\'') out += c;
    return out;
}

}  // namespace Game::Config::detail
