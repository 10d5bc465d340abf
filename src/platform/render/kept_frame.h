#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/math/color.h"

namespace platform {

// The pixels of a frame's leading quads, kept while the frames start with the same quads (a
// battle's background, the machine and the heap at rest under the numbers and effects that move):
// the next frame that starts with them copies those pixels back and draws from its first quad
// that differs. The result is the same to the byte as drawing it all: the kept pixels are what
// those quads drew from the same start, and only where quads drew since are they copied back.
// Works on the offscreen target's own pixels (four bytes each).
class KeptFrame {
public:
    // How a frame's drawing starts: from the clear colour, or from an opaque fill over the whole
    // target (whatever was there does not show); not known when it draws over the last frame.
    struct Start {
        bool known = false;
        bool opaque = false;
        Color clear{};
    };
    struct Plan {
        size_t reuse = 0;          // leading quads (from `first`) whose pixels are copied back
        size_t keepAt = kNowhere;  // the list index before which the target is kept
        static constexpr size_t kNowhere = static_cast<size_t>(-1);
    };

    void SetEnabled(bool on);
    bool enabled() const noexcept { return enabled_; }
    // Whether a frame may be drawn over the last one where they differ (ChangedAreas); on by default.
    void SetDrawChangesOnly(bool on) noexcept { changesOnly_ = on; }
    // Drops what is kept: a texture changed under its address, or the caches were emptied.
    void Forget();
    // The target's pixels changed outside a draw (a clear applied on its own).
    void TargetTouched() noexcept { targetFromKept_ = targetIsLast_ = false; }

    // Whether a frame is the last one again (the same start and quads on the same target size),
    // for a target whose pixels cannot be copied (a window's): such a frame need not be drawn.
    bool Unchanged(const std::vector<DrawQuad>& quads, size_t first, Start start, int width, int height);

    // Before a frame's draw of `quads` from `first` on a `width` x `height` target.
    Plan Begin(const std::vector<DrawQuad>& quads, size_t first, Start start, int width, int height);
    // Copies the kept pixels back into the target (`pitch` bytes a row): only where quads drew
    // since they were copied, when nothing else touched the target. Returns the pixels copied.
    size_t Restore(uint8_t* target, int pitch);
    // Keeps the target's pixels as the quads `first`..`end` - 1 of `quads` left them.
    void Keep(const std::vector<DrawQuad>& quads, size_t first, size_t end, const uint8_t* target, int pitch);
    // A quad drawn: its target pixels lie within `visible` (screen pixels, Y up) on a target
    // `height` pixels high. Marked only over kept pixels.
    void Drew(const Rect& visible, float height);
    // After the draw, for the next frame's comparison.
    void End(const std::vector<DrawQuad>& quads, size_t first);

    // A rectangle of target pixels, Y down.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // For a frame (after Begin) that starts as the last one did, on a target that still holds the
    // last frame: the rectangles outside which both frames show the same pixels. They cover the
    // boxes (and a margin) of the quads of either frame that the other does not draw in the same
    // order, grown over every quad from `from` that cannot be drawn cut to a rectangle
    // (`clipsExactly` false) and reaches into them, so such a quad is drawn whole inside. False
    // when the target no longer holds the last frame, the start differs, or the areas would
    // cover much of the target (drawing from the kept pixels is as cheap then); `out` is empty
    // when the frame is the last one again.
    bool ChangedAreas(const std::vector<DrawQuad>& quads, size_t first, size_t from, Start start,
                      const std::function<bool(const DrawQuad&)>& clipsExactly, std::vector<PixelRect>& out);
    // Copies the kept pixels back inside `rects`, for a frame drawn in its changed areas over the
    // kept quads. Returns the pixels copied.
    size_t RestoreRects(uint8_t* target, int pitch, const std::vector<PixelRect>& rects);
    // A frame is drawn over the last one in its changed areas: quads drawn are marked over kept
    // pixels as before.
    void DrawingChanges() noexcept { tracking_ = targetFromKept_; }

    static bool SameQuad(const DrawQuad& a, const DrawQuad& b);
    // The target pixels a quad can touch on a `width` x `height` target: its box cut to the target
    // and its clip, with a margin for the paths' rounding. Empty when nothing of it shows.
    static PixelRect PixelsOf(const DrawQuad& q, int width, int height);

private:
    static constexpr int kTile = 16;
    bool SameStart(const Start& a, const Start& b) const;
    void ClearTiles();
    void Resize(int width, int height);

    bool enabled_ = true;
    int width_ = 0, height_ = 0;
    // What is kept: the quads, the start they were drawn from, and the target after them.
    std::vector<DrawQuad> kept_;
    Start keptStart_;
    std::vector<uint8_t> pixels_;
    bool keptValid_ = false;
    bool reusedSinceKept_ = false;
    Start frameStart_;  // the frame being drawn
    // The last frame's quads from its start.
    std::vector<DrawQuad> last_;
    Start lastStart_;
    bool lastValid_ = false;
    // The target holds the kept pixels but in the marked tiles.
    bool targetFromKept_ = false;
    bool tracking_ = false;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<uint8_t> tiles_;
    // Copies kept and never reused in a row; after a few, none is taken for a while.
    int wasted_ = 0, holdOff_ = 0;
    // The target holds the last frame as drawn (from `last_` and `lastStart_`).
    bool targetIsLast_ = false;
    bool changesOnly_ = true;
    std::vector<uint8_t> changed_;  // tiles of the changed areas
};

}  // namespace platform
