#include "platform/render/kept_frame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Floats compare by their bits: two values that print alike but differ (0 and -0, NaNs) count as
// different, so a quad is taken as unchanged only when every number the draw reads is.
bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool Same(Vector2 a, Vector2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
bool Same(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
template <typename T, size_t N, typename F>
bool SameAll(const std::array<T, N>& a, const std::array<T, N>& b, F same) {
    for (size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

// The screen pixels a quad's corners span, as a share of what drawing it costs: the triangle
// path costs several times the rect paths' per pixel.
double Cost(const DrawQuad& q, float width, float height) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& p : q.corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double w = std::max(0.0f, std::min(x1, width) - std::max(x0, 0.0f));
    const double h = std::max(0.0f, std::min(y1, height) - std::max(y0, 0.0f));
    const auto& c = q.corners;
    const bool upright = !q.cornerUvs && !q.cornerColors && c[0].x == c[1].x && c[2].x == c[3].x &&
                         c[0].y == c[3].y && c[1].y == c[2].y;
    return w * h * (upright ? 1 : 4);
}

}  // namespace

KeptFrame::PixelRect KeptFrame::PixelsOf(const DrawQuad& q, int width, int height) {
    // The margin covers the paths' own rounding: truncated fills, text drawn pixel for pixel from
    // its rounded corner, the triangle path's edges.
    constexpr int kMargin = 4;
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& p : q.corners) {
        // Corners that are not numbers: where the paths put the quad is anyone's guess.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {0, 0, width, height};
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (q.clipped) {
        x0 = std::max(x0, q.clip.xMin()), x1 = std::min(x1, q.clip.xMax());
        y0 = std::max(y0, q.clip.yMin()), y1 = std::min(y1, q.clip.yMax());
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    x0 = std::max(x0, 0.0f), x1 = std::min(x1, w), y0 = std::max(y0, 0.0f), y1 = std::min(y1, h);
    if (!(x1 > x0 && y1 > y0)) return {};
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - kMargin);
    const int right = std::min(width, static_cast<int>(std::ceil(x1)) + kMargin);
    const int top = std::max(0, static_cast<int>(std::floor(h - y1)) - kMargin);
    const int bottom = std::min(height, static_cast<int>(std::ceil(h - y0)) + kMargin);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool KeptFrame::SameQuad(const DrawQuad& a, const DrawQuad& b) {
    if (!SameAll(a.corners, b.corners, [](Vector2 x, Vector2 y) { return Same(x, y); }) ||
        !Same(a.color, b.color) || !Same(a.u0, b.u0) || !Same(a.v0, b.v0) || !Same(a.u1, b.u1) ||
        !Same(a.v1, b.v1) || a.cornerUvs != b.cornerUvs || a.cornerColors != b.cornerColors ||
        a.clipped != b.clipped)
        return false;
    const QuadSource &s = a.source, &t = b.source;
    if (s.kind != t.kind || s.key != t.key || s.text != t.text || s.pixelSize != t.pixelSize ||
        s.outline != t.outline || !Same(s.region, t.region) || s.luminance != t.luminance)
        return false;
    if (a.cornerUvs && !SameAll(a.uvs, b.uvs, [](Vector2 x, Vector2 y) { return Same(x, y); })) return false;
    if (a.cornerColors &&
        !SameAll(a.colors, b.colors, [](const Color& x, const Color& y) { return Same(x, y); }))
        return false;
    if (a.clipped && !Same(a.clip, b.clip)) return false;
    if (a.material.has_value() != b.material.has_value()) return false;
    if (a.material) {
        const QuadMaterial &m = *a.material, &n = *b.material;
        if (!Same(m.outlineColor, n.outlineColor) || !Same(m.outlineAlpha, n.outlineAlpha) ||
            !Same(m.gradBlend, n.gradBlend))
            return false;
    }
    // A cut-out by what it shows: a shape built again each frame is still the same shape.
    if (!a.cutout || !b.cutout) return !a.cutout && !b.cutout;
    if (a.cutout == b.cutout) return true;
    const auto &p = a.cutout->pieces, &r = b.cutout->pieces;
    return p.size() == r.size() && std::equal(p.begin(), p.end(), r.begin(), SameQuad);
}

bool KeptFrame::SameStart(const Start& a, const Start& b) const {
    return a.known && b.known && a.opaque == b.opaque && (a.opaque || Same(a.clear, b.clear));
}

void KeptFrame::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Forget();
}

void KeptFrame::Forget() {
    kept_.clear();
    keptValid_ = false;
    last_.clear();
    lastValid_ = false;
    targetFromKept_ = targetIsLast_ = false;
    tracking_ = false;
    wasted_ = holdOff_ = 0;
}

void KeptFrame::ClearTiles() {
    std::fill(tiles_.begin(), tiles_.end(), 0);
}

void KeptFrame::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    Forget();
    width_ = width;
    height_ = height;
    tilesX_ = (std::max(width, 0) + kTile - 1) / kTile;
    tilesY_ = (std::max(height, 0) + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
    changed_.assign(tiles_.size(), 0);
    pixels_.clear();
}

bool KeptFrame::Unchanged(const std::vector<DrawQuad>& quads, size_t first, Start start, int width,
                          int height) {
    frameStart_ = start;
    tracking_ = false;
    Resize(width, height);
    return enabled_ && lastValid_ && SameStart(lastStart_, start) && last_.size() == quads.size() - first &&
           std::equal(last_.begin(), last_.end(), quads.begin() + static_cast<std::ptrdiff_t>(first),
                      SameQuad);
}

KeptFrame::Plan KeptFrame::Begin(const std::vector<DrawQuad>& quads, size_t first, Start start, int width,
                                 int height) {
    Plan plan;
    tracking_ = false;
    frameStart_ = start;
    Resize(width, height);
    if (!enabled_ || !start.known || width <= 0 || height <= 0) {
        keptValid_ = lastValid_ = false;
        return plan;
    }
    const size_t count = quads.size() - first;
    if (keptValid_ && SameStart(keptStart_, start) && count >= kept_.size() &&
        std::equal(kept_.begin(), kept_.end(), quads.begin() + static_cast<std::ptrdiff_t>(first),
                   SameQuad)) {
        plan.reuse = kept_.size();
        reusedSinceKept_ = true;
        wasted_ = 0;
    } else if (keptValid_) {
        keptValid_ = false;
        // A copy taken and dropped before any frame used it cost a full copy for nothing: after
        // a few of those in a row the leading quads change too often to be worth keeping.
        if (!reusedSinceKept_ && ++wasted_ >= 3) holdOff_ = 60;
    }
    if (holdOff_ > 0) {
        --holdOff_;
        return plan;
    }
    // Keeps the frame's start as far as it is the last frame's, if that is worth a copy.
    size_t common = 0;
    if (lastValid_ && SameStart(lastStart_, start))
        while (common < last_.size() && common < count && SameQuad(last_[common], quads[first + common]))
            ++common;
    if (common <= plan.reuse) return plan;
    double cost = 0;
    for (size_t i = first; i < first + common; ++i)
        cost += Cost(quads[i], static_cast<float>(width), static_cast<float>(height));
    if (cost >= static_cast<double>(width) * height / 4) {
        plan.keepAt = first + common;
        keptStart_ = start;
    }
    return plan;
}

size_t KeptFrame::Restore(uint8_t* target, int pitch) {
    const size_t row = static_cast<size_t>(width_) * 4;
    size_t copied = 0;
    if (!targetFromKept_) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(target + static_cast<ptrdiff_t>(y) * pitch, pixels_.data() + y * row, row);
        copied = static_cast<size_t>(width_) * height_;
    } else {
        for (int ty = 0; ty < tilesY_; ++ty) {
            const uint8_t* marks = tiles_.data() + static_cast<size_t>(ty) * tilesX_;
            const int y0 = ty * kTile, y1 = std::min(height_, y0 + kTile);
            for (int tx = 0; tx < tilesX_;) {
                if (!marks[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX_ && marks[end]) ++end;
                const int x0 = tx * kTile, x1 = std::min(width_, end * kTile);
                const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
                for (int y = y0; y < y1; ++y)
                    std::memcpy(target + static_cast<ptrdiff_t>(y) * pitch + x0 * 4,
                                pixels_.data() + y * row + x0 * 4, bytes);
                copied += static_cast<size_t>(x1 - x0) * (y1 - y0);
                tx = end;
            }
        }
    }
    ClearTiles();
    targetFromKept_ = tracking_ = true;
    return copied;
}

void KeptFrame::Keep(const std::vector<DrawQuad>& quads, size_t first, size_t end, const uint8_t* target,
                     int pitch) {
    const size_t row = static_cast<size_t>(width_) * 4;
    pixels_.resize(row * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.data() + y * row, target + static_cast<ptrdiff_t>(y) * pitch, row);
    kept_.assign(quads.begin() + static_cast<std::ptrdiff_t>(first),
                 quads.begin() + static_cast<std::ptrdiff_t>(end));
    keptValid_ = true;
    reusedSinceKept_ = false;
    ClearTiles();
    targetFromKept_ = tracking_ = true;
}

void KeptFrame::Drew(const Rect& visible, float height) {
    if (!tracking_) return;
    // A margin past the quad's box for the paths' own rounding: truncated fills, text drawn
    // pixel for pixel from its rounded corner, the triangle path's edges.
    constexpr int kMargin = 4;
    const int x0 = std::max(0, static_cast<int>(std::floor(visible.xMin())) - kMargin);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(visible.xMax())) + kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(height - visible.yMax())) - kMargin);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(height - visible.yMin())) + kMargin);
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
        std::fill_n(tiles_.begin() + static_cast<std::ptrdiff_t>(ty) * tilesX_ + x0 / kTile,
                    (x1 - 1) / kTile - x0 / kTile + 1, uint8_t{1});
}

