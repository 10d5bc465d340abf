/*
 * Paints small pictures from JSON rows: a shape with an optional emoji glyph, or a figure with a
 * body and a glyph for a head, and an optional label on top. PaintArt composes the layers from
 * back to front on a premultiplied float canvas and converts to straight-alpha bytes only at the
 * end. CachedArt keeps one finished image per distinct row, while the emoji font and its glyph
 * bitmaps are loaded once and kept for the process. Painting skips a glyph or label it cannot draw
 * without a word, so ArtRowFault is the place that puts glyph problems into text.
 */
#include "platform/render/art_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets/font_files.h"
#include "platform/math/color.h"
#include "platform/render/sdl_context.h"

namespace platform {

namespace {

constexpr const char* kDebianEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kLabelFont = "DejaVuSans-Bold";

// Premultiplied RGBA in floats: composing in it keeps the edges of scaled glyphs free of fringes.
struct ArtPx {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ArtCanvas {
    int w = 0, h = 0;
    std::vector<ArtPx> px;
    ArtCanvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    // `c` (straight alpha) over the pixel with coverage `k`.
    void Blend(int x, int y, Color c, float k) {
        // No bounds check here, unlike Over: the caller must keep x and y on the canvas, as the
        // loops of PaintShape do. Opaque red with coverage 0.5 over an empty pixel stores r 0.5
        // and a 0.5, already premultiplied.
        const float a = c.a * std::clamp(k, 0.0f, 1.0f);
        if (a <= 0) return;
        ArtPx& p = px[static_cast<size_t>(y) * w + x];
        p.r = c.r * a + p.r * (1 - a);
        p.g = c.g * a + p.g * (1 - a);
        p.b = c.b * a + p.b * (1 - a);
        p.a = a + p.a * (1 - a);
    }
    // A premultiplied pixel over the pixel.
    void Over(int x, int y, const ArtPx& s) {
        if (x < 0 || y < 0 || x >= w || y >= h || s.a <= 0) return;
        ArtPx& p = px[static_cast<size_t>(y) * w + x];
        p.r = s.r + p.r * (1 - s.a);
        p.g = s.g + p.g * (1 - s.a);
        p.b = s.b + p.b * (1 - s.a);
        p.a = s.a + p.a * (1 - s.a);
    }
};

// A missing key, a value that is not a string and a text that does not parse as a colour all give
// the fallback.
Color ColourOf(const nlohmann::json& art, const char* key, Color fallback) {
    if (!art.contains(key) || !art[key].is_string()) return fallback;
    return Color::FromHex(art[key].get<std::string>()).value_or(fallback);
}

// The white or black target takes the alpha of `c`, so shading changes the colour and leaves the
// opacity alone.
Color Shade(Color c, float t) {
    // t > 0 towards white, t < 0 towards black.
    return t >= 0 ? Color::Lerp(c, Color::white().WithAlpha(c.a), t)
                  : Color::Lerp(c, Color::black().WithAlpha(c.a), -t);
}

// Signed distance (pixels, negative inside) from a rounded box centred at (cx, cy).
float RoundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    // A radius beyond the half size would turn the straight part of the sides negative, so it is
    // capped there.
    radius = std::min({radius, hw, hh});
    const float qx = std::fabs(x - cx) - (hw - radius), qy = std::fabs(y - cy) - (hh - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures points outside the inner box, the min term points inside it. With half
    // sizes 10 and radius 4, the centre gives -6 - 4 = -10, and a point 3 pixels past the right
    // edge gives 7 - 4 = 3.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct ArtBox {
    float x0, y0, x1, y1;  // pixels, top-left origin
};

// A filled shape with a vertical gradient and an optional frame ring of `frameWidth` pixels.
void PaintShape(ArtCanvas& c, const std::string& shape, ArtBox b, Color fill, std::optional<Color> frame,
                float frameWidth, float radiusFraction) {
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const float hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
    // A shape that is neither circle nor rounded keeps radius 0 and so gets square corners. For
    // rounded, the fraction is of the shorter half side: 0.22 on a 128 pixel square is about 14
    // pixels.
    float radius = 0;
    if (shape == "circle")
        radius = std::min(hw, hh);
    else if (shape == "rounded")
        radius = std::min(hw, hh) * radiusFraction;
    // With nearly equal sides the rounded box with a full radius is already a circle, so the
    // ellipse formula is kept for boxes that are clearly oblong.
    const bool ellipse = shape == "circle" && std::fabs(hw - hh) > 0.5f;
    const Color top = Shade(fill, 0.22f), bottom = Shade(fill, -0.18f);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Distances are taken from the pixel's centre, hence the half.
            const float px = x + 0.5f, py = y + 0.5f;
            float d;
            if (ellipse) {
                const float nx = (px - cx) / hw, ny = (py - cy) / hh;
                // An approximation, true along the short axis and too small along the long one.
                // With half sizes 20 and 10, a point 2 pixels past the right end gives 0.1 * 10 =
                // 1, so a frame comes out twice as wide there as at the top.
                d = (std::sqrt(nx * nx + ny * ny) - 1) * std::min(hw, hh);
            } else {
                d = RoundedBoxDistance(px, py, cx, cy, hw, hh, radius);
            }
            // A ramp one pixel wide smooths the edge: distance -0.5 is fully covered, 0 half
            // covered, 0.5 not at all.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Runs from 0 at the box's top to 1 at its bottom; the floor of 1 avoids dividing by a
            // zero height.
            const float t = std::clamp((py - b.y0) / std::max(1.0f, b.y1 - b.y0), 0.0f, 1.0f);
            c.Blend(x, y, Color::Lerp(top, bottom, t), cover);
            if (frame && frameWidth > 0) {
                // The ring: inside the shape and within frameWidth of its edge.
                const float ring = std::clamp(0.5f - (-d - frameWidth), 0.0f, 1.0f);
                // With a frame width of 4 the ring is full down to a depth of 3.5 pixels and gone
                // at 4.5. Taking the smaller of the two keeps the outer edge as smooth as the
                // fill's.
                c.Blend(x, y, *frame, std::min(cover, ring));
            }
        }
}

// UTF-8 to code points; a variation selector 16 (emoji presentation) is dropped.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence; 0 marks a byte that cannot start one.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad or cut-off sequence empties the whole result, so callers that want exactly one
        // code point reject the text.
        if (n == 0 || i + n > s.size()) return {};
        // The mask keeps the payload bits of the lead byte, and each further byte adds six: F0 9F
        // 98 80 becomes U+1F600.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // Without this, a heart written as U+2764 U+FE0F would count as two characters and be
        // refused.
        if (cp != 0xFE0F) out.push_back(cp);
        i += n;
    }
    return out;
}

