#pragma once

#include <string>

#include "platform/math/color.h"

namespace Quendar::Core::Utils {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // Upper-case hexadecimal digits of the channels rounded to 0-255: RRGGBB or RRGGBBAA, after
    // "#" when `hexSymbol`.
    static std::string ToHexRGB(const platform::Color& color, bool hexSymbol);
    static std::string ToHexRGBA(const platform::Color& color, bool hexSymbol);
};

}  // namespace Quendar::Core::Utils