void KeptFrame::End(const std::vector<DrawQuad>& quads, size_t first) {
    // Drawn whole, the target no longer holds the kept pixels with marks where it differs.
    if (!tracking_) targetFromKept_ = false;
    tracking_ = false;
    targetIsLast_ = enabled_ && frameStart_.known;
    if (!enabled_) return;
    lastValid_ = frameStart_.known;
    if (lastValid_) last_.assign(quads.begin() + static_cast<std::ptrdiff_t>(first), quads.end());
    lastStart_ = frameStart_;
}

bool KeptFrame::ChangedAreas(const std::vector<DrawQuad>& quads, size_t first, size_t from, Start start,
                             const std::function<bool(const DrawQuad&)>& clipsExactly,
                             std::vector<PixelRect>& out) {
    out.clear();
    if (!enabled_ || !changesOnly_ || !targetIsLast_ || !lastValid_ || !SameStart(lastStart_, start) ||
        tilesX_ <= 0 || tilesY_ <= 0)
        return false;
    std::fill(changed_.begin(), changed_.end(), 0);
    size_t marked = 0;
    auto tilesOf = [&](const PixelRect& r, int& tx0, int& ty0, int& tx1, int& ty1) {
        tx0 = r.x / kTile, ty0 = r.y / kTile;
        tx1 = (r.x + r.w - 1) / kTile, ty1 = (r.y + r.h - 1) / kTile;
    };
    auto mark = [&](const DrawQuad& q) {
        const PixelRect r = PixelsOf(q, width_, height_);
        if (r.w <= 0 || r.h <= 0) return;
        int tx0, ty0, tx1, ty1;
        tilesOf(r, tx0, ty0, tx1, ty1);
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) {
                uint8_t& tile = changed_[static_cast<size_t>(ty) * tilesX_ + tx];
                marked += tile == 0;
                tile = 1;
            }
    };
    // The two lists matched in order, each quad of the new one to the same quad of the last one
    // or to none: where only matched quads lie, both frames draw the same quads in the same order
    // from the same start. A quad that matches none is looked for a little way ahead on both sides
    // (quads that came or went); failing that, both are taken as changed.
    constexpr size_t kLookAhead = 48;
    const size_t count = quads.size() - first;
    const DrawQuad* now = quads.data() + first;
    size_t i = 0, j = 0;
    while (i < last_.size() && j < count) {
        if (SameQuad(last_[i], now[j])) {
            ++i, ++j;
            continue;
        }
        size_t gone = 0, came = 0;
        for (size_t k = 1; k <= kLookAhead && !gone && !came; ++k) {
            if (i + k < last_.size() && SameQuad(last_[i + k], now[j]))
                gone = k;
            else if (j + k < count && SameQuad(last_[i], now[j + k]))
                came = k;
        }
        if (gone) {
            for (; gone > 0; --gone) mark(last_[i++]);
        } else if (came) {
            for (; came > 0; --came) mark(now[j++]);
        } else {
            mark(last_[i++]);
            mark(now[j++]);
        }
    }
    for (; i < last_.size(); ++i) mark(last_[i]);
    for (; j < count; ++j) mark(now[j]);
    if (marked == 0) return true;  // the last frame again

    // A quad that cannot be cut to a rectangle is drawn whole: the areas take in all of it.
    std::vector<PixelRect> whole;
    for (size_t k = std::max(from, first); k < quads.size(); ++k)
        if (!clipsExactly(quads[k])) {
            const PixelRect r = PixelsOf(quads[k], width_, height_);
            if (r.w > 0 && r.h > 0) whole.push_back(r);
        }
    for (bool grew = !whole.empty(); grew;) {
        grew = false;
        for (const PixelRect& r : whole) {
            int tx0, ty0, tx1, ty1;
            tilesOf(r, tx0, ty0, tx1, ty1);
            size_t inside = 0;
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx)
                    inside += changed_[static_cast<size_t>(ty) * tilesX_ + tx];
            const auto all = static_cast<size_t>(tx1 - tx0 + 1) * static_cast<size_t>(ty1 - ty0 + 1);
            if (inside == 0 || inside == all) continue;
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx) changed_[static_cast<size_t>(ty) * tilesX_ + tx] = 1;
            marked += all - inside;
            grew = true;
        }
    }
    if (marked * 2 > changed_.size()) return false;

    // The marked tiles as rectangles: each row's runs, a run going on down while the next row has
    // the same run.
    struct Open {
        int x0, x1;
        size_t rect;
    };
    std::vector<Open> open, next;
    for (int ty = 0; ty < tilesY_; ++ty) {
        next.clear();
        const uint8_t* row = changed_.data() + static_cast<size_t>(ty) * tilesX_;
        for (int tx = 0; tx < tilesX_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX_ && row[end]) ++end;
            const int y0 = ty * kTile, y1 = std::min(height_, y0 + kTile);
            const int x0 = tx * kTile, x1 = std::min(width_, end * kTile);
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const Open& o) { return o.x0 == x0 && o.x1 == x1; });
            if (above != open.end()) {
                out[above->rect].h = y1 - out[above->rect].y;
                next.push_back(*above);
            } else {
                out.push_back({x0, y0, x1 - x0, y1 - y0});
                next.push_back({x0, x1, out.size() - 1});
            }
            tx = end;
        }
        std::swap(open, next);
    }
    return true;
}

size_t KeptFrame::RestoreRects(uint8_t* target, int pitch, const std::vector<PixelRect>& rects) {
    const size_t row = static_cast<size_t>(width_) * 4;
    size_t copied = 0;
    for (const PixelRect& r : rects) {
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(target + static_cast<ptrdiff_t>(y) * pitch + r.x * 4,
                        pixels_.data() + y * row + r.x * 4, static_cast<size_t>(r.w) * 4);
        copied += static_cast<size_t>(r.w) * r.h;
    }
    return copied;
}

}  // namespace platform
