/*
 * Turns lists of screen quads (solid fills, textures, text runs) into pixels through an SDL
 * renderer, either over an offscreen surface or on a target whose pixels cannot be reached. A
 * clear is only recorded, then applied by the next draw or read that needs it. Draw expands quads
 * with material looks into plain ones; DrawQuads then settles where the frame starts, how much of
 * the last one it can reuse, and which path each remaining quad takes. Pictures are made on first
 * use and kept under string keys, failures included. Direct writes into the surface share the
 * target with SDL's queued commands, so the queue must be flushed before them. Quads have Y up and
 * target pixels Y down, hence the many subtractions from the height.
 */
#include "platform/render/renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/assets/asset_path.h"
#include "platform/assets/font_files.h"
#include "platform/console.h"
#include "platform/draw/texture_variant.h"
#include "platform/exception.h"
#include "platform/render/art_painter.h"
#include "platform/render/font_fallback.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/sdl_context.h"

namespace platform {

namespace {
// Clamps before scaling, so a colour outside 0..1 saturates instead of wrapping in the cast. It
// rounds to nearest: 0.5 gives 127.5 and so 128, and 0.999 already counts as 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A catalogued address gives its path without a look at the disk, so the file may still fail to
// load later. An empty result means there is no file to read.
std::string FileOfTexture(const std::string& address) {
    auto& catalogue = AssetCatalogue::Main();
    if (auto e = catalogue.Find(address)) return catalogue.PathOf(*e);
    // An uncatalogued address names a file under the root, by the same rule (an inline sprite's
    // name comes from text, so it must not reach outside either); one that breaks it is missing.
    try {
        // An address that breaks the path rule throws here; the catch below turns that into the
        // empty result, so a bad name in a text costs a missing picture and not the frame.
        std::filesystem::path p = ResolveAssetPath(catalogue.root(), address);
        if (std::filesystem::exists(p)) return p.string();
    } catch (const Exception&) {
    }
    return {};
}

// The pixels behind a texture address: an art row of the catalogue is drawn (once, and kept),
// anything else is read from its file. Null when neither gives an image; the caller frees it.
SDL_Surface* LoadImageOf(const std::string& address) {
    if (auto entry = AssetCatalogue::Main().Find(address))
        if (const auto* art = AssetCatalogue::ArtOf(*entry)) {
            // The art belongs to its cache, while the surface made from it belongs to the caller.
            // The copy goes row by row because a surface's pitch may be wider than width * 4
            // bytes.
            const PixelImage& image = CachedArt(*art);
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
            if (!s) return nullptr;
            for (int y = 0; y < image.height; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                            &image.pixels[static_cast<size_t>(y) * image.width],
                            static_cast<size_t>(image.width) * 4);
            return s;
        }
    // Both a missing file and an SDL_image that did not start end as null, which the callers store
    // as a picture that is not there.
    std::string file = FileOfTexture(address);
    if (file.empty() || !sdl::EnsureImage()) return nullptr;
    return IMG_Load(file.c_str());
}

// The corners run bottom left, top left, top right, bottom right. Equality is exact, so the
// slightest turn fails, and the strict comparisons also reject flipped and zero-sized quads. Quads
// with their own corner coordinates are refused because a rectangle copy cannot carry them; what
// fails here goes to the triangle path.
bool AxisAligned(const DrawQuad& q) {
    const auto& c = q.corners;
    return !q.cornerUvs && c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
           c[3].x > c[0].x && c[1].y > c[0].y;
}

// The smallest upright box around the four corners, whatever their order or turn. For a turned
// quad it is larger than the quad itself.
Rect Bounds(const DrawQuad& q) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (auto& p : q.corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Rounds outward, so a pixel the clip only partly covers stays inside, and flips Y. With h = 100,
// a clip of x 10.2 to 20.5 and y 30.5 to 40.2 gives x 10, w 11, y 59 and h 11. Width and height
// come from the rounded edges, not from the clip's own size, which could lose a pixel.
SDL_Rect ClipRectOf(const Rect& clip, float h) {
    SDL_Rect rect;
    rect.x = static_cast<int>(std::floor(clip.xMin()));
    rect.y = static_cast<int>(std::floor(h - clip.yMax()));
    rect.w = static_cast<int>(std::ceil(clip.xMax())) - rect.x;
    rect.h = static_cast<int>(std::ceil(h - clip.yMin())) - rect.y;
    return rect;
}

}  // namespace

// The order matters: destroying an SDL renderer also frees its textures, so the caches must let go
// of theirs first, and the software renderer draws into the surface, which therefore goes last.
Renderer::Impl::~Impl() {
    ReleaseCaches();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

// Frees what the caches own and empties them, so the next lookup builds each picture again.
// Entries may hold null for pictures that could not be made, hence the tests. Pointers handed out
// by the lookups before this call are dead after it. The font name to path table stays, as it owns
// no SDL handle.
void Renderer::Impl::ReleaseCaches() {
    for (auto* cache : {&textures, &texts})
        for (auto& [k, t] : *cache) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            if (t.pixels) SDL_FreeSurface(t.pixels);
        }
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(f);
    for (auto& [k, t] : cutouts) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    for (auto& [k, p] : shapePixels)
        if (p) SDL_FreeSurface(p);
    textures.clear();
    texts.clear();
    cutouts.clear();
    shapePixels.clear();
    fonts.clear();
}

// Writes whole pixels straight into the offscreen surface, with no blending: the colour's alpha is
// stored as it is. The rectangles and the clip are in target pixels, Y down, and a null clip means
// the whole surface. It needs a surface with four bytes a pixel.
void Renderer::Impl::FillDirect(const std::vector<SDL_FRect>& rects, SDL_Color color, const SDL_Rect* clip) {
    // The renderer's queued commands go first, so the fills land in draw order.
    SDL_RenderFlush(renderer);
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    // Cutting the surface bounds by the clip once leaves a single intersection per rectangle,
    // which also keeps the writes below inside the pixel buffer.
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return;
    const uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    // A rectangle at x 10.7 with width 5.9 covers pixels 10 to 14. A width of 0.4 truncates to 0
    // and is raised to 1, so hairlines still show.
    for (const SDL_FRect& f : rects) {
        // Truncated like the renderer's own fills, so both paths cover the same pixels.
        SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                   std::max(static_cast<int>(f.h), 1)};
        SDL_Rect out;
        if (!SDL_IntersectRect(&r, &bounds, &out)) continue;
        for (int y = out.y; y < out.y + out.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch);
            std::fill(row + out.x, row + out.x + out.w, pixel);
        }
    }
}

