#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/draw/texture_variant.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

Vector2 DrawContext::ToScreen(Vector3 world) const {
    return canvas ? canvas->WorldToScreen(world) : Vector2(world);
}

namespace {
// A quad as shaded, under the groups' alpha and the masks' clip.
void Push(const DrawContext& ctx, DrawQuad quad) {
    quad.color.a *= ctx.alpha;
    if (quad.cornerColors)
        for (auto& c : quad.colors) c.a *= ctx.alpha;
    if (quad.color.a <= 0) return;
    if (ctx.clip) {
        quad.clipped = true;
        quad.clip = *ctx.clip;
        if (quad.clip.width <= 0 || quad.clip.height <= 0) return;
    }
    ctx.out->quads.push_back(std::move(quad));
}

}  // namespace

void DrawContext::Emit(DrawQuad quad) const {
    const float share = std::clamp(darken, 0.0f, 1.0f);
    // A picture blends towards a coloured filter pixel by pixel: a multiplying tint cannot whiten
    // it, so its silhouette in the filter colour goes over it at the share of its alpha. Black
    // keeps the tint blend, which is the same picture and costs no second quad.
    const bool overlay = share > 0 && quad.source.kind == QuadSource::Kind::Texture &&
                         (filter.r > 0 || filter.g > 0 || filter.b > 0);
    if (luminance || share > 0) {
        // A texture takes its grey copy, and the tint turns grey too, so a tinted picture is grey
        // (its tint's luminance over the grey copy); solid and text colours turn grey themselves.
        if (luminance && quad.source.kind == QuadSource::Kind::Texture) quad.source.luminance = true;
        const float blend = overlay ? 0 : share, keep = 1 - blend;
        auto shade = [&](Color& c) {
            if (luminance) c.r = c.g = c.b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c.r = c.r * keep + filter.r * blend, c.g = c.g * keep + filter.g * blend,
            c.b = c.b * keep + filter.b * blend;
        };
        shade(quad.color);
        if (quad.cornerColors)
            for (auto& c : quad.colors) shade(c);
    }
    if (overlay) {
        DrawQuad tint = quad;
        tint.material.reset();
        tint.source.luminance = false;
        tint.source.key = SilhouetteOf(tint.source.key);
        auto paint = [&](Color& c) { c = Color{filter.r, filter.g, filter.b, c.a * share}; };
        paint(tint.color);
        if (tint.cornerColors)
            for (auto& c : tint.colors) paint(c);
        Push(*this, std::move(quad));
        Push(*this, std::move(tint));
        return;
    }
    Push(*this, std::move(quad));
}

void DrawContext::EmitRect(const RectTransform& rt, Rect local, Color color, QuadSource source, float u0,
                           float v0, float u1, float v1) const {
    auto m = rt.LocalToWorld();
    DrawQuad q;
    q.corners = {ToScreen(m.Apply(Vector3{local.xMin(), local.yMin(), 0})),
                 ToScreen(m.Apply(Vector3{local.xMin(), local.yMax(), 0})),
                 ToScreen(m.Apply(Vector3{local.xMax(), local.yMax(), 0})),
                 ToScreen(m.Apply(Vector3{local.xMax(), local.yMin(), 0}))};
    q.color = color;
    q.source = std::move(source);
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    Emit(std::move(q));
}

RectTransform& Graphic::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

Canvas* Graphic::canvas() const {
    return CanvasOf(gameObject());
}

bool Graphic::HitTest(Vector2 world) const {
    auto* rt = AsRect(&transform());
    return rt && rt->ContainsWorldPoint(world);
}

}  // namespace platform
