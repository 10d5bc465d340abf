#pragma once

namespace platform {

// Lets layout files and world templates hold the physics components ("Rigidbody2D",
// "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "HingeJoint2D",
// "BuoyancyEffector2D") and name a node's layer by the physics layer names. The physics world
// registers them when it is made; code that loads templates before any body exists calls this
// first. Calling it again changes nothing.
void RegisterPhysicsLayoutReaders();

}  // namespace platform
