#include "platform/render/renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/sdl_context.h"
#include "platform/ui/font.h"

namespace platform {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::string FileOfTexture(const std::string& address) {
    auto& catalogue = AssetCatalogue::Main();
    if (auto e = catalogue.Find(address)) return catalogue.PathOf(*e);
    std::filesystem::path p = std::filesystem::path(catalogue.root()) / address;
    if (std::filesystem::exists(p)) return p.string();
    return {};
}
}  // namespace

Renderer::Impl::~Impl() {
    ReleaseCaches();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

void Renderer::Impl::ReleaseCaches() {
    for (auto& [k, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(f);
    textures.clear();
    texts.clear();
    fonts.clear();
}

Renderer::Impl::Texture* Renderer::Impl::TextureFor(const std::string& address) {
    auto it = textures.find(address);
    if (it != textures.end()) return it->second.texture ? &it->second : nullptr;
    Texture t;
    std::string file = FileOfTexture(address);
    if (!file.empty() && sdl::EnsureImage()) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            t.texture = SDL_CreateTextureFromSurface(renderer, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (!t.texture) Console::Warning("No texture at address " + address);
    auto& slot = textures[address] = t;
    return slot.texture ? &slot : nullptr;
}

Renderer::Impl::Texture* Renderer::Impl::TextFor(const std::string& font, int pixelSize, const std::string& text) {
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts.find(key);
    if (it != texts.end()) return it->second.texture ? &it->second : nullptr;
    Texture t;
    if (sdl::EnsureTtf()) {
        auto file = fontFiles.find(font);
        if (file == fontFiles.end()) {
            std::string path = FontRegistry::ResolveFontFile(font);
            if (path.empty()) path = FontRegistry::ResolveFontFile(FontRegistry::kDefaultFont);
            file = fontFiles.emplace(font, path).first;
        }
        auto& f = fonts[{file->second, pixelSize}];
        if (!f && !file->second.empty()) f = TTF_OpenFont(file->second.c_str(), pixelSize);
        if (f) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(renderer, s);
                t.width = s->w;
                t.height = s->h;
                SDL_FreeSurface(s);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    auto& slot = texts[key] = t;
    return slot.texture ? &slot : nullptr;
}

Renderer::Renderer(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) Throw(ExceptionKind::InvalidOperation, std::string("Cannot create a surface: ") + SDL_GetError());
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer)
        Throw(ExceptionKind::InvalidOperation, std::string("Cannot create a software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), width, height));
}

void Renderer::Clear(Color c) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(impl_->renderer);
}

void Renderer::Draw(const DrawList& list) {
    SDL_Renderer* r = impl_->renderer;
    const float h = static_cast<float>(height_);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    bool clipping = false;
    for (const DrawQuad& q : list.quads) {
        if (q.clipped) {
            SDL_Rect rect;
            rect.x = static_cast<int>(std::floor(q.clip.xMin()));
            rect.y = static_cast<int>(std::floor(h - q.clip.yMax()));
            rect.w = static_cast<int>(std::ceil(q.clip.xMax())) - rect.x;
            rect.h = static_cast<int>(std::ceil(h - q.clip.yMin())) - rect.y;
            if (rect.w <= 0 || rect.h <= 0) continue;
            SDL_RenderSetClipRect(r, &rect);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(r, nullptr);
            clipping = false;
        }
        SDL_Texture* texture = nullptr;
        float tu0 = q.u0, tv0 = q.v0, tu1 = q.u1, tv1 = q.v1;
        if (q.source.kind == QuadSource::Kind::Texture) {
            auto* t = impl_->TextureFor(q.source.key);
            if (!t) continue;
            texture = t->texture;
            Rect region = q.source.region;
            if (region.width <= 0 || region.height <= 0) region = Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height));
            auto mapU = [&](float u) { return (region.x + u * region.width) / t->width; };
            auto mapV = [&](float v) { return (region.y + v * region.height) / t->height; };
            tu0 = mapU(q.u0), tu1 = mapU(q.u1), tv0 = mapV(q.v0), tv1 = mapV(q.v1);
        } else if (q.source.kind == QuadSource::Kind::Text) {
            auto* t = impl_->TextFor(q.source.key, q.source.pixelSize, q.source.text);
            if (!t) continue;
            texture = t->texture;
        }
        SDL_Color color{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
        const auto& c = q.corners;
        bool axisAligned = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
                           c[3].x > c[0].x && c[1].y > c[0].y;
        if (axisAligned) {
            // Upright quads (nearly all UI) take the renderer's rect paths, much faster in software.
            SDL_FRect dst{c[0].x, h - c[1].y, c[3].x - c[0].x, c[1].y - c[0].y};
            if (!texture) {
                SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
                // Opaque fills skip blending: a plain fill is several times faster in software.
                SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderFillRectF(r, &dst);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                continue;
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            SDL_Rect src{static_cast<int>(std::lround(tu0 * tw)), static_cast<int>(std::lround(tv0 * th)),
                         static_cast<int>(std::lround((tu1 - tu0) * tw)), static_cast<int>(std::lround((tv1 - tv0) * th))};
            if (src.w > 0 && src.h > 0) {
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                SDL_RenderCopyF(r, texture, &src, &dst);
                continue;
            }
        }
        const float us[4] = {tu0, tu0, tu1, tu1};
        const float vs[4] = {tv1, tv0, tv0, tv1};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = SDL_FPoint{q.corners[i].x, h - q.corners[i].y};
            v[i].color = color;
            v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
        }
        SDL_RenderGeometry(r, texture, v, 4, kIndices, 6);
    }
    if (clipping) SDL_RenderSetClipRect(r, nullptr);
}

Color32 Renderer::ReadPixel(int x, int y) {
    SDL_Rect rect{x, height_ - 1 - y, 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(impl_->renderer, &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

bool Renderer::SavePng(const std::string& path) {
    if (!sdl::EnsureImage()) {
        Console::Error("Cannot save " + path + ": SDL_image did not start");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Console::Error("Cannot save " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

size_t Renderer::cachedTextCount() const { return impl_->texts.size(); }
size_t Renderer::cachedTextureCount() const { return impl_->textures.size(); }
void Renderer::ClearCaches() { impl_->ReleaseCaches(); }

ImageSize ReadImageSize(const std::string& address) {
    std::string file = FileOfTexture(address);
    if (file.empty() || !sdl::EnsureImage()) return {};
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {};
    ImageSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

}  // namespace platform
