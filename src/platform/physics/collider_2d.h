#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// The settings every collider has; each collider type's settings struct holds one.
struct Collider2DSettings {
    Vector2 offset{};
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;
    bool isTrigger = false;
};

// One convex piece of a collider, in its node's local space (offset applied).
struct ColliderShape {
    enum class Kind : uint8_t { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center{};             // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon, 3..8
};

// A shape of the physics world. It belongs to the nearest Rigidbody2D at or above its node, else
// to a static body of its own; its layer and tag are its node's.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    const Collider2DSettings& colliderSettings() const noexcept { return Common(); }
    Vector2 offset() const noexcept { return Common().offset; }
    void SetOffset(Vector2 offset);
    float density() const noexcept { return Common().density; }
    void SetDensity(float density);
    float friction() const noexcept { return Common().friction; }
    void SetFriction(float friction);
    float bounciness() const noexcept { return Common().bounciness; }
    void SetBounciness(float bounciness);
    bool isTrigger() const noexcept { return Common().isTrigger; }
    void SetIsTrigger(bool trigger);

    const std::string& tag() const;
    int layer() const;
    // The body it belongs to, null when it is static on its own or out of the world.
    Rigidbody2D* attachedRigidbody() const;
    bool IsInWorld() const noexcept { return state_ != nullptr; }

    // Raised after the step that began the pair, with the other collider.
    Event<Collider2D&>& TriggerEnter() noexcept { return triggerEnter_; }
    Event<const Collision2D&>& CollisionBegin() noexcept { return collisionBegin_; }

    // The colliders overlapping this one (PhysicsWorld::OverlapCollider).
    std::vector<Collider2D*> Overlap(LayerMask mask, bool includeTriggers = false);

    // The pieces of the collider, in the node's local space, each checked when set.
    virtual std::vector<ColliderShape> Shapes() const = 0;
    virtual const char* TypeName() const = 0;

protected:
    virtual const Collider2DSettings& Common() const = 0;
    virtual Collider2DSettings& MutableCommon() = 0;
    static void CheckCommon(const Collider2DSettings& settings, const char* type);
    // The shape changed: the fixtures are rebuilt at once.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    void* state_ = nullptr;  // the world's record of the collider
    Event<Collider2D&> triggerEnter_;
    Event<const Collision2D&> collisionBegin_;
    CancellationRegistration destroyWatch_;
};

}  // namespace platform
