/*
 * Holds the settings of a fluid region and tells the physics world when bodies asleep in it must
 * wake. New settings pass Check before they replace the old ones, so a refused value leaves the
 * effector as it was. OnEnable attaches it to the main world, and OnDisable or the destructor
 * detaches it.
 */
#include "platform/physics/buoyancy_effector_2d.h"

#include "platform/physics/argument_checks.h"
#include "platform/physics/physics_world.h"

namespace platform {

void BuoyancyEffector2D::Check(const Settings& s) {
    using namespace physics_checks;
    Finite(s.surfaceLevel, "BuoyancyEffector2D", "surfaceLevel");
    NonNegative(s.density, "BuoyancyEffector2D", "density");
    NonNegative(s.linearDrag, "BuoyancyEffector2D", "linearDrag");
    NonNegative(s.angularDrag, "BuoyancyEffector2D", "angularDrag");
    Finite(s.flowAngle, "BuoyancyEffector2D", "flowAngle");
    Finite(s.flowMagnitude, "BuoyancyEffector2D", "flowMagnitude");
}

BuoyancyEffector2D::BuoyancyEffector2D(const Settings& settings) {
    Check(settings);
    settings_ = settings;
}

BuoyancyEffector2D::~BuoyancyEffector2D() {
    if (world_) world_->Detach(*this);
}

void BuoyancyEffector2D::SetSettings(const Settings& settings) {
    Check(settings);
    // Must compare before settings_ is overwritten. A wake already pending is kept: moving the
    // surface from 0 to 1 and back to 0 still wakes the bodies, while a change of drag or flow
    // alone does not.
    wake_ = wake_ || settings.surfaceLevel != settings_.surfaceLevel || settings.density != settings_.density;
    settings_ = settings;
}

void BuoyancyEffector2D::SetSurfaceLevel(float level) {
    Settings s = settings_;
    s.surfaceLevel = level;
    SetSettings(s);
}

void BuoyancyEffector2D::SetDensity(float density) {
    Settings s = settings_;
    s.density = density;
    SetSettings(s);
}

void BuoyancyEffector2D::SetColliderMask(LayerMask mask) {
    settings_.colliderMask = mask;
    wake_ = true;
}

std::shared_ptr<Component> BuoyancyEffector2D::Clone() const {
    return std::make_shared<BuoyancyEffector2D>(settings_);
}

void BuoyancyEffector2D::OnEnable() {
    PhysicsWorld::Main().Attach(*this);
}

void BuoyancyEffector2D::OnDisable() {
    if (world_) {
        world_->Detach(*this);
        // Cleared so that the destructor does not detach a second time.
        world_ = nullptr;
    }
}

}  // namespace platform
