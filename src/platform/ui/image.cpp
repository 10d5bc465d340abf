/*
 * Turns a sprite and its settings into quads for a draw context, and gives layout the preferred
 * size. Populate remembers where the draw list ended, lets PopulateQuads choose between sliced,
 * radial, linear and plain drawing, then puts the material on the textured quads added since.
 * Bordered slicing goes through EmitSpriteRect, a free function that needs no Image. The sprite
 * may be null throughout: the quads are then plain colour and the preferred size is zero.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/layout_dirty.h"

namespace platform {

namespace {
// A null sprite gives the default source, with which an image draws its plain colour.
QuadSource SourceOf(const SpritePtr& s) {
    QuadSource q;
    if (!s) return q;
    q.kind = QuadSource::Kind::Texture;
    q.key = s->texture;
    q.region = s->region;
    return q;
}
}  // namespace

void Image::SetSprite(SpritePtr s) noexcept {
    settings_.sprite = std::move(s);
    // The preferred size follows from the sprite, so a new sprite can move other elements.
    LayoutDirty::Mark();
}

void Image::CopyTypeFrom(const Image& other) {
    // The sprite is set aside while the whole struct is assigned, so a field added to Settings is
    // copied without a change here. The preferred size reads only the sprite, which stays, so
    // layout need not be marked.
    SpritePtr own = std::move(settings_.sprite);
    settings_ = other.settings_;
    settings_.sprite = std::move(own);
}

namespace {
// Rect units per sprite pixel: 100 per unit over the sprite's density (100 when it gives none).
float UnitsPerPixel(const Sprite& s) {
    // At 200 pixels per unit the factor is 0.5, and a sprite 64 pixels wide takes 32 units.
    return 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
}
}  // namespace

void Image::SetNativeSize() {
    if (!settings_.sprite) return;
    auto& rt = rectTransform();
    // The size delta adds to the span between the anchors, so they must first meet in a point for
    // the delta to be the whole size.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(settings_.sprite->size() * UnitsPerPixel(*settings_.sprite));
}

float Image::preferredWidth() const {
    if (!settings_.sprite) return 0;
    return settings_.sprite->size().x * UnitsPerPixel(*settings_.sprite);
}

float Image::preferredHeight() const {
    if (!settings_.sprite) return 0;
    return settings_.sprite->size().y * UnitsPerPixel(*settings_.sprite);
}

void Image::Populate(const DrawContext& ctx) const {
    // The list may already hold other graphics' quads; only those from this index on belong to
    // this image.
    const size_t first = ctx.out ? ctx.out->quads.size() : 0;
    PopulateQuads(ctx);
    // The material's outline and gradient go with every textured quad the image drew.
    if (!ctx.out || !graphic_.material) return;
    auto looks = QuadMaterialOf(graphic_.material.get());
    if (!looks) return;
    for (size_t i = first; i < ctx.out->quads.size(); ++i)
        if (ctx.out->quads[i].source.kind == QuadSource::Kind::Texture) ctx.out->quads[i].material = looks;
}

void Image::PopulateQuads(const DrawContext& ctx) const {
    auto& rt = rectTransform();
    Rect r = rt.rect();
    // Also keeps the aspect test below from dividing by a zero height.
    if (r.width <= 0 || r.height <= 0) return;
    Color c = graphic_.color;
    // Comes before the aspect fit, so preserveAspect has no effect on a bordered sliced sprite.
    // Without a border, a sliced image falls through to the single quad at the end.
    if (settings_.type == ImageType::Sliced && settings_.sprite && settings_.sprite->HasBorder()) {
        EmitSpriteRect(ctx, rt, r, settings_.sprite, settings_.type, settings_.ppuMultiplier, c);
        return;
    }
    if (settings_.preserveAspect && settings_.sprite && settings_.sprite->size().x > 0 &&
        settings_.sprite->size().y > 0) {
        float aspect = settings_.sprite->size().x / settings_.sprite->size().y;
        // The rect is too wide for the sprite, so the width shrinks and the pivot shares out the
        // spare room. A square sprite in a 200 x 100 rect gets w = 100, and a pivot of 0.5 moves
        // it right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) * rt.pivot().x, r.y, w, r.height);
        } else {
            float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) * rt.pivot().y, r.width, h);
        }
    }
    if (settings_.type == ImageType::Filled && settings_.fillMethod == FillMethod::Radial360) {
        PopulateRadial(ctx, rt, r, c);
        return;
    }
    if (settings_.type == ImageType::Filled) {
        if (settings_.fillAmount <= 0) return;
        // The fill crops the sprite instead of squeezing it, by cutting rect and texture at the
        // same fraction. At 0.25 from the end, a rect 100 wide draws x from 75 to 100 with u from
        // 0.75 to 1.
        float f = settings_.fillAmount;
        if (settings_.fillMethod == FillMethod::Horizontal) {
            float w = r.width * f;
            float x = settings_.fillFromEnd ? r.xMax() - w : r.x;
            float u0 = settings_.fillFromEnd ? 1 - f : 0, u1 = settings_.fillFromEnd ? 1 : f;
            ctx.EmitRect(rt, Rect(x, r.y, w, r.height), c, SourceOf(settings_.sprite), u0, 0, u1, 1);
        } else {
            float h = r.height * f;
            float y = settings_.fillFromEnd ? r.yMax() - h : r.y;
            // v runs down while y runs up, so the bottom quarter of the rect shows v from 0.75 to
            // 1.
            float v0 = settings_.fillFromEnd ? 0 : 1 - f, v1 = settings_.fillFromEnd ? f : 1;
            ctx.EmitRect(rt, Rect(r.x, y, r.width, h), c, SourceOf(settings_.sprite), 0, v0, 1, v1);
        }
        return;
    }
    ctx.EmitRect(rt, r, c, SourceOf(settings_.sprite));
}

void Image::PopulateRadial(const DrawContext& ctx, const RectTransform& rt, Rect r, Color c) const {
    if (settings_.fillAmount <= 0) return;
    if (settings_.fillAmount >= 1) {
        ctx.EmitRect(rt, r, c, SourceOf(settings_.sprite));
        return;
    }
    // Angles are taken in the rect's normalised square, so a quarter fill always ends at an edge's
    // middle, whatever the aspect. The wedge is a fan of triangles from the centre through the rim
    // points it passes.
    constexpr float kTau = 6.28318530718f;
    // Indexed by RadialOrigin, so the order must match the enum's.
    static const float kOriginAngle[] = {-kTau / 4, 0, kTau / 4, kTau / 2};  // bottom, right, top, left
    float start = kOriginAngle[static_cast<int>(settings_.radialOrigin)];
    // Angles grow anticlockwise with y up, so a clockwise fill subtracts.
    float sign = settings_.fillClockwise ? -1.0f : 1.0f;
    // Pushes a direction out to the edge of the square by dividing by its larger component: (0.71,
    // 0.71) becomes (1, 1). Sine and cosine are never both zero, so neither is `m`.
    auto rim = [](float angle) {
        Vector2 d{std::cos(angle), std::sin(angle)};
        float m = std::max(std::abs(d.x), std::abs(d.y));
        return d / m;
    };
    std::vector<std::pair<float, Vector2>> points;  // (fraction of the turn, point in [-1, 1]^2)
    points.push_back({0, rim(start)});
    for (Vector2 corner : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
        float a = std::atan2(corner.y, corner.x);
        // How far round the turn the corner lies, in the direction of the fill. Two turns are
        // added because fmod keeps the sign of its input, and the raw difference can be negative.
        // From the bottom (-90 degrees) clockwise, the corner at -135 gives 45 / 360 = 0.125.
        float t = std::fmod((a - start) * sign + 2 * kTau, kTau) / kTau;
        if (t > 0 && t < settings_.fillAmount) points.push_back({t, corner});
    }
    // The start point stays first and the end point is added after the sort. The corners are
    // listed anticlockwise from the top right, which is seldom the order in which the fill meets
    // them.
    std::sort(points.begin() + 1, points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    points.push_back({settings_.fillAmount, rim(start + sign * settings_.fillAmount * kTau)});

    auto m = rt.LocalToWorld();
    QuadSource source = SourceOf(settings_.sprite);
    auto toScreen = [&](Vector2 p) {
        return ctx.ToScreen(
            m.Apply(Vector3{r.center().x + p.x * r.width / 2, r.center().y + p.y * r.height / 2, 0}));
    };
    auto uv = [](Vector2 p) { return Vector2{(p.x + 1) / 2, 1 - (p.y + 1) / 2}; };  // v runs down
    // A quarter from the bottom has three points (start, corner, end) and so gives two triangles.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i].second, b = points[i + 1].second;
        DrawQuad q;
        // Repeating the last corner folds the quad into a triangle; the texture coordinates repeat
        // with it.
        q.corners = {toScreen({0, 0}), toScreen(a), toScreen(b), toScreen(b)};
        q.cornerUvs = true;
        q.uvs = {uv({0, 0}), uv(a), uv(b), uv(b)};
        q.color = c;
        q.source = source;
        ctx.Emit(std::move(q));
    }
}

void EmitSpriteRect(const DrawContext& ctx, const RectTransform& rt, Rect r, const SpritePtr& sprite,
                    ImageType type, float ppuMultiplier, Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    if (type != ImageType::Sliced || !sprite || !sprite->HasBorder()) {
        ctx.EmitRect(rt, r, c, SourceOf(sprite));
        return;
    }
    const Sprite& s = *sprite;
    // Borders are in the region's pixels; a sprite that names the whole texture has no region
    // size here, so it is drawn whole rather than split by a division by zero.
    if (s.size().x <= 0 || s.size().y <= 0) {
        ctx.EmitRect(rt, r, c, SourceOf(sprite));
        return;
    }
    // Rect units per border pixel: at 200 pixels per unit and a multiplier of 2, k is 0.25 and a
    // border of 8 pixels is 2 units wide. The floor is applied again here as the multiplier need
    // not come from an Image's setter.
    float k = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f) /
              (ppuMultiplier > 0.01f ? ppuMultiplier : 0.01f);
    float l = s.borderLeft * k, rr = s.borderRight * k, b = s.borderBottom * k, t = s.borderTop * k;
    // Borders wider than the rect shrink proportionally, as they would overlap otherwise.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a rect 20 wide become 15 and 5, which leaves no middle column.
        float f = r.width / (l + rr);
        l *= f, rr *= f;
    }
    if (b + t > r.height && b + t > 0) {
        float f = r.height / (b + t);
        b *= f, t *= f;
    }
    Vector2 sz = s.size();
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Cut by the unscaled borders, so scaling or shrinking changes the size of a corner on screen
    // but not the pixels it shows.
    float us[4] = {0, s.borderLeft / sz.x, 1 - s.borderRight / sz.x, 1};
    // v runs down the image: the bottom edge is v = 1.
    float vs[4] = {1, 1 - s.borderBottom / sz.y, s.borderTop / sz.y, 0};
    QuadSource src = SourceOf(sprite);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops cells with no area, such as those of a missing border or a middle that was
            // squeezed out.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // vs falls as j rises, so the upper edge's v, the smaller one, is passed first.
            ctx.EmitRect(rt, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), c, src, us[i], vs[j + 1],
                         us[i + 1], vs[j]);
        }
}

std::shared_ptr<Component> Image::Clone() const {
    auto c = std::make_shared<Image>();
    CopyGraphicTo(*c);
    c->settings_ = settings_;
    return c;
}

}  // namespace platform
