#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/game_object.h"

namespace platform {

Transform* Transform::parent() const noexcept {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Transform::Affine Transform::Affine::Then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    r.tz = tz + o.tz;
    return r;
}

bool Transform::Affine::Invert(Affine& out) const {
    float det = a * d - b * c;
    if (det == 0) return false;  // a zero scale has no inverse; callers keep the point as it is
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    out.tz = -tz;
    return true;
}

namespace {

// Most nodes are not turned: cos 0 is exactly 1 and sin ±0 is ±0, so the result is the same.
float CosDegrees(float degrees) {
    return degrees == 0 ? 1.0f : std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

Transform::Affine Transform::LocalToParent() const {
    const float rad = localEuler_.z * std::numbers::pi_v<float> / 180.0f;
    // A y rotation shows as x scale times its cosine; an x rotation likewise on y.
    const float sx = localScale_.x * CosDegrees(localEuler_.y);
    const float sy = localScale_.y * CosDegrees(localEuler_.x);
    const float cs = rad == 0 ? 1.0f : std::cos(rad), sn = rad == 0 ? rad : std::sin(rad);
    Affine m;
    m.a = cs * sx;
    m.b = sn * sx;
    m.c = -sn * sy;
    m.d = cs * sy;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    return m;
}

Transform::Affine Transform::LocalToWorld() const {
    // Plain transforms keep their last world map while no stamp on their chain is newer; a rect
    // transform on the chain follows layout without stamps, so such chains are always computed.
    bool plain = true;
    uint64_t newest = 0;
    for (const Transform* t = this; t && plain; t = t->parent()) {
        plain = t->stampsTellChanges();
        newest = std::max(newest, t->changeStamp_);
    }
    if (plain && worldStamp_ != 0 && newest <= worldStamp_) return world_;
    Affine m = LocalToParent();
    for (const Transform* p = parent(); p; p = p->parent()) m = m.Then(p->LocalToParent());
    if (plain) {
        world_ = m;
        worldStamp_ = LatestStamp();
    }
    return m;
}

Vector3 Transform::position() const {
    return LocalToWorld().Apply({0, 0, 0});
}

void Transform::SetPosition(Vector3 world) {
    if (const Transform* p = parent()) {
        Affine inv;
        if (p->LocalToWorld().Invert(inv)) world = inv.Apply(world);
    }
    SetLocalPosition(world);
}

std::unique_ptr<Transform> Transform::CloneFor(GameObject& owner) const {
    auto copy = std::make_unique<Transform>(owner);
    copy->CopyLocalValuesFrom(*this);
    return copy;
}

float Transform::worldRotationZ() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent()) z += t->localEuler_.z;
    return z;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Affine inv;
    if (!LocalToWorld().Invert(inv)) return world;
    return inv.Apply(world);
}

}  // namespace platform
