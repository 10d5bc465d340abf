#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"

namespace platform {

class PhysicsWorld;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };

struct Rigidbody2DSettings {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
};

// A body of the physics world at its node. Its colliders are the collider components at or below
// the node that have no nearer body; its mass comes from their densities. Angles are degrees.
class Rigidbody2D : public Component {
public:
    using Settings = Rigidbody2DSettings;

    Rigidbody2D() = default;
    explicit Rigidbody2D(const Settings& settings);
    ~Rigidbody2D() override;

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);

    RigidbodyType2D bodyType() const noexcept { return settings_.bodyType; }
    void SetBodyType(RigidbodyType2D type);
    // An unsimulated body leaves collisions, queries and events, and keeps its place.
    bool simulated() const noexcept { return settings_.simulated; }
    void SetSimulated(bool simulated);
    float gravityScale() const noexcept { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    float linearDamping() const noexcept { return settings_.linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const noexcept { return settings_.angularDamping; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const noexcept { return settings_.fixedRotation; }
    void SetFixedRotation(bool fixed);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose; setting it moves the node at once.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;  // degrees
    void SetRotation(float degrees);

    float mass() const;
    float inertia() const;
    bool IsInWorld() const noexcept { return state_ != nullptr; }
    bool IsAwake() const;
    bool IsSleeping() const { return IsInWorld() && !IsAwake(); }
    void WakeUp();
    void AddForce(Vector2 force);

    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Settings settings_;
    // Kept while the body is out of the world, and given to it when it enters.
    Vector2 velocity_{};
    float angularVelocity_ = 0;
    PhysicsWorld* world_ = nullptr;
    void* state_ = nullptr;  // the world's record of the body
    CancellationRegistration destroyWatch_;
};

}  // namespace platform
