#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace platform {

// The faces text falls back to, in order, for characters its own font does not have: Chinese,
// Japanese and Hangul (WenQuanYi Micro Hei, fonts-wqy-microhei), then Thai (Loma,
// fonts-tlwg-loma-ttf). Only the files present on this machine are listed.
const std::vector<std::string>& FallbackFontFiles();

// One stretch of text drawn with one face: 0 is the text's own font, i the i-th fallback.
struct FaceRun {
    size_t face = 0;
    std::string text;
};

// Splits UTF-8 text into runs by the first face that has each character (control characters and
// characters no face has stay with the run they are in; the own font draws them as its box).
std::vector<FaceRun> SplitByFace(const std::vector<_TTF_Font*>& faces, std::string_view utf8);

// The first character of the text no face has.
std::optional<char32_t> FirstMissingGlyph(const std::vector<_TTF_Font*>& faces, std::string_view utf8);

// The same over the default font and the fallbacks, opened once: what the content check asks.
std::optional<char32_t> FirstGlyphNoFontHas(std::string_view utf8);

// "U+0E44" for a code point.
std::string CodePointName(char32_t codePoint);

}  // namespace platform
