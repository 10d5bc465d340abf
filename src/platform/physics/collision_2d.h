#pragma once

#include "platform/math/vector.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// What a collision-begin event tells the side that receives it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the receiving side's collider
    Collider2D* otherCollider = nullptr;  // the collider it met
    Rigidbody2D* rigidbody = nullptr;     // the receiving side's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 relativeVelocity{};  // the other body's velocity minus this one's, at the first touch
    Vector2 point{};             // a contact point, in world space
    Vector2 normal{};            // from this collider toward the other
    int contactCount = 0;
};

// Components on a collider's node, or on the node of its body, implement this to hear the
// buffered physics events; they run after the step, never inside it.
class PhysicsMessageHandler2D {
public:
    virtual ~PhysicsMessageHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
};

}  // namespace platform
