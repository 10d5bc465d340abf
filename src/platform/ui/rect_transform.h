#pragma once

#include <array>

#include "platform/math/rect.h"
#include "platform/scene/transform.h"

namespace platform {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

// The rectangle of a UI node, placed by anchors in its parent's rectangle. The local position is
// derived from the anchors on every read, so geometry reads are always current; only the layout
// groups' results wait for the rebuild. Writes to pivot, anchors or size delta keep the anchored
// position, so the rectangle moves uncompensated.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner) : Transform(owner) {}

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    Vector2 pivot() const noexcept { return pivot_; }
    Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    Vector3 anchoredPosition3D() const noexcept {
        return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
    }
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);

    // offsetMin = aP - sD * pivot, offsetMax = aP + sD * (1 - pivot); the setters solve back.
    Vector2 offsetMin() const noexcept;
    Vector2 offsetMax() const noexcept;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The size of the parent's rectangle (zero under a node that has none).
    Vector2 ParentSize() const;
    Vector2 size() const;
    // Local rectangle, relative to the pivot.
    Rect rect() const;
    // sD = v - parentSize * (aMax - aMin) on that axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float value);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right, with rotation and scale applied.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space bounding box of the corners (a rotated rect gives its bounds).
    Rect WorldRect() const;

    Vector3 localPosition() const noexcept override;
    void SetLocalPosition(Vector3 p) noexcept override;
    Affine LocalToParent() const override;
    std::unique_ptr<Transform> CloneFor(GameObject& owner) const override;
    void OnTreeChanged() override;

    // A world point inside this rectangle (the rectangle's own plane, z ignored).
    bool ContainsWorldPoint(Vector2 world) const;
    Vector2 WorldToLocalPoint(Vector2 world) const;

private:
    Vector2 AnchorReference() const;  // parent-local position of the anchor reference point

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
};

// The rect transform of a UI node, or null.
RectTransform* AsRect(Transform* t);
RectTransform* AsRect(GameObject* o);

// A new UI node (rect transform, layer "UI") under `parent`.
GameObject* CreateUiObject(std::string name, GameObject* parent = nullptr);

}  // namespace platform
