#pragma once

// SDL types of the renderer; included only by the render .cpp files.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/kept_frame.h"
#include "platform/render/renderer.h"

struct _TTF_Font;

namespace platform {

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target, owned
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel has full alpha: drawn untinted in alpha, it needs no blending
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_Surface* pixels = nullptr;  // offscreen: the texture's pixels, for direct blending
    };
    std::unordered_map<std::string, Texture> textures;
    std::unordered_map<std::string, Texture> texts;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts;
    std::unordered_map<std::string, std::string> fontFiles;
    std::vector<SDL_Vertex> vertices;
    std::unordered_map<std::string, SDL_Surface*>
        shapePixels;                                   // RGBA32 copies of textures read as cut-out shapes
    std::unordered_map<std::string, Texture> cutouts;  // composited cut-out dims, by what they show
    std::vector<SDL_FRect> fills;             // a run of opaque fills of one colour, drawn in one call
    KeptFrame kept;                           // the offscreen target's unchanged leading quads
    std::vector<KeptFrame::PixelRect> areas;  // where a frame differs from the last one

    // Whether `q` draws the same pixels cut to a rectangle as it does whole, inside it.
    bool ClipsExactly(const DrawQuad& q, float targetHeight);

    // A surface in the target's pixel format (so copies need no conversion), as a texture.
    Texture MakeTexture(SDL_Surface* source);
    uint32_t TargetFormat() const;
    // Unblended fills (the colour's alpha is written as is) written straight into the offscreen surface with
    // cached stores: the software renderer's own fill streams past the cache and costs about ten times as
    // much.
    void FillDirect(const std::vector<SDL_FRect>& rects, SDL_Color color, const SDL_Rect* clip);
    // An unscaled, tinted, alpha-blended copy of `src` (a region of the texture) to `dst`, with the
    // renderer's own integer maths; false when the copy is not of that kind (SDL draws it).
    bool BlendDirect(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                     const SDL_Rect* clip);

    // The dim of `q` (a cut-out) over the pixels `at` (target coordinates, Y down), its alpha
    // lowered by the shape's, built on the CPU once per distinct dim and shape.
    Texture* CutoutFor(const DrawQuad& q, const SDL_Rect& at, float targetHeight);
    SDL_Surface* ShapePixels(const std::string& address);

    // The silhouette of a texture's `region` (pixels, top-left origin; empty = whole), its alpha
    // grown by `radius` texture pixels and its colour white, padded by `radius` on every side:
    // an outline drawn behind the texture. Built once per (address, region, radius); the key of
    // the cached texture, or "" when the texture cannot be read.
    std::string OutlineFor(const std::string& address, const Rect& region, int radius);

    ~Impl();
    void ReleaseCaches();
    Texture* TextureFor(const std::string& address, bool luminance = false);
    Texture* TextFor(const std::string& font, int pixelSize, const std::string& text, int outline = 0);
};

}  // namespace platform