// Opened on first use and never closed. A failure is remembered too, so a font installed or an
// environment variable set after that first call has no effect in this process.
TTF_Font* EmojiFont() {
    static TTF_Font* font = []() -> TTF_Font* {
        const std::string file = EmojiFontFile();
        if (file.empty() || !sdl::EnsureTtf()) return nullptr;
        return TTF_OpenFont(file.c_str(), kEmojiPointSize);
    }();
    return font;
}

// A surface as premultiplied floats (any format).
struct ArtBitmap {
    int w = 0, h = 0;
    std::vector<ArtPx> px;
};

// A null surface or a failed conversion gives an empty bitmap with w 0, which callers test for.
// The surface passed in stays the caller's to free; only the converted copy is freed here.
ArtBitmap ToBitmap(SDL_Surface* s) {
    ArtBitmap b;
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return b;
    b.w = rgba->w;
    b.h = rgba->h;
    b.px.resize(static_cast<size_t>(b.w) * b.h);
    for (int y = 0; y < b.h; ++y) {
        // Rows are stepped by pitch, since a surface may pad its rows beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < b.w; ++x) {
            const uint8_t* p = row + x * 4;
            const float a = p[3] / 255.0f;
            b.px[static_cast<size_t>(y) * b.w + x] = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a,
                                                      a};
        }
    }
    SDL_FreeSurface(rgba);
    return b;
}

// The emoji's bitmap at the font's own size, read once per code point.
const ArtBitmap* GlyphBitmap(char32_t cp) {
    // Map nodes do not move, so the pointers handed out stay valid as more glyphs are added.
    // Glyphs that could not be drawn are stored as empty bitmaps and are not tried again.
    static std::map<char32_t, ArtBitmap> cache;
    if (auto it = cache.find(cp); it != cache.end()) return it->second.w > 0 ? &it->second : nullptr;
    ArtBitmap b;
    if (TTF_Font* font = EmojiFont(); font && TTF_GlyphIsProvided32(font, cp)) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        b = ToBitmap(s);
        if (s) SDL_FreeSurface(s);
    }
    auto& slot = cache[cp] = std::move(b);
    return slot.w > 0 ? &slot : nullptr;
}

