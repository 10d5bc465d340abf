/*
 * Draws a coloured rect with an opening over another element and lets pointer hits fall through
 * it. Drawing and hit testing both ask LocalHole afresh on each call, so they follow the target as
 * it moves. With no usable target the rect is drawn whole and blocks hits all over.
 */
#include "platform/ui/cutout_mask.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace platform {

// Takes the smallest upright box around the target's corners in this rect's space, so a rotated
// target can give a box larger than itself.
Rect CutoutMask::LocalHole() const {
    if (!settings_.hole || !settings_.hole->gameObject().IsAlive() ||
        !settings_.hole->gameObject().activeInHierarchy())
        return {};
    auto& rt = rectTransform();
    auto corners = settings_.hole->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vector2 p = rt.WorldToLocalPoint(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Keeps Populate's strips inside this rect: a hole from 150 to 250 in a rect ending at 200
    // counts as 150 to 200.
    return Rect::Intersect(Rect::MinMax(x0, y0, x1, y1), rt.rect());
}

void CutoutMask::Populate(const DrawContext& ctx) const {
    auto& rt = rectTransform();
    Rect r = rt.rect();
    Rect h = LocalHole();
    if (h.width <= 0 || h.height <= 0) {
        ctx.EmitRect(rt, r, graphic_.color);
        return;
    }
    if (settings_.holeSprite) {
        // The shape's quads, collected apart (unclipped, at full alpha) and carried by the dim.
        auto shape = std::make_shared<CutoutShape>();
        DrawList pieces;
        DrawContext shapeCtx = ctx;
        shapeCtx.out = &pieces;
        shapeCtx.alpha = 1;
        shapeCtx.clip.reset();
        ImageType type = settings_.holeType == ImageType::Sliced ? ImageType::Sliced : ImageType::Simple;
        EmitSpriteRect(shapeCtx, *settings_.hole, settings_.hole->rect(), settings_.holeSprite, type,
                       settings_.holePpuMultiplier, Color::white());
        shape->pieces = std::move(pieces.quads);
        // EmitRect adds nothing when the alpha is zero or the clip empty; back() would then be
        // another graphic's quad, or none.
        size_t at = ctx.out->quads.size();
        ctx.EmitRect(rt, r, graphic_.color);
        if (ctx.out->quads.size() > at) ctx.out->quads.back().cutout = std::move(shape);
        return;
    }
    // The strips don't overlap, so a translucent colour is never laid down twice. A hole from 84
    // to 116 both ways in a 200 x 200 rect gives 200 x 84 below and above, 84 x 32 left and right.
    Rect parts[4] = {Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), h.yMin()),   // below
                     Rect::MinMax(r.xMin(), h.yMax(), r.xMax(), r.yMax()),   // above
                     Rect::MinMax(r.xMin(), h.yMin(), h.xMin(), h.yMax()),   // left
                     Rect::MinMax(h.xMax(), h.yMin(), r.xMax(), h.yMax())};  // right
    for (auto& p : parts)
        if (p.width > 0 && p.height > 0) ctx.EmitRect(rt, p, graphic_.color);
}

bool CutoutMask::HitTest(Vector2 world) const {
    if (!Graphic::HitTest(world)) return false;
    Rect h = LocalHole();
    if (h.width <= 0 || h.height <= 0) return true;
    Vector2 p = rectTransform().WorldToLocalPoint(world);
    return !(p.x >= h.xMin() && p.x <= h.xMax() && p.y >= h.yMin() && p.y <= h.yMax());
}

std::shared_ptr<Component> CutoutMask::Clone() const {
    auto c = std::make_shared<CutoutMask>();
    CopyGraphicTo(*c);
    // The copied hole still points at the source's target until RemapReferences runs.
    c->settings_ = settings_;
    return c;
}

void CutoutMask::RemapReferences(const CloneMap& map) {
    if (settings_.hole) settings_.hole = AsRect(map.Map(&settings_.hole->gameObject()));
}

}  // namespace platform
