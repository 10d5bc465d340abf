#pragma once

#include <memory>

#include "platform/math/vector.h"

namespace platform {

class GameObject;

// Position, rotation (Euler degrees; only z turns the 2D picture) and scale of a scene object,
// relative to its parent. World values are computed through the parent chain on every read, so
// they are always current.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const noexcept { return *owner_; }
    Transform* parent() const noexcept;

    // Virtual so a rect transform can derive its position from anchors and solve writes back.
    virtual Vector3 localPosition() const noexcept { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) noexcept { localPosition_ = p; }
    Vector3 localEulerAngles() const noexcept { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) noexcept { localEuler_ = e; }
    Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 s) noexcept { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float worldRotationZ() const;
    Vector3 lossyScale() const;

    // Points between this transform's local space and the world.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // A copy of the local values for `owner` (used when a subtree is instantiated).
    virtual std::unique_ptr<Transform> CloneFor(GameObject& owner) const;
    // Called when the node's parent, sibling order or active state changed.
    virtual void OnTreeChanged() {}

    // 2D affine map local -> parent: [a c tx; b d ty], with z carried separately.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
        Affine Then(const Affine& outer) const;  // outer ∘ this
        bool Invert(Affine& out) const;
    };
    virtual Affine LocalToParent() const;
    Affine LocalToWorld() const;

protected:
    void CopyLocalValuesFrom(const Transform& other) {
        localPosition_ = other.localPosition_;
        localEuler_ = other.localEuler_;
        localScale_ = other.localScale_;
    }

    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace platform