// `src` scaled down (area average; never up) into the box w x h at (x0, y0), over the canvas.
// `shadow` draws its silhouette in that colour instead.
void DrawScaled(ArtCanvas& c, const ArtBitmap& src, float x0, float y0, float w, float h,
                std::optional<Color> shadow = std::nullopt) {
    // The box may start and end between pixels; floor and ceil take in the partly covered ones.
    // The width and height must be above zero and the bitmap not empty, which the callers check
    // beforehand.
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    const int ix1 = static_cast<int>(std::ceil(x0 + w)), iy1 = static_cast<int>(std::ceil(y0 + h));
    const float sx = src.w / w, sy = src.h / h;  // source pixels per target pixel
    for (int y = std::max(iy0, 0); y < std::min(iy1, c.h); ++y)
        for (int x = std::max(ix0, 0); x < std::min(ix1, c.w); ++x) {
            // The source rectangle this target pixel covers, clipped to the box.
            const float tx0 = std::max<float>(x, x0), tx1 = std::min<float>(x + 1, x0 + w);
            const float ty0 = std::max<float>(y, y0), ty1 = std::min<float>(y + 1, y0 + h);
            if (tx1 <= tx0 || ty1 <= ty0) continue;
            const float u0 = (tx0 - x0) * sx, u1 = (tx1 - x0) * sx;
            const float v0 = (ty0 - y0) * sy, v1 = (ty1 - y0) * sy;
            ArtPx sum;
            float area = 0;
            // The cap at src.h keeps the last row inside the bitmap when rounding pushes v1
            // slightly past the end.
            for (int v = static_cast<int>(v0); v < std::min(static_cast<int>(std::ceil(v1)), src.h); ++v) {
                // The weight is the part of the source row inside the span: for 1.5 to 3, row 1
                // counts 0.5 and row 2 counts 1.
                const float wy = std::min<float>(v + 1, v1) - std::max<float>(v, v0);
                if (wy <= 0) continue;
                for (int u = static_cast<int>(u0); u < std::min(static_cast<int>(std::ceil(u1)), src.w);
                     ++u) {
                    const float wx = std::min<float>(u + 1, u1) - std::max<float>(u, u0);
                    if (wx <= 0) continue;
                    const ArtPx& p = src.px[static_cast<size_t>(v) * src.w + u];
                    const float k = wx * wy;
                    sum.r += p.r * k, sum.g += p.g * k, sum.b += p.b * k, sum.a += p.a * k;
                    area += k;
                }
            }
            if (area <= 0) continue;
            // Part-covered edge pixels keep their share of the source.
            const float share = (tx1 - tx0) * (ty1 - ty0) / area;
            ArtPx out{sum.r * share, sum.g * share, sum.b * share, sum.a * share};
            // Only the alpha of the source survives; the shadow colour is multiplied by it to stay
            // premultiplied.
            if (shadow)
                out = {shadow->r * out.a * shadow->a, shadow->g * out.a * shadow->a,
                       shadow->b * out.a * shadow->a, out.a * shadow->a};
            c.Over(x, y, out);
        }
}

void PaintGlyph(ArtCanvas& c, const std::string& glyph, float cx, float cy, float size) {
    const auto cps = CodePoints(glyph);
    // Sequences of several code points, such as joined emoji or skin tones, draw nothing.
    if (cps.size() != 1) return;
    const ArtBitmap* b = GlyphBitmap(cps[0]);
    if (!b) return;
    // Fitted into size x size, its aspect kept.
    const float k = std::min(size / b->w, size / b->h);
    // A 136 x 128 bitmap in a size of 68 is halved to 68 x 64, while one smaller than the size
    // keeps its own pixels.
    const float w = b->w * std::min(k, 1.0f), h = b->h * std::min(k, 1.0f);
    const float x0 = cx - w / 2, y0 = cy - h / 2;
    // The shadow falls down and to the right, 4 pixels at size 128 and at least 1. It is drawn
    // first so that the glyph covers it.
    const float offset = std::max(1.0f, size / 32);
    DrawScaled(c, *b, x0 + offset, y0 + offset, w, h, Color(0, 0, 0, 0.35f));
    DrawScaled(c, *b, x0, y0, w, h);
}

