#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace platform {

// One styled stretch of a label: text, or an inline sprite from the default sheet.
struct TextSpan {
    std::string text;
    Color color;
    float size = 0;
    bool isSprite = false;
    std::string spriteName;  // by name, or "index:N"
};

// Splits rich text into spans. Tags are case-insensitive: <color=#RRGGBB[AA]>, <#RRGGBB>, </color>
// (a colour left open runs to the end), <size=N>...</size>, <sprite name=X>, <sprite index=N>,
// <sprite=N>. A tag we do not know, or a malformed one, is shown as text.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText);

}  // namespace platform
