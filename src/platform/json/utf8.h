#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::json {

// U+FFFD, the text put in place of bytes that are not UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Appends `text` to `out` with each ill-formed sequence (its longest valid-looking prefix, or
// one stray byte) replaced by U+FFFD; answers how many were replaced. A name cut in the middle
// of a character so loses only that character.
size_t AppendValidUtf8(std::string& out, std::string_view text);

// `text` as valid UTF-8; `replaced`, when given, learns how many sequences were replaced.
std::string ToValidUtf8(std::string_view text, size_t* replaced = nullptr);

namespace detail {
// The length of the valid sequence at the start of `text` (>= 1), or 0 with `bad` set to the
// length of the ill-formed part to replace. `text` starts with a byte of 0x80 or above.
size_t Utf8SequenceAt(std::string_view text, size_t& bad);
}  // namespace detail

}  // namespace platform::json
