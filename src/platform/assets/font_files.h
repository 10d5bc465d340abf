#pragma once

#include <string>

namespace platform {

// The font every text falls back to.
inline constexpr const char* kDefaultFontName = "DejaVuSans";

// The file of a font name ("DejaVuSans" -> ".../DejaVuSans.ttf"): a "font" entry of the asset
// catalogue, else the font directory (CLAWRUN_FONT_DIR, or Debian's /usr/share/fonts/truetype/dejavu);
// empty when none exists. The text measurer and the renderer share it, so what is measured is what
// is drawn.
std::string FindFontFile(const std::string& name);

}  // namespace platform