// Blends an unscaled picture into the offscreen surface without SDL. True means the quad is dealt
// with, even when nothing of it shows; false means nothing was drawn and the caller must take
// SDL's own path.
bool Renderer::Impl::BlendDirect(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                                 const SDL_Rect* clip) {
    // The loop below works on bytes in R, G, B, A order, so the target must have that layout;
    // MakeTexture keeps `pixels` only in the same one.
    if (!surface || !t.pixels || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    // Sizes are compared after truncation: a 64 texel source for a box 64.8 wide passes and is
    // drawn 64 pixels wide.
    if (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h)) return false;  // scaled
    // A source rectangle reaching past the picture would make the loop read outside its pixels.
    if (src.x < 0 || src.y < 0 || src.x + src.w > t.pixels->w || src.y + src.h > t.pixels->h) return false;
    // Commands still queued in SDL would otherwise run later and land over these pixels, out of
    // draw order.
    SDL_RenderFlush(renderer);
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    SDL_Rect bounds{0, 0, surface->w, surface->h}, out;
    // Fully clipped is a finished quad, not a refusal: false here would make the caller draw it
    // again through SDL for nothing.
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return true;
    if (!SDL_IntersectRect(&at, &bounds, &out)) return true;
    // Bytes R, G, B, A on both sides. Tint, then premultiply, then "over", as SDL's blitters do.
    for (int y = out.y; y < out.y + out.h; ++y) {
        uint8_t* d =
            static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + out.x * 4;
        // What the clip or the target edge cut from the left and top is skipped in the source too:
        // with at.x = -3, src.x = 0 and out.x = 0 the row starts at texel 3.
        const uint8_t* s = static_cast<const uint8_t*>(t.pixels->pixels) +
                           static_cast<ptrdiff_t>(y - at.y + src.y) * t.pixels->pitch +
                           (out.x - at.x + src.x) * 4;
        for (int x = 0; x < out.w; ++x, d += 4, s += 4) {
            // Each product is divided by 255 and truncated: a texel alpha of 128 under a tint
            // alpha of 128 gives 64. Pixels that come out at 0 leave the target as it is.
            unsigned sa = s[3] * mod.a / 255u;
            if (sa == 0) continue;
            unsigned sr = s[0] * mod.r / 255u, sg = s[1] * mod.g / 255u, sb = s[2] * mod.b / 255u;
            if (sa == 255) {  // covers what is under it: nothing to blend
                d[0] = static_cast<uint8_t>(sr);
                d[1] = static_cast<uint8_t>(sg);
                d[2] = static_cast<uint8_t>(sb);
                d[3] = 255;
                continue;
            }
            // With sr 200 and sa 64 the premultiplied value is 50; over a target value of 100,
            // keep is 191 and adds 74, giving 124. The first term is at most sa and the second at
            // most 255 - sa, so the sums fit a byte.
            sr = sr * sa / 255u;
            sg = sg * sa / 255u;
            sb = sb * sa / 255u;
            unsigned keep = 255 - sa;
            d[0] = static_cast<uint8_t>(sr + keep * d[0] / 255u);
            d[1] = static_cast<uint8_t>(sg + keep * d[1] / 255u);
            d[2] = static_cast<uint8_t>(sb + keep * d[2] / 255u);
            d[3] = static_cast<uint8_t>(sa + keep * d[3] / 255u);
        }
    }
    return true;
}

// The format textures are converted to before upload. Offscreen it is the surface's own, which is
// what lets BlendDirect read both sides alike; otherwise it is the first format the renderer
// lists.
uint32_t Renderer::Impl::TargetFormat() const {
    if (surface) return surface->format->format;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_RGBA32;
}

// Uploads a surface and notes whether it is opaque. `source` stays the caller's to free: the
// pixels kept in the result are the converted copy, never `source` itself. A failed upload shows
// as a null `texture`.
Renderer::Impl::Texture Renderer::Impl::MakeTexture(SDL_Surface* source) {
    Texture t;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, TargetFormat(), 0);
    // If the conversion fails the source is uploaded as it came; the `s != source` tests below
    // then keep it from being freed or kept here.
    if (!s) s = source;
    t.width = s->w;
    t.height = s->h;
    // Opaque until a pixel proves otherwise; the scan stops at the first one whose alpha bits are
    // not all set. A format without an alpha mask has nothing to scan. The flag matters because
    // DrawQuads copies opaque textures without blending.
    t.opaque = true;
    if (s->format->Amask && SDL_LockSurface(s) == 0) {
        const uint32_t amask = s->format->Amask;
        for (int y = 0; y < s->h && t.opaque; ++y) {
            auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] & amask) != amask) {
                    t.opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(s);
    }
    if (s->format->BytesPerPixel != 4) t.opaque = false;
    t.texture = SDL_CreateTextureFromSurface(renderer, s);
    // Only an offscreen target can use the pixels, and only in RGBA order. In the other cases the
    // copy is freed at once, as SDL_CreateTextureFromSurface has taken its own.
    if (t.texture && surface && s != source && s->format->format == SDL_PIXELFORMAT_RGBA32)
        t.pixels = s;  // kept for direct blending
    else if (s != source)
        SDL_FreeSurface(s);
    // `mode` mirrors what SDL has for this texture. Setting both alike here lets the drawing code
    // compare against the mirror and skip needless calls.
    if (t.texture) SDL_SetTextureBlendMode(t.texture, t.mode);
    return t;
}

// Finds or makes the texture of an address, its grey copy or its white silhouette. Null means
// there is no picture, and that answer is kept as an empty entry, so a missing file is tried and
// reported once until the caches are emptied.
Renderer::Impl::Texture* Renderer::Impl::TextureFor(const std::string& address, bool luminance) {
    // The grey copy sits beside the texture under a key no address can take; so does the
    // silhouette, whose key the quad names itself.
    const bool silhouette = address.size() > kSilhouetteSuffix.size() && address.ends_with(kSilhouetteSuffix);
    // A silhouette is white whatever the source colours were, so the luminance flag makes no
    // difference to it and both requests share one entry.
    const std::string key = luminance && !silhouette ? address + "\n#luminance" : address;
    auto it = textures.find(key);
    if (it != textures.end()) return it->second.texture ? &it->second : nullptr;
    Texture t;
    if (luminance || silhouette) {
        // Made from the texture's kept pixels (generated textures have no file), else from its file.
        const std::string picture =
            silhouette ? address.substr(0, address.size() - kSilhouetteSuffix.size()) : address;
        // The plain picture is looked up through this same method, which also caches it. When it
        // comes back null the picture is known to be missing and no second load is tried.
        Texture* base = TextureFor(picture, false);
        SDL_Surface* source = base && base->pixels ? base->pixels : nullptr;
        SDL_Surface* loaded = nullptr;
        if (!source && base) source = loaded = LoadImageOf(picture);
        // Converted into a new surface even when the format already fits, because the kept pixels
        // belong to the plain texture and must not be recoloured.
        if (SDL_Surface* copy =
                source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
            for (int y = 0; y < copy->h; ++y) {
                auto* row = static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch;
                for (int x = 0; x < copy->w; ++x) {
                    uint8_t* p = row + x * 4;
                    // The right side is worked out before the first channel is stored, so the sum
                    // sees the original values: 200, 100, 50 becomes 124 in all three. Alpha is
                    // left alone, which keeps the shape.
                    p[0] = p[1] = p[2] =
                        silhouette
                            ? uint8_t{255}
                            : static_cast<uint8_t>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
                }
            }
            t = MakeTexture(copy);
            if (t.pixels != copy) SDL_FreeSurface(copy);
        }
        if (loaded) SDL_FreeSurface(loaded);
        // Stored even when empty, so a failed copy is not attempted again for each quad that asks.
        auto& slot = textures[key] = t;
        return slot.texture ? &slot : nullptr;
    }
    if (SDL_Surface* s = LoadImageOf(address)) {
        t = MakeTexture(s);
        SDL_FreeSurface(s);
    }
    if (!t.texture) Console::Warning("No texture at address " + address);
    auto& slot = textures[key] = t;
    return slot.texture ? &slot : nullptr;
}