// A text in the label font, with a dark outline so it reads on any fill.
void PaintLabel(ArtCanvas& c, const std::string& text, float cx, float cy, int pixelSize, Color colour) {
    if (text.empty() || !sdl::EnsureTtf()) return;
    const std::string file = FindFontFile(kLabelFont);
    if (file.empty()) return;
    // The outline is a setting of the font handle, so the plain and the outlined run each need
    // their own.
    TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize);
    TTF_Font* outlined = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face || !outlined) {
        if (face) TTF_CloseFont(face);
        if (outlined) TTF_CloseFont(outlined);
        return;
    }
    const int outline = std::max(1, pixelSize / 12);
    TTF_SetFontOutline(outlined, outline);
    SDL_Surface* back = TTF_RenderUTF8_Blended(outlined, text.c_str(), SDL_Color{20, 16, 28, 255});
    SDL_Surface* front =
        TTF_RenderUTF8_Blended(face, text.c_str(),
                               SDL_Color{static_cast<uint8_t>(std::lround(colour.r * 255)),
                                         static_cast<uint8_t>(std::lround(colour.g * 255)),
                                         static_cast<uint8_t>(std::lround(colour.b * 255)), 255});
    // A failed render arrives here as null and becomes an empty bitmap, which `draw` skips; the
    // other run is still painted.
    const ArtBitmap bb = ToBitmap(back), fb = ToBitmap(front);
    if (back) SDL_FreeSurface(back);
    if (front) SDL_FreeSurface(front);
    TTF_CloseFont(face);
    TTF_CloseFont(outlined);
    // Wider than the canvas: scaled down to fit, never up.
    const float k = bb.w > 0 ? std::min(1.0f, (c.w - 4.0f) / bb.w) : 1.0f;
    // Both centred on the same point: the outlined run is the face grown by the outline on every side.
    auto draw = [&](const ArtBitmap& b) {
        // Both runs use the scale worked out from the wider outlined one; separate scales would
        // pull the letters off their outline.
        if (b.w <= 0) return;
        const float w = b.w * k, h = b.h * k;
        // Whole-pixel corners let an unscaled run map pixel to pixel and stay sharp.
        DrawScaled(c, b, std::round(cx - w / 2), std::round(cy - h / 2), w, h);
    };
    draw(bb);
    draw(fb);
}

// A creature over a body: the body a rounded shape in the row's tint, the glyph its head.
void PaintFigure(ArtCanvas& c, const nlohmann::json& art) {
    const Color tint = ColourOf(art, "tint", Color(0.4f, 0.45f, 0.75f, 1));
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const Color dark = Shade(tint, -0.55f);
    // Legs, then the body, then the head over the body's top.
    PaintShape(c, "rounded", ArtBox{w * 0.30f, h * 0.78f, w * 0.46f, h * 0.99f}, dark, std::nullopt, 0, 0.4f);
    PaintShape(c, "rounded", ArtBox{w * 0.54f, h * 0.78f, w * 0.70f, h * 0.99f}, dark, std::nullopt, 0, 0.4f);
    PaintShape(c, "rounded", ArtBox{w * 0.18f, h * 0.40f, w * 0.82f, h * 0.84f}, tint, dark,
               std::max(2.0f, w / 40), 0.35f);
    // On a 128 x 128 canvas the head is 64 pixels, from about 5 to 69, and overlaps the body that
    // starts at about 51.
    const float head = std::min(w * 0.86f, h * 0.5f);
    PaintGlyph(c, art.value("glyph", std::string()), w / 2, h * 0.04f + head / 2, head);
}

}  // namespace

std::string EmojiFontFile() {
    // A path from the environment is returned as it is, without a look at the disk; an empty
    // variable counts as unset.
    if (const char* env = std::getenv("CLAWRUN_EMOJI_FONT"); env && *env) return env;
    // With the error code, a failed lookup reads as a missing font instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(kDebianEmojiFont, ec) ? kDebianEmojiFont : std::string();
}

// False both for a missing font and for a missing glyph, so a caller that must tell them apart
// checks EmojiFontFile first.
bool EmojiFontHasGlyph(char32_t codePoint) {
    TTF_Font* font = EmojiFont();
    return font && TTF_GlyphIsProvided32(font, codePoint);
}

