#pragma once

namespace platform {

struct LayerMask;
struct LayoutSite;

// Lets layout files and world templates hold the physics components ("Rigidbody2D",
// "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "HingeJoint2D",
// "BuoyancyEffector2D") and name a node's layer by the physics layer names. The physics world
// registers them when it is made; code that loads templates before any body exists calls this
// first. Calling it again changes nothing.
void RegisterPhysicsLayoutReaders();

// A layout member holding a layer mask, by layer names or the mask's number:
//   LAYOUT_FIELDS(Settings, (itemLayerMask, "itemLayers", platform::LayerNames))
struct LayerNames {
    static void Read(const LayoutSite& at, LayerMask& mask);
};

}  // namespace platform
