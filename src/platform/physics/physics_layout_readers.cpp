/*
 * Turns the physics entries of layout files into components. RegisterPhysicsLayoutReaders ties
 * each type name to a reader; a reader fills a settings struct from the entry's props, following
 * the LAYOUT_FIELDS tables, and adds the component to the node. Hinges and buoyancy effectors have
 * readers of their own, since one refers to another node and the other has a switch outside its
 * settings. Bad input is reported through the entry, with the field at fault.
 */
#include "platform/physics/physics_layout_readers.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/layout/layout_fields.h"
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

struct BodyTypeNames {
    static constexpr std::pair<std::string_view, RigidbodyType2D> kNames[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};

// Reads a list such as [[0, 0], [2, 0], [0, 2]] into points. Only the form is checked here, not
// the number of points or convexity; `field` is the name used in the error.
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

}  // namespace

void LayerNames::Read(const LayoutSite& at, LayerMask& mask) {
    // A number is taken as the mask's bits, not as a layer index: 5 means layers 0 and 2. A
    // negative number is not unsigned and ends in the failure below.
    if (at.value.is_number_unsigned()) {
        mask = LayerMask(at.value.get<uint32_t>());
        return;
    }
    if (!at.value.is_array()) at.Fail("is neither a list of layer names nor a number");
    // The list replaces the default mask instead of adding to it, so an empty list selects no
    // layer.
    mask = LayerMask();
    for (const json& name : at.value) {
        // An item that is not a string gets the same -1 as an unknown name, so both fail with one
        // message.
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) at.entry.Fail(at.name + ": unknown layer " + name.dump());
        mask.value |= LayerMask::Of(layer).value;
    }
}

// The common members sit inside `collider` in the struct, but a layout writes them flat, as
// "offset" or "density" beside "radius".
#define PLATFORM_COLLIDER_FIELDS \
    collider.offset, collider.density, collider.friction, collider.bounciness, collider.isTrigger
LAYOUT_FIELDS(Rigidbody2DSettings, (bodyType, "bodyType", NamesFrom<BodyTypeNames>), simulated, gravityScale,
              linearDamping, angularDamping, fixedRotation)
LAYOUT_FIELDS(BoxCollider2DSettings, PLATFORM_COLLIDER_FIELDS, size)
LAYOUT_FIELDS(CircleCollider2DSettings, PLATFORM_COLLIDER_FIELDS, radius)

// One convex outline as "path", or several as "paths".
void ReadPolygonPaths(const ComponentEntry& e, PolygonCollider2DSettings& s) {
    // "path" wins when both are given. With neither, the default paths stay.
    if (e.props.contains("path")) {
        s.paths = {PathOf(e, e.props["path"], "path")};
        // Checked here under the name "path", so that an error names the field the layout used and
        // not an entry of the list it is stored in.
        PolygonCollider2D::CheckPath(s.paths[0], PolygonCollider2D::kTypeName, "path");
    } else if (e.props.contains("paths")) {
        const json& paths = e.props["paths"];
        if (!paths.is_array()) e.Fail("paths is not a list of paths");
        s.paths.clear();
        // The index goes into the field name, so a bad point in the second outline is reported
        // under paths[1].
        for (size_t i = 0; i < paths.size(); ++i)
            s.paths.push_back(PathOf(e, paths[i], "paths[" + std::to_string(i) + "]"));
    }
}
// The outlines are left to ReadPolygonPaths because a single outline and a list of them nest
// differently.
LAYOUT_FIELDS(PolygonCollider2DSettings, PLATFORM_COLLIDER_FIELDS)
LAYOUT_MORE(PolygonCollider2DSettings, ReadPolygonPaths, "path", "paths")
#undef PLATFORM_COLLIDER_FIELDS

LAYOUT_FIELDS(JointAngleLimits2D, min, max)
LAYOUT_FIELDS(JointMotor2D, motorSpeed, maxMotorTorque)
// The connected body is bound on the joint once the tree is built (ReadHinge).
LAYOUT_FIELDS(HingeJoint2DSettings, anchor, connectedAnchor, autoConfigureConnectedAnchor, enableCollision,
              useLimits, limits, useMotor, motor)
LAYOUT_MORE(HingeJoint2DSettings, nullptr, "connectedBody")

LAYOUT_FIELDS(BuoyancyEffector2DSettings, surfaceLevel, density, linearDrag, angularDrag, flowAngle,
              flowMagnitude, (colliderMask, "colliderMask", LayerNames))
// "enabled" is the effector's own switch (ReadBuoyancy).
LAYOUT_MORE(BuoyancyEffector2DSettings, nullptr, "enabled")

namespace {

// The joint is added with no connected body, since the node it names may come later in the tree.
void ReadHinge(const ComponentEntry& e) {
    HingeJoint2DSettings s;
    ReadLayoutFields(e, s);
    auto* joint = e.node.AddComponent<HingeJoint2D>(s);
    // The lambda runs after this function has returned, so it captures the joint pointer by value.
    // SetConnectedBody then updates the settings and the weak reference together.
    e.Reference("connectedBody", [joint](GameObject* body) { joint->SetConnectedBody(body); });
}

void ReadBuoyancy(const ComponentEntry& e) {
    BuoyancyEffector2DSettings s;
    ReadLayoutFields(e, s);
    // An effector without the member is switched on. A value that is present goes through the bool
    // reader, like any other field.
    bool enabled = true;
    if (e.props.contains("enabled")) LayoutKind<bool>::Read({e, e.props["enabled"], "enabled"}, enabled);
    e.node.AddComponent<BuoyancyEffector2D>(s)->SetEnabled(enabled);
}

}  // namespace

void RegisterPhysicsLayoutReaders() {
    LayoutLoader::RegisterReader("Rigidbody2D", ReadComponentFromSettings<Rigidbody2D, Rigidbody2DSettings>);
    LayoutLoader::RegisterReader(BoxCollider2D::kTypeName,
                                 ReadComponentFromSettings<BoxCollider2D, BoxCollider2DSettings>);
    LayoutLoader::RegisterReader(CircleCollider2D::kTypeName,
                                 ReadComponentFromSettings<CircleCollider2D, CircleCollider2DSettings>);
    LayoutLoader::RegisterReader(PolygonCollider2D::kTypeName,
                                 ReadComponentFromSettings<PolygonCollider2D, PolygonCollider2DSettings>);
    LayoutLoader::RegisterReader("HingeJoint2D", ReadHinge);
    LayoutLoader::RegisterReader("BuoyancyEffector2D", ReadBuoyancy);
    // Lets a node's own "layer" be given by name, through the same table that masks use.
    LayoutLoader::SetLayerNames([](std::string_view name) { return LayerMask::NameToLayer(name); });
}

}  // namespace platform