// The RGBA pixels of a picture for CutoutFor, which needs alpha values on the CPU; a texture keeps
// pixels only in some cases. The cache owns the surface, so callers must not free it. Null is
// remembered too. For generated pictures PutTexture fills the entry, as there is no file to load.
SDL_Surface* Renderer::Impl::ShapePixels(const std::string& address) {
    auto it = shapePixels.find(address);
    if (it != shapePixels.end()) return it->second;
    SDL_Surface* out = nullptr;
    if (SDL_Surface* s = LoadImageOf(address)) {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
    }
    if (!out) Console::Warning("No texture at address " + address);
    return shapePixels[address] = out;
}

// Builds the dim as a picture of `at`'s size: one colour throughout, its alpha lowered wherever a
// piece of the cutout has alpha. `at` is in target pixels, Y down, while the pieces are in screen
// coordinates and are flipped with `targetHeight`. The colour is baked into the result, so it must
// be drawn untinted.
Renderer::Impl::Texture* Renderer::Impl::CutoutFor(const DrawQuad& q, const SDL_Rect& at,
                                                   float targetHeight) {
    const SDL_Color dim{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    // Everything the pixels depend on, so a dim is rebuilt only when it changes.
    std::string key = std::to_string(at.x) + ',' + std::to_string(at.y) + ',' + std::to_string(at.w) + ',' +
                      std::to_string(at.h) + ',' + std::to_string(dim.r) + ',' + std::to_string(dim.g) + ',' +
                      std::to_string(dim.b) + ',' + std::to_string(dim.a);
    // A piece goes into the key with its picture, region, coordinates and two opposite corners,
    // which fix the box of an upright piece.
    for (const DrawQuad& p : q.cutout->pieces) {
        key += '|' + p.source.key;
        for (float f :
             {p.source.region.x, p.source.region.y, p.source.region.width, p.source.region.height, p.u0, p.v0,
              p.u1, p.v1, p.corners[0].x, p.corners[0].y, p.corners[2].x, p.corners[2].y})
            key += ',' + std::to_string(f);
    }
    auto it = cutouts.find(key);
    if (it != cutouts.end()) return it->second.texture ? &it->second : nullptr;
    // A tutorial walks through a few holes; older dims are not worth keeping.
    if (cutouts.size() >= 8) {
        // The ninth different dim empties the cache before it is built, so a pointer returned
        // earlier must not be held across another call.
        for (auto& [k, t] : cutouts) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            if (t.pixels) SDL_FreeSurface(t.pixels);
        }
        cutouts.clear();
    }

    Texture t;
    SDL_Surface* dimSurface = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (dimSurface) {
        // The dim's alpha, as a fraction of 255 kept (255 = untouched) per pixel.
        std::vector<uint8_t> keep(static_cast<size_t>(at.w) * at.h, 255);
        for (const DrawQuad& p : q.cutout->pieces) {
            // A piece without a picture opens no hole: the dim stays whole there instead of
            // failing altogether.
            SDL_Surface* sp = ShapePixels(p.source.key);
            if (!sp) continue;
            Rect b = Bounds(p);
            // The piece in target pixels (Y down) and the texels it maps to.
            float left = b.xMin(), top = targetHeight - b.yMax(), pw = b.width, ph = b.height;
            // The width and height are divisors below, so an empty piece must stop here.
            if (pw <= 0 || ph <= 0) continue;
            Rect region = p.source.region;
            if (region.width <= 0 || region.height <= 0)
                region = Rect(0, 0, static_cast<float>(sp->w), static_cast<float>(sp->h));
            // The loop bounds are rounded outward and cut to the dim, counted from its own corner;
            // the tests on the pixel centre then decide exactly.
            int x0 = std::max(0, static_cast<int>(std::floor(left)) - at.x);
            int x1 = std::min(at.w, static_cast<int>(std::ceil(left + pw)) - at.x);
            int y0 = std::max(0, static_cast<int>(std::floor(top)) - at.y);
            int y1 = std::min(at.h, static_cast<int>(std::ceil(top + ph)) - at.y);
            for (int y = y0; y < y1; ++y) {
                float cy = at.y + y + 0.5f;
                // A pixel belongs to the piece when its centre does, start included and end
                // excluded. A piece from 10.6 to 14.6 takes pixels 11 to 14, so two pieces sharing
                // an edge do not both claim a row or column.
                if (cy < top || cy >= top + ph) continue;
                float v = p.v0 + (cy - top) / ph * (p.v1 - p.v0);
                int ty = std::clamp(static_cast<int>(region.y + v * region.height), 0, sp->h - 1);
                const uint8_t* row =
                    static_cast<const uint8_t*>(sp->pixels) + static_cast<ptrdiff_t>(ty) * sp->pitch;
                for (int x = x0; x < x1; ++x) {
                    float cx = at.x + x + 0.5f;
                    if (cx < left || cx >= left + pw) continue;
                    float u = p.u0 + (cx - left) / pw * (p.u1 - p.u0);
                    // The clamp holds the texel inside the picture when rounding or a coordinate
                    // at the far edge would step one past it.
                    int tx = std::clamp(static_cast<int>(region.x + u * region.width), 0, sp->w - 1);
                    uint8_t& k = keep[static_cast<size_t>(y) * at.w + x];
                    // Where pieces overlap the clearest wins and they do not add up: alpha 200
                    // leaves 55, and a second piece with alpha 100 would leave 155, so 55 stays.
                    k = static_cast<uint8_t>(std::min<unsigned>(k, 255u - row[tx * 4 + 3]));
                }
            }
        }
        for (int y = 0; y < at.h; ++y) {
            uint8_t* d =
                static_cast<uint8_t*>(dimSurface->pixels) + static_cast<ptrdiff_t>(y) * dimSurface->pitch;
            for (int x = 0; x < at.w; ++x, d += 4) {
                d[0] = dim.r, d[1] = dim.g, d[2] = dim.b;
                // A dim alpha of 180 with 55 kept comes out as 38. The colour is written even
                // where the alpha is 0.
                d[3] = static_cast<uint8_t>(dim.a * keep[static_cast<size_t>(y) * at.w + x] / 255u);
            }
        }
        t = MakeTexture(dimSurface);
        SDL_FreeSurface(dimSurface);
    }
    auto& slot = cutouts[key] = t;
    return slot.texture ? &slot : nullptr;
}

namespace {

// The text in white, each character from the first face that has it (faces[0] is the text's own
// font), the runs placed side by side on the own font's baseline and line height, so the picture
// keeps the size the text was measured at.
SDL_Surface* RenderWithFallbacks(const std::vector<TTF_Font*>& faces, const std::string& text) {
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<FaceRun> runs = SplitByFace(faces, text);
    // Text the own font covers entirely is rendered in one call, with no joining.
    if (runs.size() == 1 && runs[0].face == 0) return TTF_RenderUTF8_Blended(faces[0], text.c_str(), white);
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    for (const FaceRun& run : runs) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(faces[run.face], run.text.c_str(), white);
        // A run that fails is pushed as null so that pieces[i] still belongs to runs[i]; it takes
        // no width.
        pieces.push_back(piece);
        if (piece) width += piece->w;
    }
    const int height = TTF_FontHeight(faces[0]);
    // With no width, or when the surface cannot be made, `whole` is null; the loop below still
    // runs, because it is what frees the pieces.
    SDL_Surface* whole =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        SDL_Surface* piece = pieces[i];
        if (!piece) continue;
        if (whole) {
            // Copied, not blended: the runs do not overlap and the target starts transparent.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Lines up the baselines: with an own ascent of 20, a face of ascent 16 starts 4 rows
            // down and one of 24 starts at -4 and loses its top rows. SDL_BlitSurface writes the
            // clipped rectangle back into `to`, so the pen moves by the piece's own width instead.
            SDL_Rect to{x, TTF_FontAscent(faces[0]) - TTF_FontAscent(faces[runs[i].face]), piece->w,
                        piece->h};
            SDL_BlitSurface(piece, nullptr, whole, &to);
        }
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return whole;
}

}  // namespace

