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
    int align = -1;          // 0 left, 1 centre, 2 right; -1 the label's own
    float lineHeight = -1;   // distance from a line to the next, in units; -1 the natural one
    std::string gradient;    // a named vertex gradient preset; empty for none
};

// Splits rich text into spans. Tags are case-insensitive: <color=#RRGGBB[AA]>, <#RRGGBB>, </color>
// (a colour left open runs to the end), <size=N>...</size>, <sprite name=X>, <sprite index=N>,
// <sprite=N>, <align=left|center|right>...</align> (a line takes the alignment of its first
// character), <line-height=N|Nem>...</line-height> (the distance from the line it ends to the next;
// 0 puts the next line over it), <gradient=Name>...</gradient> (a named gradient preset). A tag we do not
// know, or a malformed one, is shown as text.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText);

}  // namespace platform