PixelImage PaintArt(const nlohmann::json& art) {
    // Keys that are absent take their defaults, but a value of the wrong JSON type makes the json
    // library throw.
    const auto size = art.value("size", std::vector<int>{128, 128});
    // A list that does not hold two numbers falls back to 128 x 128, and each side is at least 1
    // so the canvas is never empty.
    const int w = size.size() == 2 ? std::max(size[0], 1) : 128,
              h = size.size() == 2 ? std::max(size[1], 1) : 128;
    ArtCanvas c(w, h);
    // Inset, frame width, glyph and label sizes are fractions of the shorter side: a frameWidth of
    // 0.07 on 256 x 128 is about 9 pixels.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    // A figure ignores the shape, fill and frame keys and the glyph's position and scale; the
    // label still applies.
    if (art.value("figure", false)) {
        PaintFigure(c, art);
    } else {
        const std::string shape = art.value("shape", std::string("rounded"));
        if (shape != "none") {
            const float inset = art.value("inset", 0.0f) * m;
            std::optional<Color> frame;
            // A frame colour that does not parse still gives a frame, in white; only leaving the
            // key out gives none.
            if (art.contains("frame")) frame = ColourOf(art, "frame", Color::white());
            PaintShape(c, shape, ArtBox{inset, inset, fw - inset, fh - inset},
                       ColourOf(art, "fill", Color(0.5f, 0.5f, 0.55f, 1)), frame,
                       art.value("frameWidth", 0.07f) * m, art.value("radius", 0.22f));
        }
        if (art.contains("glyph"))
            PaintGlyph(c, art["glyph"].get<std::string>(), fw / 2, fh * art.value("glyphY", 0.5f),
                       art.value("glyphScale", 0.7f) * m);
    }
    if (art.contains("label"))
        PaintLabel(c, art["label"].get<std::string>(), fw / 2, fh * art.value("labelY", 0.5f),
                   std::max(6, static_cast<int>(std::lround(art.value("labelSize", 0.3f) * m))),
                   ColourOf(art, "labelColor", Color::white()));
    PixelImage out;
    out.width = w;
    out.height = h;
    out.pixels.resize(c.px.size());
    for (size_t i = 0; i < c.px.size(); ++i) {
        const ArtPx& p = c.px[i];
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // Skips empty pixels, which would otherwise divide by zero below.
        if (p.a <= 0) continue;
        // Undoes the premultiplication: r 0.5 with a 0.5 becomes 255 with alpha 128.
        out.pixels[i] = {byte(p.r / p.a), byte(p.g / p.a), byte(p.b / p.a), byte(p.a)};
    }
    return out;
}

namespace {
std::unordered_map<std::string, std::unique_ptr<PixelImage>>& ArtCache() {
    static std::unordered_map<std::string, std::unique_ptr<PixelImage>> cache;
    return cache;
}
}  // namespace

const PixelImage& CachedArt(const nlohmann::json& art) {
    // The dumped text is the key. The json library sorts object keys, so rows that differ only in
    // key order share one image, while any other difference paints a new one. Entries are not
    // removed here, so the returned reference stays good.
    auto& slot = ArtCache()[art.dump()];
    // If PaintArt throws, the slot stays null and the next call with this row paints again.
    if (!slot) slot = std::make_unique<PixelImage>(PaintArt(art));
    return *slot;
}

size_t CachedArtCount() {
    return ArtCache().size();
}

// Gives the first fault found, or an empty text when there is none.
std::string ArtRowFault(const nlohmann::json& art) {
    if (!art.is_object()) return "the art row is not an object";
    const std::string shape = art.value("shape", std::string("rounded"));
    if (shape != "rounded" && shape != "circle" && shape != "box" && shape != "none")
        return "the shape \"" + shape + "\" is none of rounded, circle, box, none";
    if (art.value("figure", false) && !art.contains("glyph")) return "a figure without a glyph";
    if (art.contains("glyph")) {
        if (!art["glyph"].is_string()) return "the glyph is not a text";
        const std::string glyph = art["glyph"].get<std::string>();
        const auto cps = CodePoints(glyph);
        if (cps.size() != 1) return "the glyph \"" + glyph + "\" is not one character";
        // Asked before the glyph test, which would otherwise blame the glyph for a missing font.
        if (EmojiFontFile().empty()) return "the emoji font is not installed (fonts-noto-color-emoji)";
        if (!EmojiFontHasGlyph(cps[0])) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cps[0]));
            return std::string("the glyph ") + hex + " is not in the emoji font";
        }
    }
    return {};
}

}  // namespace platform