// A run of text as a white texture, tinted when drawn, so one entry serves every colour. The key
// holds the font, size, outline and text, parted by a control character so that neighbouring
// fields cannot run together. Null means the run cannot be drawn, which is remembered as well.
Renderer::Impl::Texture* Renderer::Impl::TextFor(const std::string& font, int pixelSize,
                                                 const std::string& text, int outline) {
    std::string key =
        font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(outline) + '\x1f' + text;
    auto it = texts.find(key);
    if (it != texts.end()) return it->second.texture ? &it->second : nullptr;
    Texture t;
    if (sdl::EnsureTtf()) {
        // The search for a font's file runs once per name. An unknown name takes the default
        // font's file; if that is missing too the path is empty and `face` gives null.
        auto file = fontFiles.find(font);
        if (file == fontFiles.end()) {
            std::string path = FindFontFile(font);
            if (path.empty()) path = FindFontFile(kDefaultFontName);
            file = fontFiles.emplace(font, path).first;
        }
        // An outlined face is a handle of its own: SDL_ttf keeps the outline on the font.
        auto face = [&](const std::string& path) -> TTF_Font* {
            // The outline sits above the low 16 bits of the size: size 24 with outline 2 is
            // 131096. The keys stay apart as long as sizes are below 65536. A face that did not
            // open stays null and is tried again at the next request.
            auto& f = fonts[{path, pixelSize | (outline << 16)}];
            if (!f && !path.empty()) {
                f = TTF_OpenFont(path.c_str(), pixelSize);
                if (f && outline > 0) TTF_SetFontOutline(f, outline);
            }
            return f;
        };
        // The own font sets the line height and baseline, so without it nothing is rendered, even
        // if a fallback face would have the characters.
        if (TTF_Font* own = face(file->second)) {
            std::vector<TTF_Font*> faces{own};
            for (const auto& path : FallbackFontFiles()) faces.push_back(face(path));
            if (SDL_Surface* s = RenderWithFallbacks(faces, text)) {
                t = MakeTexture(s);
                SDL_FreeSurface(s);
            }
        }
    }
    auto& slot = texts[key] = t;
    return slot.texture ? &slot : nullptr;
}

Renderer::Renderer(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to destroy it.
Renderer::~Renderer() = default;

// A renderer whose target is a plain surface in memory. The RGBA byte order is what FillDirect,
// BlendDirect and the kept pixels work on. If a step fails, the partly filled Impl frees what it
// already holds as the exception leaves.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface)
        Throw(ExceptionKind::InvalidOperation, std::string("Cannot create a surface: ") + SDL_GetError());
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer)
        Throw(ExceptionKind::InvalidOperation,
              std::string("Cannot create a software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), width, height));
}

// Only notes the colour, so a later call before the next draw replaces it, and DrawQuads can drop
// the clear when a covering fill or kept pixels make it pointless.
void Renderer::Clear(Color c) {
    clearPending_ = true;
    clearColor_ = c;
}

// Carries out the recorded clear, once. The kept frame is told first that the target changed
// outside a draw, or it would later take these pixels for the last frame's. Readers call this too,
// so a clear with nothing drawn after it is still seen.
void Renderer::ApplyPendingClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    impl_->kept.TargetTouched();
    drawnSincePresent_ = true;
    Color c = clearColor_;
    if (impl_->surface) {
        // Cached stores, as for the fills.
        impl_->FillDirect({SDL_FRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}},
                          SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, nullptr);
        return;
    }
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(impl_->renderer);
}

namespace {
bool DrawsOutline(const QuadMaterial& m) {
    return m.outlineAlpha > 0 && m.outlineColor.a > 0;
}
// Material looks apply to textures alone; on a fill or a text run the material is ignored. Draw
// uses this to decide whether the list needs expanding.
bool HasLooks(const DrawQuad& q) {
    return q.material && q.source.kind == QuadSource::Kind::Texture &&
           (DrawsOutline(*q.material) || q.material->gradBlend > 0);
}
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

// Makes a white picture of a texture region's shape grown by `radius` texels on each side and
// returns the key it is stored under in `textures`. A quad can use that key as its address, since
// TextureFor finds the entry. A 32 x 20 region with radius 3 gives 38 x 26. An empty string means
// there is no outline to draw.
std::string Renderer::Impl::OutlineFor(const std::string& address, const Rect& region, int radius) {
    const std::string key = address + "\n#outline," + std::to_string(radius) + ',' +
                            std::to_string(region.x) + ',' + std::to_string(region.y) + ',' +
                            std::to_string(region.width) + ',' + std::to_string(region.height);
    if (auto it = textures.find(key); it != textures.end()) return it->second.texture ? key : std::string{};
    Texture* base = TextureFor(address, false);
    SDL_Surface* source = base && base->pixels ? base->pixels : nullptr;
    SDL_Surface* loaded = nullptr;
    if (!source && base) source = loaded = LoadImageOf(address);
    SDL_Surface* rgba = source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    Texture t;
    if (rgba) {
        int x0 = 0, y0 = 0, w = rgba->w, h = rgba->h;
        // An empty region stands for the whole picture. Otherwise the size is limited to what is
        // left past the corner: x 60 and width 10 on a picture 64 wide leaves 4.
        if (region.width > 0 && region.height > 0) {
            x0 = std::clamp(static_cast<int>(std::lround(region.x)), 0, rgba->w);
            y0 = std::clamp(static_cast<int>(std::lround(region.y)), 0, rgba->h);
            w = std::clamp(static_cast<int>(std::lround(region.width)), 0, rgba->w - x0);
            h = std::clamp(static_cast<int>(std::lround(region.height)), 0, rgba->h - y0);
        }
        const int ow = w + 2 * radius, oh = h + 2 * radius;
        SDL_Surface* out =
            w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
        if (out) {
            // Coordinates are relative to the region and outside it counts as clear, so neighbours
            // in a shared picture do not leak into the outline.
            auto alphaAt = [&](int x, int y) -> uint8_t {
                if (x < 0 || y < 0 || x >= w || y >= h) return 0;
                const auto* row =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y0 + y) * rgba->pitch;
                return row[(x0 + x) * 4 + 3];
            };
            // A disc of the radius around each pixel: the grown shape keeps round corners.
            std::vector<std::pair<int, int>> disc;
            // Radius 1 gives 5 offsets and radius 2 gives 13. Every output pixel may visit them
            // all, so the cost grows with the square of the radius.
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
            for (int y = 0; y < oh; ++y) {
                auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
                for (int x = 0; x < ow; ++x) {
                    // Takes the highest alpha within reach, so soft edges stay soft in the grown
                    // shape. Output pixel (0, 0) stands for (-radius, -radius) in the region. The
                    // search ends early at 255, which spares most of the work inside solid shapes.
                    uint8_t a = 0;
                    for (auto [dx, dy] : disc) {
                        a = std::max(a, alphaAt(x - radius + dx, y - radius + dy));
                        if (a == 255) break;
                    }
                    uint8_t* p = row + x * 4;
                    // White, so the quad's colour alone decides the outline's colour.
                    p[0] = p[1] = p[2] = 255;
                    p[3] = a;
                }
            }
            t = MakeTexture(out);
            if (t.pixels != out) SDL_FreeSurface(out);
        }
        SDL_FreeSurface(rgba);
    }
    auto& slot = textures[key] = t;
    return slot.texture ? key : std::string{};
}

