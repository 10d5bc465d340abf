#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "platform/math/vector.h"

namespace platform {

class GameObject;

// Position, rotation (Euler degrees; only z turns the 2D picture) and scale of a scene object,
// relative to its parent. World values are computed through the parent chain on every read, so
// they are always current.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) { MarkChanged(); }
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const noexcept { return *owner_; }
    Transform* parent() const noexcept;

    // Virtual so a rect transform can derive its position from anchors and solve writes back.
    virtual Vector3 localPosition() const noexcept { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) noexcept {
        localPosition_ = p;
        MarkChanged();
    }
    Vector3 localEulerAngles() const noexcept { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) noexcept {
        localEuler_ = e;
        MarkChanged();
    }
    Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 s) noexcept {
        localScale_ = s;
        MarkChanged();
    }

    // Each change of this node's local values, parent or layer takes a new stamp from one
    // counter, so a world pose read at stamp S is still current while no node on its parent chain
    // carries a newer stamp (the physics skips resting bodies this way). A rect transform derives
    // its position from its parent's rectangle without a stamp: callers treat it as always changed.
    uint64_t changeStamp() const noexcept { return changeStamp_; }
    // Whether the stamps tell every change of this node's pose: true for a plain transform.
    bool stampsTellChanges() const noexcept {
        if (plain_ < 0) plain_ = typeid(*this) == typeid(Transform) ? 1 : 0;  // the type never changes
        return plain_ == 1;
    }
    static uint64_t LatestStamp() noexcept { return stampCounter_.load(std::memory_order_relaxed); }
    void MarkChanged() noexcept { changeStamp_ = stampCounter_.fetch_add(1, std::memory_order_relaxed) + 1; }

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
        MarkChanged();
    }

    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};

private:
    inline static std::atomic<uint64_t> stampCounter_{0};
    uint64_t changeStamp_ = 0;
    // The last world map and the stamp it was computed at (0: none yet).
    mutable Affine world_;
    mutable uint64_t worldStamp_ = 0;
    mutable int8_t plain_ = -1;  // unknown yet
};

}  // namespace platform
