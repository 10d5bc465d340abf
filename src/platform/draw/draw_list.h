#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace platform {

// What a quad is filled with: a solid colour, a region of a texture loaded by address, or a run
// of text rasterised (once, then cached by the renderer) in a font at a pixel size.
struct QuadSource {
    enum class Kind { Solid, Texture, Text } kind = Kind::Solid;
    std::string key;   // texture address, or font name
    std::string text;  // the run (Text)
    int pixelSize = 0;
    int outline = 0;  // text drawn with an outline this many pixels wide (Text)
    // Texture region in pixels, top-left origin as image files store them; empty = whole image.
    Rect region{};
    // The texture's grey (luminance) copy, made once and cached (Texture).
    bool luminance = false;
};

struct CutoutShape;

// What a textured quad's material asks of the renderer (its "_OutlineColor", "_OutlineAlpha" and
// "_GradBlend"): a silhouette of the texture's shape, grown by `kOutlinePixels` screen pixels and
// filled with the outline colour, drawn behind it; and the rank gradient, a tint that warms the
// texture towards its bottom edge by `gradBlend` (0 none, 1 full).
struct QuadMaterial {
    static constexpr float kOutlinePixels = 4;
    static constexpr Color kGradientBottom{1.0f, 0.72f, 0.25f, 1.0f};
    Color outlineColor{0, 0, 0, 0};
    float outlineAlpha = 0;
    float gradBlend = 0;
    bool operator==(const QuadMaterial&) const = default;
};

// One quad of a frame, in screen pixels (Y up, origin bottom-left). Corners BL, TL, TR, BR; the
// texture coordinates map BL to (u0, v1) and TR to (u1, v0) in the region (v down).
struct DrawQuad {
    std::array<Vector2, 4> corners{};
    Color color = Color::white();
    QuadSource source;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Per-corner coordinates instead, as fractions of the (u0, v0)..(u1, v1) box (a radial fill's
    // wedges); such quads may repeat a corner to make a triangle.
    bool cornerUvs = false;
    std::array<Vector2, 4> uvs{};
    // Colours per corner (BL, TL, TR, BR) instead of `color`, as a text's vertex gradient.
    bool cornerColors = false;
    std::array<Color, 4> colors{};
    bool clipped = false;
    Rect clip{};  // screen pixels, Y up
    // A solid, upright dim with a shaped hole: its alpha is taken down by the shape's sprite
    // alpha wherever the shape lies (composited on the CPU).
    std::shared_ptr<const CutoutShape> cutout;
    // Material looks, for textured quads; none draws the texture plainly.
    std::optional<QuadMaterial> material;
};

// The quads of a sprite (one, or nine when sliced) that a cut-out dim takes out of its alpha.
struct CutoutShape {
    std::vector<DrawQuad> pieces;
};

// The frame as the UI describes it, independent of any renderer: tests read it directly.
struct DrawList {
    std::vector<DrawQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace platform