namespace {
// An upright textured quad's copy: its target rectangle (Y down), the texture's pixels it reads,
// and its texture coordinates (for the triangle path when it reads none).
struct UprightCopy {
    SDL_FRect dst{};
    // In whole texels. A flipped or very small part can come out zero or negative, which the
    // callers take as the sign to use triangles.
    SDL_Rect src{};
    float tu0 = 0, tv0 = 0, tu1 = 1, tv1 = 1;
};
// ClipsExactly and the drawing itself both use this, so they judge the same rectangles. For a
// turned quad only the texture coordinates mean anything; `dst` and `src` are then not used.
UprightCopy UprightCopyOf(const DrawQuad& q, const Renderer::Impl::Texture& cached, float h) {
    UprightCopy copy;
    copy.tu0 = q.u0, copy.tv0 = q.v0, copy.tu1 = q.u1, copy.tv1 = q.v1;
    if (q.source.kind == QuadSource::Kind::Texture) {
        Rect region = q.source.region;
        if (region.width <= 0 || region.height <= 0)
            region = Rect(0, 0, static_cast<float>(cached.width), static_cast<float>(cached.height));
        // Maps a coordinate within the region to one within the whole texture: for a region at 32,
        // 16 wide, in a texture 64 wide, u = 0.5 becomes 40 / 64 = 0.625.
        auto mapU = [&](float u) { return (region.x + u * region.width) / cached.width; };
        auto mapV = [&](float v) { return (region.y + v * region.height) / cached.height; };
        copy.tu0 = mapU(q.u0), copy.tu1 = mapU(q.u1), copy.tv0 = mapV(q.v0), copy.tv1 = mapV(q.v1);
    }
    const auto& c = q.corners;
    // The top left corner gives the origin; its Y is subtracted from the height because the target
    // counts rows from the top.
    copy.dst = SDL_FRect{c[0].x, h - c[1].y, c[3].x - c[0].x, c[1].y - c[0].y};
    if (q.source.kind == QuadSource::Kind::Text && std::abs(copy.dst.w - cached.width) <= 2 &&
        std::abs(copy.dst.h - cached.height) <= 2) {
        // A run rasterised at its screen size is drawn pixel for pixel from its top-left
        // corner: resampling by a pixel or two would only blur it (and is slow).
        copy.dst = SDL_FRect{std::round(copy.dst.x), std::round(copy.dst.y), static_cast<float>(cached.width),
                             static_cast<float>(cached.height)};
        copy.tu0 = copy.tv0 = 0;
        copy.tu1 = copy.tv1 = 1;
    }
    // Back to texels, rounded so that float error does not shift an exact region: 0.5 to 0.75 of
    // 64 gives x 32 and width 16.
    copy.src = SDL_Rect{static_cast<int>(std::lround(copy.tu0 * cached.width)),
                        static_cast<int>(std::lround(copy.tv0 * cached.height)),
                        static_cast<int>(std::lround((copy.tu1 - copy.tu0) * cached.width)),
                        static_cast<int>(std::lround((copy.tv1 - copy.tv0) * cached.height))};
    return copy;
}
}  // namespace

// Tells DrawQuads whether a quad may be cut to the changed areas or must be drawn whole. It may
// load the picture, which the draw then finds in the cache. A 32 texel source in a box 32.7 wide
// is an unscaled copy and true; in a box 48 wide it is scaled and false.
bool Renderer::Impl::ClipsExactly(const DrawQuad& q, float targetHeight) {
    // Fills, the unscaled copies and the triangle path draw the same pixels inside a clip as
    // without it; SDL's scaled copy does not (it scales the clipped part on its own).
    if (q.source.kind == QuadSource::Kind::Solid || !AxisAligned(q) || q.cornerColors) return true;
    Texture* cached = q.source.kind == QuadSource::Kind::Texture
                          ? TextureFor(q.source.key, q.source.luminance)
                          : TextFor(q.source.key, q.source.pixelSize, q.source.text, q.source.outline);
    if (!cached) return true;  // not drawn
    const UprightCopy copy = UprightCopyOf(q, *cached, targetHeight);
    if (copy.src.w <= 0 || copy.src.h <= 0) return true;  // the triangle path
    return copy.src.w == static_cast<int>(copy.dst.w) && copy.src.h == static_cast<int>(copy.dst.h);
}

// The expansion builds one complete list before drawing, because DrawQuads treats its list as the
// whole frame when it compares it with the last. Without looks the list goes through uncopied.
void Renderer::Draw(const DrawList& list) {
    if (std::none_of(list.quads.begin(), list.quads.end(), HasLooks)) {
        DrawQuads(list);
        return;
    }
    // Each quad with material looks becomes its outline silhouette (behind) and itself tinted.
    DrawList expanded;
    expanded.quads.reserve(list.quads.size() + 8);
    for (const DrawQuad& q : list.quads) {
        if (!HasLooks(q)) {
            expanded.quads.push_back(q);
            continue;
        }
        const QuadMaterial& m = *q.material;
        // The outline picture is made from the whole region, so it fits only a quad that shows all
        // of it; a part of the box gets no outline.
        const bool wholeBox = q.u0 == 0 && q.v0 == 0 && q.u1 == 1 && q.v1 == 1;
        if (DrawsOutline(m) && wholeBox) {
            const auto& c = q.corners;
            // The quad's own edge vectors, so the growth below also holds for turned quads.
            Vector2 across = c[3] - c[0], up = c[1] - c[0];
            Impl::Texture* base = impl_->TextureFor(q.source.key, false);
            const float texW = q.source.region.width > 0 ? q.source.region.width : base ? base->width : 0;
            const float texH = q.source.region.height > 0 ? q.source.region.height : base ? base->height : 0;
            const float lenX = Length(across), lenY = Length(up);
            if (base && texW > 0 && texH > 0 && lenX > 0 && lenY > 0) {
                // The grown edge is a fixed width on screen, whatever size the texture is drawn at.
                const float scale = std::min(lenX / texW, lenY / texH);
                // The radius is in texels, so it rises as the quad shrinks: at half size it takes
                // twice as many texels to fill the same screen width. The limits guarantee at
                // least one texel and bound the cost of the disc in OutlineFor.
                const int radius =
                    std::clamp(static_cast<int>(std::ceil(QuadMaterial::kOutlinePixels / scale)), 1, 64);
                std::string key = impl_->OutlineFor(q.source.key, q.source.region, radius);
                if (!key.empty()) {
                    // Starts as a copy so the clip carries over. The source is reset because the
                    // new key already names the cut and grown picture; the old region would cut it
                    // a second time.
                    DrawQuad o = q;
                    o.material.reset();
                    o.cornerColors = false;
                    o.source = QuadSource{};
                    o.source.kind = QuadSource::Kind::Texture;
                    o.source.key = std::move(key);
                    // The radius turned into screen lengths along each edge: 4 texels of a texture
                    // 64 wide drawn 32 wide is 2 pixels. The corners move out by exactly the
                    // border the outline picture gained, so its inner shape lies on the quad.
                    Vector2 ex = across * (radius / texW), ey = up * (radius / texH);
                    o.corners = {c[0] - ex - ey, c[1] - ex + ey, c[2] + ex + ey, c[3] + ex - ey};
                    o.color = m.outlineColor;
                    // Multiplied by the quad's own alpha, so an outline fades together with its
                    // picture.
                    o.color.a = m.outlineColor.a * std::clamp(m.outlineAlpha, 0.0f, 1.0f) * q.color.a;
                    expanded.quads.push_back(std::move(o));
                }
            }
        }
        DrawQuad tinted = q;
        tinted.material.reset();
        if (m.gradBlend > 0) {
            const float b = std::clamp(m.gradBlend, 0.0f, 1.0f);
            const Color g = QuadMaterial::kGradientBottom;
            // Moves each channel from 1 towards the gradient colour by the blend: a channel of 0.6
            // at blend 0.5 gives a factor of 0.8. At full blend the factor is the gradient colour
            // itself.
            const Color warm{1 + (g.r - 1) * b, 1 + (g.g - 1) * b, 1 + (g.b - 1) * b, 1};
            // Quads without corner colours get their single colour in all four first; existing
            // ones are kept and multiplied. Only the bottom pair changes, and alpha not at all.
            // Corner colours send the quad down the triangle path, which interpolates them.
            if (!tinted.cornerColors) tinted.colors = {q.color, q.color, q.color, q.color};
            tinted.cornerColors = true;
            for (int k : {0, 3}) {  // the bottom corners, BL and BR
                Color& col = tinted.colors[static_cast<size_t>(k)];
                col = Color{col.r * warm.r, col.g * warm.g, col.b * warm.b, col.a};
            }
        }
        expanded.quads.push_back(std::move(tinted));
    }
    DrawQuads(expanded);
}

