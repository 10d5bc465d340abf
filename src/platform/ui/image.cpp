#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/layout_dirty.h"

namespace platform {

namespace {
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
    sprite_ = std::move(s);
    LayoutDirty::Mark();
}

void Image::CopyTypeFrom(const Image& other) {
    type_ = other.type_;
    fillMethod_ = other.fillMethod_;
    fillAmount_ = other.fillAmount_;
    fillFromEnd_ = other.fillFromEnd_;
    radialOrigin_ = other.radialOrigin_;
    fillClockwise_ = other.fillClockwise_;
    ppuMultiplier_ = other.ppuMultiplier_;
    preserveAspect_ = other.preserveAspect_;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    auto& rt = rectTransform();
    float k = 100.0f / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f);
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite_->size() * k);
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    return sprite_->size().x * 100.0f / sprite_->pixelsPerUnit;
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    return sprite_->size().y * 100.0f / sprite_->pixelsPerUnit;
}

void Image::Populate(const DrawContext& ctx) const {
    auto& rt = rectTransform();
    Rect r = rt.rect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = color_;
    if (type_ == ImageType::Sliced && sprite_ && sprite_->HasBorder()) {
        EmitSpriteRect(ctx, rt, r, sprite_, type_, ppuMultiplier_, c);
        return;
    }
    if (preserveAspect_ && sprite_ && sprite_->size().x > 0 && sprite_->size().y > 0) {
        float aspect = sprite_->size().x / sprite_->size().y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) * rt.pivot().x, r.y, w, r.height);
        } else {
            float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) * rt.pivot().y, r.width, h);
        }
    }
    if (type_ == ImageType::Filled && fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(ctx, rt, r, c);
        return;
    }
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = r.width * f;
            float x = fillFromEnd_ ? r.xMax() - w : r.x;
            float u0 = fillFromEnd_ ? 1 - f : 0, u1 = fillFromEnd_ ? 1 : f;
            ctx.EmitRect(rt, Rect(x, r.y, w, r.height), c, SourceOf(sprite_), u0, 0, u1, 1);
        } else {
            float h = r.height * f;
            float y = fillFromEnd_ ? r.yMax() - h : r.y;
            float v0 = fillFromEnd_ ? 0 : 1 - f, v1 = fillFromEnd_ ? f : 1;
            ctx.EmitRect(rt, Rect(r.x, y, r.width, h), c, SourceOf(sprite_), 0, v0, 1, v1);
        }
        return;
    }
    ctx.EmitRect(rt, r, c, SourceOf(sprite_));
}

void Image::PopulateRadial(const DrawContext& ctx, const RectTransform& rt, Rect r, Color c) const {
    if (fillAmount_ <= 0) return;
    if (fillAmount_ >= 1) {
        ctx.EmitRect(rt, r, c, SourceOf(sprite_));
        return;
    }
    // Angles are taken in the rect's normalised square, so a quarter fill always ends at an edge's
    // middle, whatever the aspect. The wedge is a fan of triangles from the centre through the rim
    // points it passes.
    constexpr float kTau = 6.28318530718f;
    static const float kOriginAngle[] = {-kTau / 4, 0, kTau / 4, kTau / 2};  // bottom, right, top, left
    float start = kOriginAngle[static_cast<int>(radialOrigin_)];
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    auto rim = [](float angle) {
        Vector2 d{std::cos(angle), std::sin(angle)};
        float m = std::max(std::abs(d.x), std::abs(d.y));
        return d / m;
    };
    std::vector<std::pair<float, Vector2>> points;  // (fraction of the turn, point in [-1, 1]^2)
    points.push_back({0, rim(start)});
    for (Vector2 corner : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
        float a = std::atan2(corner.y, corner.x);
        float t = std::fmod((a - start) * sign + 2 * kTau, kTau) / kTau;
        if (t > 0 && t < fillAmount_) points.push_back({t, corner});
    }
    std::sort(points.begin() + 1, points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    points.push_back({fillAmount_, rim(start + sign * fillAmount_ * kTau)});

    auto m = rt.LocalToWorld();
    QuadSource source = SourceOf(sprite_);
    auto toScreen = [&](Vector2 p) {
        return ctx.ToScreen(
            m.Apply(Vector3{r.center().x + p.x * r.width / 2, r.center().y + p.y * r.height / 2, 0}));
    };
    auto uv = [](Vector2 p) { return Vector2{(p.x + 1) / 2, 1 - (p.y + 1) / 2}; };  // v runs down
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i].second, b = points[i + 1].second;
        DrawQuad q;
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
    float k = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f) /
              (ppuMultiplier > 0.01f ? ppuMultiplier : 0.01f);
    float l = s.borderLeft * k, rr = s.borderRight * k, b = s.borderBottom * k, t = s.borderTop * k;
    // Borders wider than the rect shrink proportionally, as they would overlap otherwise.
    if (l + rr > r.width && l + rr > 0) {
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
    float us[4] = {0, s.borderLeft / sz.x, 1 - s.borderRight / sz.x, 1};
    // v runs down the image: the bottom edge is v = 1.
    float vs[4] = {1, 1 - s.borderBottom / sz.y, s.borderTop / sz.y, 0};
    QuadSource src = SourceOf(sprite);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            ctx.EmitRect(rt, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), c, src, us[i], vs[j + 1],
                         us[i + 1], vs[j]);
        }
}

std::shared_ptr<Component> Image::Clone() const {
    auto c = std::make_shared<Image>();
    CopyGraphicTo(*c);
    c->sprite_ = sprite_;
    c->CopyTypeFrom(*this);
    return c;
}

}  // namespace platform
