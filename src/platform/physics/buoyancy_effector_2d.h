#pragma once

#include <memory>

#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"

namespace platform {

class PhysicsWorld;

struct BuoyancyEffector2DSettings {
    float surfaceLevel = 0;   // in the node's local space, above its origin
    float density = 1;        // of the fluid
    float linearDrag = 1;     // per second, on the submerged share of a body's mass
    float angularDrag = 1;    // per second, on the submerged share of a body's inertia
    float flowAngle = 0;      // degrees
    float flowMagnitude = 0;  // newtons on a fully submerged body
    LayerMask colliderMask = LayerMask::Everything();
};

// Water: the trigger colliders on this node and on its children (down to a child with an effector
// of its own) are its region. Each step, every awake dynamic body
// in the mask is pushed up by the fluid it displaces below the surface, at the centroid of that
// part, and slowed by the share of it that is submerged. Bodies asleep in the water are left
// asleep, unless the surface moves or the effector is switched.
class BuoyancyEffector2D : public Component {
public:
    using Settings = BuoyancyEffector2DSettings;

    BuoyancyEffector2D() = default;
    explicit BuoyancyEffector2D(const Settings& settings);
    ~BuoyancyEffector2D() override;

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);
    float surfaceLevel() const noexcept { return settings_.surfaceLevel; }
    void SetSurfaceLevel(float level);
    void SetDensity(float density);
    void SetColliderMask(LayerMask mask);

    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static void Check(const Settings& settings);

    Settings settings_;
    PhysicsWorld* world_ = nullptr;
    bool wake_ = false;  // the surface or the switch changed: bodies asleep in the region wake
};

}  // namespace platform