// Draws one frame in order: find the fill that hides what came before it, ask the kept frame what
// can be reused, restore pixels or clear, then draw the rest. Whatever the way taken past that
// point, End records the list for the next frame's comparison.
void Renderer::DrawQuads(const DrawList& list) {
    SDL_Renderer* r = impl_->renderer;
    const float h = static_cast<float>(height_), w = static_cast<float>(width_);
    // Two triangles over the corners, sharing the diagonal from bottom left to top right.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};

    // An opaque unclipped fill over the whole target hides the clear and every quad before it.
    size_t first = 0;
    bool coversAll = false;
    // Searched from the end, so the last covering fill wins and as much as possible is skipped.
    // Alpha is tested as the byte that will be drawn. The test before the decrement lets an empty
    // list pass without wrapping the unsigned index.
    for (size_t i = list.quads.size(); i-- > 0;) {
        const DrawQuad& q = list.quads[i];
        if (q.source.kind == QuadSource::Kind::Solid && !q.cutout && !q.clipped && Byte(q.color.a) == 255 &&
            AxisAligned(q) && q.corners[0].x <= 0 && q.corners[0].y <= 0 && q.corners[2].x >= w &&
            q.corners[2].y >= h) {
            first = i;
            coversAll = true;
            clearPending_ = false;
            break;
        }
    }
    // Pixels kept from the last frames for this one's leading quads are copied back instead of drawn.
    stats_ = {};
    KeptFrame& kept = impl_->kept;
    SDL_Surface* target = impl_->surface;
    KeptFrame::Plan plan;
    // The start is known when nothing of the previous frame can show through; a list drawn over
    // the old pixels without a clear is not.
    const KeptFrame::Start start{coversAll || clearPending_, coversAll, clearColor_};
    // Only the offscreen surface has pixels to copy, so it gets a plan for its leading quads; the
    // other target can only skip a frame that is the same throughout.
    if (target) {
        plan = kept.Begin(list.quads, first, start, width_, height_);
    } else if (kept.Unchanged(list.quads, first, start, width_, height_)) {
        // The window still shows this frame: nothing to draw, nor to present.
        clearPending_ = false;
        stats_.reusedQuads = list.quads.size() - first;
        return;
    }
    // Set after the early return above, so a skipped frame does not count as something new to
    // present.
    drawnSincePresent_ = true;
    // Over the kept quads, a frame that differs from the last one in a few places is drawn there
    // alone: the kept pixels are copied back in those areas and the quads after them drawn cut to
    // them. The rest of the target still shows the last frame, which is this one there.
    auto& areas = impl_->areas;
    areas.clear();
    bool changesOnly = false;
    // Not tried when a new copy is due: Keep needs the target exactly as the quads before keepAt
    // left it, and in a frame drawn over the last one the later quads would show as well.
    if (plan.reuse > 0 && plan.keepAt == KeptFrame::Plan::kNowhere)
        changesOnly = kept.ChangedAreas(
            list.quads, first, first + plan.reuse, start,
            [this, h](const DrawQuad& q) { return impl_->ClipsExactly(q, h); }, areas);
    if (changesOnly) {
        // The kept pixels are written straight into the surface, so SDL's queue has to be emptied
        // first.
        SDL_RenderFlush(r);
        kept.DrawingChanges();
        stats_.restoredPixels = static_cast<double>(
            kept.RestoreRects(static_cast<uint8_t*>(target->pixels), target->pitch, areas));
        stats_.reusedQuads = plan.reuse;
        stats_.changedAreas = areas.size();
        // The kept pixels already contain the start they were drawn from, so the pending clear
        // must not run over them.
        clearPending_ = false;
    } else if (plan.reuse > 0) {
        SDL_RenderFlush(r);
        stats_.restoredPixels =
            static_cast<double>(kept.Restore(static_cast<uint8_t*>(target->pixels), target->pitch));
        stats_.reusedQuads = plan.reuse;
        clearPending_ = false;
    } else {
        ApplyPendingClear();
    }

    // Render state, set only on change; consecutive opaque fills of one colour and clip go out
    // as one call.
    bool clipping = false;
    SDL_Rect currentClip{};
    // Mirrors the draw blend mode set in SDL; every change below updates both.
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(r, drawMode);
    auto& fills = impl_->fills;
    fills.clear();
    SDL_Color fillColor{};
    // Sends out the gathered fills. They were collected under the current clip and `fillColor`, so
    // this has to run before either changes and before anything else is drawn.
    auto flushFills = [&] {
        if (fills.empty()) return;
        if (impl_->surface) {
            impl_->FillDirect(fills, SDL_Color{fillColor.r, fillColor.g, fillColor.b, 255},
                              clipping ? &currentClip : nullptr);
            fills.clear();
            return;
        }
        SDL_SetRenderDrawColor(r, fillColor.r, fillColor.g, fillColor.b, 255);
        if (drawMode != SDL_BLENDMODE_NONE) SDL_SetRenderDrawBlendMode(r, drawMode = SDL_BLENDMODE_NONE);
        SDL_RenderFillRectsF(r, fills.data(), static_cast<int>(fills.size()));
        fills.clear();
    };
    const Rect screen(0, 0, w, h);
    // Both the gathered fills and SDL's queue must have reached the surface, or the copy would
    // miss the latest quads.
    auto keep = [&](size_t end) {
        flushFills();
        SDL_RenderFlush(r);
        kept.Keep(list.quads, first, end, static_cast<const uint8_t*>(target->pixels), target->pitch);
    };

    // One quad, cut to `area` (target pixels, Y down) when there is one.
    auto drawQuad = [&](const DrawQuad& q, const SDL_Rect* area) {
        SDL_Color color{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
        // Nothing is marked, counted or flushed for an invisible quad, so it does not split a run
        // of fills either.
        if (color.a == 0) return;  // blended away entirely
        Rect visible = Rect::Intersect(Bounds(q), screen);
        SDL_Rect clipRect{};
        bool clipped = q.clipped;
        if (q.clipped) {
            clipRect = ClipRectOf(q.clip, h);
            // A clip without pixels hides the quad. SDL would take an empty rectangle as a clip of
            // its own kind, so it is not passed on.
            if (clipRect.w <= 0 || clipRect.h <= 0) return;
            visible = Rect::Intersect(visible, q.clip);
        }
        if (visible.width <= 0 || visible.height <= 0) return;
        if (area) {
            // The paths round a little past the quad's box (text drawn from its rounded corner
            // reaches a pixel or two out): it is drawn wherever that margin meets the area.
            constexpr float kReach = 4;
            // The area flipped to Y up, like the quad's box: with h = 600, an area at y 100 and 50
            // high has its lower edge at 450.
            const Rect inArea(static_cast<float>(area->x), h - static_cast<float>(area->y + area->h),
                              static_cast<float>(area->w), static_cast<float>(area->h));
            if (!Rect::MinMax(visible.xMin() - kReach, visible.yMin() - kReach, visible.xMax() + kReach,
                              visible.yMax() + kReach)
                     .Overlaps(inArea))
                return;
            // The quad's own clip still holds inside an area, so the two are intersected; an
            // unclipped quad simply takes the area as its clip.
            if (clipped) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&clipRect, area, &both)) return;
                clipRect = both;
            } else {
                clipRect = *area;
                clipped = true;
            }
            visible = Rect::Intersect(visible, inArea);
        }
        bool axisAligned = AxisAligned(q) && !q.cornerColors;
        // Marks where this quad may change pixels, so the next restore copies back those places
        // and not the whole target.
        if (target) kept.Drew(visible, h);
        ++stats_.quads;
        (axisAligned ? stats_.uprightPixels : stats_.turnedPixels) +=
            static_cast<double>(visible.width) * visible.height;

        // Compared with the clip SDL has now. Equal clips avoid a state change and let fills of
        // neighbouring quads stay in one batch.
        bool sameClip = clipped == clipping &&
                        (!clipping || (clipRect.x == currentClip.x && clipRect.y == currentClip.y &&
                                       clipRect.w == currentClip.w && clipRect.h == currentClip.h));
        // Only an opaque upright fill of the same colour and clip may join the waiting batch.
        // Anything else sends the batch out first, otherwise those fills would land over quads
        // that came after them.
        if (q.source.kind == QuadSource::Kind::Solid && !q.cutout && axisAligned && color.a == 255) {
            bool sameColor =
                fills.empty() || (fillColor.r == color.r && fillColor.g == color.g && fillColor.b == color.b);
            if (!sameClip || !sameColor) flushFills();
        } else {
            flushFills();
        }
        // Must follow the flush above: the waiting fills belong to the old clip.
        if (!sameClip) {
            if (clipped) {
                SDL_RenderSetClipRect(r, &clipRect);
                currentClip = clipRect;
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
            clipping = clipped;
        }

        if (q.cutout && q.source.kind == QuadSource::Kind::Solid && axisAligned) {
            // Whole pixels, truncated like the fills, so a shaped dim covers what a plain one would.
            const auto& c = q.corners;
            SDL_Rect at{static_cast<int>(c[0].x), static_cast<int>(h - c[1].y),
                        std::max(static_cast<int>(c[3].x - c[0].x), 1),
                        std::max(static_cast<int>(c[1].y - c[0].y), 1)};
            // Null means the dim could not be made, and then it is left out.
            Impl::Texture* dim = impl_->CutoutFor(q, at, h);
            if (!dim) return;
            SDL_Rect src{0, 0, at.w, at.h};
            SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                          static_cast<float>(at.h)};
            // The dim's colour and alpha are already in its pixels, so the tint is plain white;
            // using the quad's colour would apply it twice.
            if (impl_->BlendDirect(*dim, src, dst, SDL_Color{255, 255, 255, 255},
                                   clipping ? &currentClip : nullptr))
                return;
            if (dim->mode != SDL_BLENDMODE_BLEND)
                SDL_SetTextureBlendMode(dim->texture, dim->mode = SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(dim->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(dim->texture, 255);
            SDL_RenderCopyF(r, dim->texture, &src, &dst);
            return;
        }

        // Stays null for solid quads, which SDL then draws as plain colour. A texture or text
        // without a picture skips the quad.
        SDL_Texture* texture = nullptr;
        Impl::Texture* cached = nullptr;
        if (q.source.kind == QuadSource::Kind::Texture) {
            cached = impl_->TextureFor(q.source.key, q.source.luminance);
            if (!cached) return;
        } else if (q.source.kind == QuadSource::Kind::Text) {
            cached = impl_->TextFor(q.source.key, q.source.pixelSize, q.source.text, q.source.outline);
            if (!cached) return;
        }
        UprightCopy copy;
        if (cached) {
            texture = cached->texture;
            copy = UprightCopyOf(q, *cached, h);
        } else {
            const auto& c = q.corners;
            copy.dst = SDL_FRect{c[0].x, h - c[1].y, c[3].x - c[0].x, c[1].y - c[0].y};
        }
        float tu0 = copy.tu0, tv0 = copy.tv0, tu1 = copy.tu1, tv1 = copy.tv1;
        if (axisAligned) {
            // Upright quads (nearly all UI) take the renderer's rect paths, much faster in software.
            const SDL_FRect dst = copy.dst;
            if (!texture) {
                if (color.a == 255) {
                    // Opaque fills skip blending: a plain fill is several times faster in software.
                    fillColor = color;
                    // Only gathered here. It reaches the target when a quad that cannot join
                    // arrives, when a copy is kept, or at the flush after the loop.
                    fills.push_back(dst);
                } else {
                    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
                    if (drawMode != SDL_BLENDMODE_BLEND)
                        SDL_SetRenderDrawBlendMode(r, drawMode = SDL_BLENDMODE_BLEND);
                    SDL_RenderFillRectF(r, &dst);
                }
                return;
            }
            const SDL_Rect src = copy.src;
            if (src.w > 0 && src.h > 0) {
                // An opaque texture drawn at full alpha is a plain copy.
                SDL_BlendMode mode =
                    cached->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                // Tried first for blended copies. It refuses scaled ones and targets without
                // reachable pixels, which continue to SDL below.
                if (mode == SDL_BLENDMODE_BLEND &&
                    impl_->BlendDirect(*cached, src, dst, color, clipping ? &currentClip : nullptr))
                    return;
                if (cached->mode != mode) SDL_SetTextureBlendMode(texture, cached->mode = mode);
                // Set for each copy because the texture is shared: another quad may have left its
                // own tint on it.
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                SDL_RenderCopyF(r, texture, &src, &dst);
                return;
            }
        }
        // From here on come turned quads, those with corner colours or coordinates, and upright
        // ones whose source has no whole texels. They are blended as two triangles even when
        // opaque.
        if (cached && cached->mode != SDL_BLENDMODE_BLEND)
            SDL_SetTextureBlendMode(texture, cached->mode = SDL_BLENDMODE_BLEND);
        if (!texture && drawMode != SDL_BLENDMODE_BLEND)
            SDL_SetRenderDrawBlendMode(r, drawMode = SDL_BLENDMODE_BLEND);
        // In corner order: bottom left, top left, top right, bottom right. Texture rows run
        // downward, so the bottom corners take tv1.
        float us[4] = {tu0, tu0, tu1, tu1};
        float vs[4] = {tv1, tv0, tv0, tv1};
        // Corner coordinates are fractions of the quad's own part of the texture, not of the whole
        // texture.
        if (q.cornerUvs)
            for (int k = 0; k < 4; ++k) {
                us[k] = tu0 + q.uvs[k].x * (tu1 - tu0);
                vs[k] = tv0 + q.uvs[k].y * (tv1 - tv0);
            }
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k].position = SDL_FPoint{q.corners[k].x, h - q.corners[k].y};
            v[k].color = q.cornerColors ? SDL_Color{Byte(q.colors[k].r), Byte(q.colors[k].g),
                                                    Byte(q.colors[k].b), Byte(q.colors[k].a)}
                                        : color;
            v[k].tex_coord = SDL_FPoint{us[k], vs[k]};
        }
        SDL_RenderGeometry(r, texture, v, 4, kIndices, 6);
    };
    if (changesOnly) {
        // Each quad in turn over every area it meets (they do not overlap, so each pixel sees
        // the quads in their order); one that cannot be cut is drawn whole, inside them.
        std::vector<SDL_Rect> cut(areas.size());
        for (size_t k = 0; k < areas.size(); ++k)
            cut[k] = SDL_Rect{areas[k].x, areas[k].y, areas[k].w, areas[k].h};
        for (size_t i = first + plan.reuse; i < list.quads.size(); ++i) {
            const DrawQuad& q = list.quads[i];
            if (!impl_->ClipsExactly(q, h)) {
                // The same reach the areas were grown by.
                const KeptFrame::PixelRect p = KeptFrame::PixelsOf(q, width_, height_);
                const SDL_Rect reach{p.x, p.y, p.w, p.h};
                // A quad that cannot be cut and meets no area is left out, as its pixels from the
                // last frame are still right.
                if (std::any_of(cut.begin(), cut.end(),
                                [&](const SDL_Rect& a) { return SDL_HasIntersection(&reach, &a); }))
                    drawQuad(q, nullptr);
                continue;
            }
            for (const SDL_Rect& a : cut) drawQuad(q, &a);
        }
    } else {
        for (size_t i = first + plan.reuse; i < list.quads.size(); ++i) {
            // Kept before quad i is drawn, so the copy holds the quads from `first` to i - 1 and
            // nothing later.
            if (i == plan.keepAt) keep(i);
            drawQuad(list.quads[i], nullptr);
        }
    }
    // A list ending in opaque fills still has them waiting here; they must land before the copy
    // below and before any reader.
    flushFills();
    // When the whole list is to be kept, the loop ends before reaching that index, so the copy is
    // taken here.
    if (plan.keepAt == list.quads.size()) keep(plan.keepAt);
    kept.End(list.quads, first);
    // Leaves the renderer unclipped and blending, the state the next call starts from.
    if (clipping) SDL_RenderSetClipRect(r, nullptr);
    if (drawMode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// `y` counts from the bottom: on a target 100 high, y = 0 reads row 99. The result of the read is
// not checked; if it fails the pixel stays transparent black.
Color32 Renderer::ReadPixel(int x, int y) {
    ApplyPendingClear();
    SDL_Rect rect{x, height_ - 1 - y, 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(impl_->renderer, &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

// Rows come top to bottom, tightly packed, so unlike in ReadPixel the first pixel is the top left
// one.
std::vector<Color32> Renderer::ReadPixels() {
    ApplyPendingClear();
    std::vector<Color32> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4);
    return pixels;
}

// Saves what the target shows now, a pending clear included. Each failure gives false, and the
// surface is freed on each way out that made it.
bool Renderer::SavePng(const std::string& path) {
    ApplyPendingClear();
    if (!sdl::EnsureImage()) {
        Console::Error("Cannot save " + path + ": SDL_image did not start");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    // Closed by hand: the last buffered bytes are written at the close, and a full disk or a
    // device that takes nothing fails only there.
    SDL_RWops* out = ok ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    // The last argument 0 leaves the stream open after writing, so that the close and its result
    // stay in this method's hands.
    ok = out && IMG_SavePNG_RW(shot, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) Console::Error("Cannot save " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// Puts generated pixels under an address, replacing what was there. The pixels are row by row from
// the top; a count that does not match the size throws before anything is changed.
void Renderer::PutTexture(const std::string& address, int width, int height,
                          const std::vector<Color32>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        Throw(ExceptionKind::Argument, "PutTexture: " + std::to_string(pixels.size()) + " pixels for " +
                                           std::to_string(width) + " x " + std::to_string(height));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) Throw(ExceptionKind::InvalidOperation, std::string("Cannot create a surface: ") + SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    &pixels[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    static_assert(sizeof(Color32) == 4);
    // The entry is overwritten below without freeing its handles, so the old ones must go first.
    if (auto it = impl_->textures.find(address); it != impl_->textures.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    }
    // MakeTexture leaves `s` with us, which allows the same surface to become the shape pixels
    // below.
    impl_->textures[address] = impl_->MakeTexture(s);
    impl_->kept.Forget();  // kept pixels may show the texture this replaces
    // The lookup adds a null entry for a new address. The cache takes over `s`, so it is not freed
    // here; CutoutFor then finds these pixels without looking for a file.
    auto& shape = impl_->shapePixels[address];
    if (shape) SDL_FreeSurface(shape);
    shape = s;  // already RGBA32
}

// Counts entries, so runs that could not be rendered are included.
size_t Renderer::cachedTextCount() const {
    return impl_->texts.size();
}
// Counts grey copies, silhouettes, outlines and remembered failures along with the plain textures.
size_t Renderer::cachedTextureCount() const {
    return impl_->textures.size();
}
void Renderer::SetReuseUnchangedQuads(bool on) {
    impl_->kept.SetEnabled(on);
}
void Renderer::SetDrawChangesOnly(bool on) {
    impl_->kept.SetDrawChangesOnly(on);
}

// Both steps belong together: a picture loaded anew may differ from the one in the kept pixels,
// though the quads naming it compare equal.
void Renderer::ClearCaches() {
    impl_->ReleaseCaches();
    impl_->kept.Forget();
}

// Finds a picture's size without a renderer and without caching: a file is loaded in full each
// time just to be measured. A missing or unreadable picture gives a default ImageSize.
ImageSize ReadImageSize(const std::string& address) {
    // An art row knows its size without drawing.
    if (auto entry = AssetCatalogue::Main().Find(address))
        if (const auto* art = AssetCatalogue::ArtOf(*entry)) {
            // Anything other than exactly two numbers counts as no size.
            const auto size = art->value("size", std::vector<int>{0, 0});
            return size.size() == 2 ? ImageSize{size[0], size[1]} : ImageSize{};
        }
    std::string file = FileOfTexture(address);
    if (file.empty() || !sdl::EnsureImage()) return {};
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {};
    ImageSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// Writes an image as PNG without a renderer. An empty image, or one whose pixel count does not
// match its size, is refused before the file is opened, so an existing file stays as it was.
bool WritePng(const std::string& path, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return false;
    if (!sdl::EnsureImage()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                    static_cast<size_t>(image.width) * 4);
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    bool ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
    // The close flushes the last bytes, so its failure makes the whole write a failure.
    if (out && SDL_RWclose(out) != 0) ok = false;
    SDL_FreeSurface(s);
    return ok;
}

// Reads an image file into tightly packed RGBA pixels. `image` is filled only after the load and
// the conversion have succeeded, so on false it still holds what it had.
bool ReadPng(const std::string& path, PixelImage& image) {
    if (!sdl::EnsureImage()) return false;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    image.width = s->w;
    image.height = s->h;
    image.pixels.assign(static_cast<size_t>(s->w) * static_cast<size_t>(s->h), {});
    // The surface's rows may be padded while the image's are not, so each row is copied on its
    // own.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w),
                    static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace platform
