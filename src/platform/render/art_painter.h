#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/renderer.h"

namespace platform {

// The file of the colour emoji font the art map draws its glyphs from (Debian's
// fonts-noto-color-emoji), or empty when it is not installed. CLAWRUN_EMOJI_FONT names another.
std::string EmojiFontFile();
// The one size the emoji font holds bitmaps for: glyphs are drawn at it and scaled down.
inline constexpr int kEmojiPointSize = 109;

// Whether the emoji font draws this code point (false without the font).
bool EmojiFontHasGlyph(char32_t codePoint);

// The drawing of one art row (the "art" metadata of a catalogue entry, its colours resolved):
//   size [w, h]; shape "rounded" | "circle" | "box" | "none"; fill, frame (colours) and
//   frameWidth; glyph (one emoji, an optional U+FE0F after it) with glyphScale and glyphY;
//   label text with labelSize, labelColor and labelY; figure true for a creature over a body
//   tinted by tint. Pure and deterministic: the same row gives the same pixels everywhere.
PixelImage PaintArt(const nlohmann::json& art);

// The same, drawn once per distinct row and kept for the process: screens ask for their icons
// every frame and the rasterising (the glyph's scaling above all) must not run again.
const PixelImage& CachedArt(const nlohmann::json& art);

// What keeps an art row from drawing as meant, or empty: a glyph the emoji font lacks, a glyph
// of several characters, no emoji font, a shape the painter does not know.
std::string ArtRowFault(const nlohmann::json& art);

// How many rows CachedArt has drawn (tests: nothing is drawn twice).
size_t CachedArtCount();

}  // namespace platform
