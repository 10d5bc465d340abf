#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

Vector2 DrawContext::ToScreen(Vector3 world) const {
    return canvas ? canvas->WorldToScreen(world) : Vector2(world);
}

void DrawContext::Emit(DrawQuad quad) const {
    if (luminance || darken > 0) {
        // A texture takes its grey copy, and the tint turns grey too, so a tinted picture is grey
        // (its tint's luminance over the grey copy); solid and text colours turn grey themselves.
        if (luminance && quad.source.kind == QuadSource::Kind::Texture) quad.source.luminance = true;
        auto shade = [&](Color& c) {
            if (luminance) c.r = c.g = c.b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            const float share = std::clamp(darken, 0.0f, 1.0f), keep = 1 - share;
            c.r = c.r * keep + filter.r * share, c.g = c.g * keep + filter.g * share,
            c.b = c.b * keep + filter.b * share;
        };
        shade(quad.color);
        if (quad.cornerColors)
            for (auto& c : quad.colors) shade(c);
    }
    quad.color.a *= alpha;
    if (quad.cornerColors)
        for (auto& c : quad.colors) c.a *= alpha;
    if (quad.color.a <= 0) return;
    if (clip) {
        quad.clipped = true;
        quad.clip = *clip;
        if (quad.clip.width <= 0 || quad.clip.height <= 0) return;
    }
    out->quads.push_back(std::move(quad));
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
