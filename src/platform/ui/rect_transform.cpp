/*
 * Computes a UI rectangle from its anchors, pivot, anchored position and size delta each time it
 * is read. Sizes climb through ParentSize and positions through AnchorReference, so both depend on
 * the whole chain of rect parents above. The setters only store values and mark the layout dirty;
 * those for offsets, edge insets and local position solve back to the same stored fields. World
 * queries pass the local corners through LocalToWorld.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <limits>

#include "platform/scene/game_object.h"
#include "platform/ui/layout_dirty.h"

namespace platform {

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    LayoutDirty::Mark();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    LayoutDirty::Mark();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutDirty::Mark();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    LayoutDirty::Mark();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    LayoutDirty::Mark();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    // Only z is read back from the base class's local position; x and y come from the anchors.
    localPosition_.z = v.z;
    LayoutDirty::Mark();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    LayoutDirty::Mark();
}

Vector2 RectTransform::offsetMin() const noexcept {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const noexcept {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    // The pivot's share of the change goes to the position so that the opposite offset stays put.
    // With position 10, size 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to
    // -60 gives size 120 and position 0, and the maximum is still 60.
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    LayoutDirty::Mark();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    LayoutDirty::Mark();
}

Vector2 RectTransform::ParentSize() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->size();
    return {};
}

Vector2 RectTransform::size() const {
    // A parent 1000 wide with anchors 0 to 1 and a size delta of -20 gives 980; with equal anchors
    // the size delta is the size.
    return Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    int i = static_cast<int>(axis);
    Vector2 parent = ParentSize();
    if (i == 0)
        sizeDelta_.x = value - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = value - parent.y * (anchorMax_.y - anchorMin_.y);
    LayoutDirty::Mark();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float sz) {
    bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    float anchor = (edge == RectEdge::Right || edge == RectEdge::Top) ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = sz;
        // From the far edge the signs turn: inset 10, size 100 and pivot 0.5 give -60, which puts
        // the right side at -10, ten units inside the parent.
        anchoredPosition_.x = anchor == 0 ? inset + sz * pivot_.x : -inset - sz * (1 - pivot_.x);
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = sz;
        anchoredPosition_.y = anchor == 0 ? inset + sz * pivot_.y : -inset - sz * (1 - pivot_.y);
    }
    LayoutDirty::Mark();
}

Vector2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    // Without a rect parent the reference is the origin, so the anchored position is the local
    // position itself.
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 ps = pr.size();
    // The reference lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4 of the parent's size.
    Vector2 at{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
               anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return pr.min() + Vector2::Scale(ps, at);
}

Vector3 RectTransform::localPosition() const noexcept {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) noexcept {
    // The inverse of localPosition, solved against the parent's rectangle as it is now; a later
    // resize of the parent can still move the node.
    anchoredPosition_ = Vector2(p.x, p.y) - AnchorReference();
    localPosition_.z = p.z;
    LayoutDirty::Mark();
}

Transform::Affine RectTransform::LocalToParent() const {
    Affine m = Transform::LocalToParent();
    Vector3 p = localPosition();
    // The translation is replaced by the one derived from the anchors, while the rest of the base
    // matrix is kept.
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Affine m = LocalToWorld();
    for (auto& c : corners) c = m.Apply(c);
    return corners;
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldToLocalPoint(Vector2 world) const {
    Affine inv;
    // A transform that cannot be inverted, such as one scaled to 0, yields infinity, which fails
    // the upper bound tests in ContainsWorldPoint.
    if (!LocalToWorld().Invert(inv))
        return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    return inv.Apply(world);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 local = WorldToLocalPoint(world);
    Rect r = rect();
    // Inclusive on all edges, so a hit on a shared border goes to the topmost element.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

std::unique_ptr<Transform> RectTransform::CloneFor(GameObject& owner) const {
    auto copy = std::make_unique<RectTransform>(owner);
    // The copy takes anchors and deltas, not a resolved position, so it is laid out anew under
    // whatever parent it gets.
    copy->CopyLocalValuesFrom(*this);
    copy->anchorMin_ = anchorMin_;
    copy->anchorMax_ = anchorMax_;
    copy->pivot_ = pivot_;
    copy->anchoredPosition_ = anchoredPosition_;
    copy->sizeDelta_ = sizeDelta_;
    return copy;
}

void RectTransform::OnTreeChanged() {
    LayoutDirty::Mark();
}

RectTransform* AsRect(Transform* t) {
    return dynamic_cast<RectTransform*>(t);
}
RectTransform* AsRect(GameObject* o) {
    return o ? dynamic_cast<RectTransform*>(&o->transform()) : nullptr;
}

GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->ReplaceTransform(std::make_unique<RectTransform>(*o));
    o->SetLayer(5);
    LayoutDirty::Mark();
    return o;
}

}  // namespace platform
