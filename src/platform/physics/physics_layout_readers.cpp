#include "platform/physics/physics_layout_readers.h"

#include <string>
#include <vector>

#include "platform/layout/layout_loader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

using nlohmann::json;

// Props of the wrong kind fail in the layout loader, which names the component and the node.
Collider2DSettings ColliderOf(const ComponentEntry& e) {
    Collider2DSettings s;
    s.offset = e.Vec2("offset", s.offset);
    s.density = e.Float("density", s.density);
    s.friction = e.Float("friction", s.friction);
    s.bounciness = e.Float("bounciness", s.bounciness);
    s.isTrigger = e.props.value("isTrigger", s.isTrigger);
    return s;
}

std::vector<Vector2> PathOf(const ComponentEntry& e, const json& points, const std::string& field) {
    if (!points.is_array()) e.Fail(field + " is not a list of [x, y] points");
    std::vector<Vector2> path;
    for (const json& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            e.Fail(field + " holds " + p.dump() + ", not [x, y]");
        path.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return path;
}

void ReadRigidbody(const ComponentEntry& e) {
    Rigidbody2DSettings s;
    using enum RigidbodyType2D;
    s.bodyType =
        e.Enum("bodyType", Dynamic, {{"Dynamic", Dynamic}, {"Kinematic", Kinematic}, {"Static", Static}});
    s.simulated = e.props.value("simulated", s.simulated);
    s.gravityScale = e.Float("gravityScale", s.gravityScale);
    s.linearDamping = e.Float("linearDamping", s.linearDamping);
    s.angularDamping = e.Float("angularDamping", s.angularDamping);
    s.fixedRotation = e.props.value("fixedRotation", s.fixedRotation);
    e.node.AddComponent<Rigidbody2D>(s);
}

void ReadBox(const ComponentEntry& e) {
    BoxCollider2DSettings s;
    s.collider = ColliderOf(e);
    s.size = e.Vec2("size", s.size);
    e.node.AddComponent<BoxCollider2D>(s);
}

void ReadCircle(const ComponentEntry& e) {
    CircleCollider2DSettings s;
    s.collider = ColliderOf(e);
    s.radius = e.Float("radius", s.radius);
    e.node.AddComponent<CircleCollider2D>(s);
}

// One convex outline as "path", or several as "paths".
void ReadPolygon(const ComponentEntry& e) {
    PolygonCollider2DSettings s;
    s.collider = ColliderOf(e);
    if (e.props.contains("path")) {
        s.paths = {PathOf(e, e.props["path"], "path")};
        PolygonCollider2D::CheckPath(s.paths[0], PolygonCollider2D::kTypeName, "path");
    } else if (e.props.contains("paths")) {
        const json& paths = e.props["paths"];
        if (!paths.is_array()) e.Fail("paths is not a list of paths");
        s.paths.clear();
        for (size_t i = 0; i < paths.size(); ++i)
            s.paths.push_back(PathOf(e, paths[i], "paths[" + std::to_string(i) + "]"));
    }
    e.node.AddComponent<PolygonCollider2D>(s);
}

void ReadHinge(const ComponentEntry& e) {
    HingeJoint2DSettings s;
    s.anchor = e.Vec2("anchor", s.anchor);
    s.connectedAnchor = e.Vec2("connectedAnchor", s.connectedAnchor);
    s.autoConfigureConnectedAnchor =
        e.props.value("autoConfigureConnectedAnchor", s.autoConfigureConnectedAnchor);
    s.enableCollision = e.props.value("enableCollision", s.enableCollision);
    s.useLimits = e.props.value("useLimits", s.useLimits);
    if (e.props.contains("limits")) {
        const json& l = e.props["limits"];
        if (!l.is_object()) e.Fail("limits is not {min, max}");
        s.limits.min = l.value("min", s.limits.min);
        s.limits.max = l.value("max", s.limits.max);
    }
    s.useMotor = e.props.value("useMotor", s.useMotor);
    if (e.props.contains("motor")) {
        const json& m = e.props["motor"];
        if (!m.is_object()) e.Fail("motor is not {motorSpeed, maxMotorTorque}");
        s.motor.motorSpeed = m.value("motorSpeed", s.motor.motorSpeed);
        s.motor.maxMotorTorque = m.value("maxMotorTorque", s.motor.maxMotorTorque);
    }
    auto* joint = e.node.AddComponent<HingeJoint2D>(s);
    e.Reference("connectedBody", [joint](GameObject* body) { joint->SetConnectedBody(body); });
}

LayerMask MaskOf(const ComponentEntry& e, const char* field, LayerMask fallback) {
    if (!e.props.contains(field)) return fallback;
    const json& v = e.props[field];
    if (v.is_number_unsigned()) return LayerMask(v.get<uint32_t>());
    if (!v.is_array()) e.Fail(std::string(field) + " is neither a list of layer names nor a number");
    LayerMask mask;
    for (const json& name : v) {
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) e.Fail(std::string(field) + ": unknown layer " + name.dump());
        mask.value |= LayerMask::Of(layer).value;
    }
    return mask;
}

void ReadBuoyancy(const ComponentEntry& e) {
    BuoyancyEffector2DSettings s;
    s.surfaceLevel = e.Float("surfaceLevel", s.surfaceLevel);
    s.density = e.Float("density", s.density);
    s.linearDrag = e.Float("linearDrag", s.linearDrag);
    s.angularDrag = e.Float("angularDrag", s.angularDrag);
    s.flowAngle = e.Float("flowAngle", s.flowAngle);
    s.flowMagnitude = e.Float("flowMagnitude", s.flowMagnitude);
    s.colliderMask = MaskOf(e, "colliderMask", s.colliderMask);
    auto* effector = e.node.AddComponent<BuoyancyEffector2D>(s);
    effector->SetEnabled(e.props.value("enabled", true));
}

}  // namespace

void RegisterPhysicsLayoutReaders() {
    LayoutLoader::RegisterReader("Rigidbody2D", ReadRigidbody);
    LayoutLoader::RegisterReader(BoxCollider2D::kTypeName, ReadBox);
    LayoutLoader::RegisterReader(CircleCollider2D::kTypeName, ReadCircle);
    LayoutLoader::RegisterReader(PolygonCollider2D::kTypeName, ReadPolygon);
    LayoutLoader::RegisterReader("HingeJoint2D", ReadHinge);
    LayoutLoader::RegisterReader("BuoyancyEffector2D", ReadBuoyancy);
    LayoutLoader::SetLayerNames([](std::string_view name) { return LayerMask::NameToLayer(name); });
}

}  // namespace platform
