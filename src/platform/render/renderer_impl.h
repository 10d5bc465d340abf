#pragma once

// SDL types of the renderer; included only by the render .cpp files.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/renderer.h"

struct _TTF_Font;

namespace platform {

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target, owned
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::unordered_map<std::string, Texture> textures;
    std::unordered_map<std::string, Texture> texts;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts;
    std::unordered_map<std::string, std::string> fontFiles;
    std::vector<SDL_Vertex> vertices;

    ~Impl();
    void ReleaseCaches();
    Texture* TextureFor(const std::string& address);
    Texture* TextFor(const std::string& font, int pixelSize, const std::string& text);
};

}  // namespace platform
