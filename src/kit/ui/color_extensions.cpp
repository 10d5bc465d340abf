/*
 * Cuts the platform's colour text to the wanted form; "#FF8000CC" becomes "FF8000" without alpha
 * and symbol, or "FF8000CC" without the symbol alone.
 */
#include "kit/ui/color_extensions.h"

namespace Quendar::Core::Utils {

std::string ColorExtensions::ToHexRGB(const platform::Color& color, bool hexSymbol) {
    // The platform's text is "#RRGGBBAA".
    const std::string rgba = color.ToHex();
    return (hexSymbol ? "#" : "") + rgba.substr(1, 6);
}

std::string ColorExtensions::ToHexRGBA(const platform::Color& color, bool hexSymbol) {
    const std::string rgba = color.ToHex();
    return hexSymbol ? rgba : rgba.substr(1);
}

}  // namespace Quendar::Core::Utils
