#pragma once

#include <cstddef>
#include <cstdint>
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
    // Drops what is kept: a texture changed under its address, or the caches were emptied.
    void Forget();
    // The target's pixels changed outside a draw (a clear applied on its own).
    void TargetTouched() noexcept { targetFromKept_ = false; }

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

    static bool SameQuad(const DrawQuad& a, const DrawQuad& b);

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
};

}  // namespace platform
