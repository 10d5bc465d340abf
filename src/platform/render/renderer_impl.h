#pragma once

// SDL types of the renderer; included only by the render .cpp files.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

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
    };
    std::unordered_map<std::string, Texture> textures;
    std::unordered_map<std::string, Texture> texts;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts;
    std::unordered_map<std::string, std::string> fontFiles;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_FRect> fills;  // a run of opaque fills of one colour, drawn in one call

    // A surface in the target's pixel format (so copies need no conversion), as a texture.
    Texture MakeTexture(SDL_Surface* source);
    uint32_t TargetFormat() const;
    // Unblended fills (the colour's alpha is written as is) written straight into the offscreen surface with cached stores: the
    // software renderer's own fill streams past the cache and costs about ten times as much.
    void FillDirect(const std::vector<SDL_FRect>& rects, SDL_Color color, const SDL_Rect* clip);

    ~Impl();
    void ReleaseCaches();
    Texture* TextureFor(const std::string& address);
    Texture* TextFor(const std::string& font, int pixelSize, const std::string& text);
};

}  // namespace platform
