/*
 * Takes the node's rectangle, shrinks it by the insets and returns the world-axis bounds of its
 * transformed corners, or an empty rect when the node has no rect transform.
 */
#include "platform/ui/rect_mask.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Rect RectMask::WorldClip() const {
    auto* rt = AsRect(&transform());
    if (!rt) return {};
    Rect r = rt->rect();
    Rect inner = Rect::MinMax(r.xMin() + settings_.left, r.yMin() + settings_.bottom,
                              r.xMax() - settings_.right, r.yMax() - settings_.top);
    auto m = rt->LocalToWorld();
    // All four corners are needed: under a rotation the extremes of x and y may come from
    // different corners, so two opposite ones could give too small a box.
    Vector3 a = m.Apply(Vector3{inner.xMin(), inner.yMin(), 0});
    Vector3 b = m.Apply(Vector3{inner.xMax(), inner.yMax(), 0});
    Vector3 c = m.Apply(Vector3{inner.xMin(), inner.yMax(), 0});
    Vector3 d = m.Apply(Vector3{inner.xMax(), inner.yMin(), 0});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    // Insets larger than the rect (or a flipped scale) leave an empty clip, not a negative one.
    if (inner.width < 0 || inner.height < 0) return Rect{x0, y0, 0, 0};
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace platform
