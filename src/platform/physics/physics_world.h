#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/physics/layer_mask.h"

namespace platform {

class BuoyancyEffector2D;
class Collider2D;
class FrameLoop;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;

// The 2D physics of one frame loop. Each fixed step, after the scene's fixed hooks: pending layer,
// scale and pose changes; buoyancy; one Box2D step of 0.02 s; node poses from the awake bodies;
// islands at rest put to sleep; the post-step hooks in registration order; then the buffered enter
// events. No game code runs inside
// the Box2D step, so handlers may create, destroy, move, relayer and query freely.
class PhysicsWorld {
public:
    static constexpr float kTimeStep = 0.02f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(FrameLoop& loop);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the main loop.
    static PhysicsWorld& Main();

    Vector2 gravity() const noexcept { return {0, -9.81f}; }

    // The layer collision matrix, symmetric; every pair collides by default. Applies from the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    LayerMask GetLayerCollisionMask(int layer) const;

    // The colliders whose shapes overlap `collider`'s, on layers in `mask`, each once, in creation
    // order. The collider's own body is left out, sleeping bodies are found, unsimulated ones not.
    std::vector<Collider2D*> OverlapCollider(Collider2D& collider, LayerMask mask,
                                             bool includeTriggers = false);

    // Runs after each step, once the nodes have their new poses, before the events.
    [[nodiscard]] Subscription OnPostStep(std::function<void()> hook);

    int64_t StepCount() const noexcept { return stepCount_; }
    // Wall time spent inside Box2D's own step, over this world's steps: timed in development
    // builds only, 0 in a shipping one.
    double EngineSeconds() const noexcept { return engineSeconds_; }
    size_t BodyCount() const noexcept;

    // One fixed step; the frame loop calls it.
    void FixedStep();

    // The world's own records, opaque outside physics_world.cpp.
    struct Impl;
    struct BodyState;
    struct ColliderState;
    struct JointState;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class BuoyancyEffector2D;

    void Attach(Rigidbody2D& body);
    void Detach(Rigidbody2D& body);
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Attach(HingeJoint2D& joint);
    void Detach(HingeJoint2D& joint);
    void Attach(BuoyancyEffector2D& effector);
    void Detach(BuoyancyEffector2D& effector);
    void BodySettingsChanged(Rigidbody2D& body);
    void ColliderChanged(Collider2D& collider, bool shape);
    void RefreshJoints(HingeJoint2D* changed = nullptr);
    static BodyState* OwnerOf(const GameObject* start);
    void SyncPending();
    void WritePoses();
    void SettleIslands();
    void ApplyBuoyancy();
    void DispatchEvents();
    void WakeRegion(BuoyancyEffector2D& effector);

    std::unique_ptr<Impl> impl_;
    std::vector<Subscription> phases_;
    int64_t stepCount_ = 0;
    double engineSeconds_ = 0;
};

}  // namespace platform
