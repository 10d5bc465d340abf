#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/math/color.h"

namespace platform {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Draws a draw list with SDL's renderer: into a software surface (no display needed: tests, the
// headless runner, screenshots) or into a window's renderer. Textures are loaded by address
// through the asset catalogue and cached; text runs are rasterised once per (font, size, text)
// and tinted when drawn.
class Renderer {
public:
    // An offscreen target of `width` x `height` pixels.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    virtual ~Renderer();

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    // The clear is applied lazily: a draw list that starts with an opaque quad over the whole
    // target makes it (and everything before that quad) unnecessary.
    void Clear(Color color);
    void Draw(const DrawList& list);
    // Reads one pixel (Y up, origin bottom-left) of the last frame.
    Color32 ReadPixel(int x, int y);
    // Writes the current frame to a PNG file; false (with a console error) when it cannot.
    bool SavePng(const std::string& path);
    // The whole last frame, rows top first.
    std::vector<Color32> ReadPixels();

    // Registers generated pixels (`width` x `height`, rows top first) as the texture at `address`,
    // in place of any file there, until the caches are cleared.
    void PutTexture(const std::string& address, int width, int height, const std::vector<Color32>& pixels);

    // A frame that starts with the quads the last one started with copies back the pixels they
    // drew (offscreen, when they are worth a copy) and draws from its first quad that differs: the
    // same pixels in less time. A window's frame that is the last one again is neither drawn nor
    // presented: the window still shows it. On by default; off, every frame is drawn whole.
    void SetReuseUnchangedQuads(bool on);
    // Offscreen, a frame over the kept quads that differs from the last one in a few places is
    // drawn in those places alone, the rest left as the last frame showed it: the same pixels
    // again. On by default (with the kept quads); off, the quads after the kept ones are drawn
    // whole.
    void SetDrawChangesOnly(bool on);

    // What the last draw did, in target pixels.
    struct DrawStats {
        size_t quads = 0;           // quads drawn
        size_t reusedQuads = 0;     // leading quads whose pixels were copied back instead
        double uprightPixels = 0;   // drawn by upright quads (the rect paths), clipped to what shows
        double turnedPixels = 0;    // drawn by the triangle path (their clipped boxes)
        double restoredPixels = 0;  // copied back
        size_t changedAreas = 0;    // drawn over the last frame in these rectangles alone (0: all of it)
    };
    const DrawStats& lastDrawStats() const noexcept { return stats_; }

    size_t cachedTextCount() const;
    size_t cachedTextureCount() const;
    void ClearCaches();

    struct Impl;

protected:
    void ApplyPendingClear();
    // Draws quads that carry no material looks (Draw expands those first).
    void DrawQuads(const DrawList& list);
    explicit Renderer(std::unique_ptr<Impl> impl, int width, int height);
    std::unique_ptr<Impl> impl_;
    int width_, height_;
    bool clearPending_ = false;
    Color clearColor_{};
    DrawStats stats_;
    bool drawnSincePresent_ = false;  // a window's frame waits to be shown

    friend class Window;
};

// The size in pixels of the image file behind a texture address (0, 0 when it cannot be read).
struct ImageSize {
    int width = 0, height = 0;
};
ImageSize ReadImageSize(const std::string& address);

// Pixels (rows top first) as a PNG file and back; false when the file cannot be written or read.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};
bool WritePng(const std::string& path, const PixelImage& image);
bool ReadPng(const std::string& path, PixelImage& image);

}  // namespace platform
