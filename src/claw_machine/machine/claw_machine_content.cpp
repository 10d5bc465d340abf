/*
 * Builds the claw machine from its layout scene. It names the physics layers, registers readers
 * that turn layout entries into components, instantiates the scene, finds the parts by path and
 * joins them in a ClawMachine on the scene's root. The order matters: the templates refer to
 * layers by name, so the names must exist before anything is read, and the readers must be
 * registered before the scene is instantiated. A part that cannot be found stops the build with an
 * error naming its path or field.
 */
#include "claw_machine/machine/claw_machine_content.h"

#include <memory>
#include <string>
#include <utility>

#include "claw_machine/machine/arrow_claw.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/grabber.h"
#include "claw_machine/machine/grabber_part.h"
#include "claw_machine/machine/item_collector.h"
#include "claw_machine/machine/item_counter.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "claw_machine/machine/normal_claw.h"
#include "claw_machine/machine/water_controller.h"
#include "platform/exception.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_layout_readers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world_sprites.h"

namespace Game {

namespace {
using L = ClawMachineLayout;

// A name that already has a layer keeps its number, and preferred is used only for an unknown
// name. The number can therefore differ from the layout constant, so look layers up by name.
int EnsureLayer(const char* name, int preferred) {
    const int existing = platform::LayerMask::NameToLayer(name);
    if (existing >= 0) return existing;
    platform::LayerMask::SetLayerName(preferred, name);
    return preferred;
}

// The component at a node the layout built already (a path from its root), or on the entry's own
// node when the prop is absent; none there fails the load naming the field.
template <class T>
T* ComponentAt(const platform::ComponentEntry& e, const char* field) {
    platform::GameObject* node = &e.node;
    if (e.props.contains(field)) {
        if (!e.props[field].is_string()) e.Fail(std::string(field) + " is not a path");
        // The path is resolved while the tree is still being built, so the node it names must come
        // earlier in the layout than this entry.
        node = e.ctx.Resolve(e.props[field].get<std::string>());
    }
    T* found = node->GetComponent<T>();
    if (!found) e.Fail(std::string(field) + ": no such component at " + platform::ElementPath(*node, e.ctx));
    return found;
}

// One part of the instantiated scene, at its path below the scene's root.
template <class T>
T* Part(platform::GameObject& root, const char* path) {
    platform::GameObject* node = platform::FindByPath(&root, path);
    // A missing node and a node without the wanted component end in the same error below.
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found)
        platform::Throw(
            platform::ExceptionKind::InvalidOperation,
            std::string("The scene \"") + kClawMachineSceneAddress + "\" has no part at \"" + path + "\".");
    return found;
}
}  // namespace

void SetUpBattleSortingLayers() {
    const auto& names = BattleSortingLayers::kBottomUp;
    platform::WorldSprites::Main().SetSortingLayers({names.begin(), names.end()});
}

// The names come first, because the collision rule looks both layers up by name. After this,
// colliders on ClawGhost pass through those on Item, while the Claw layer is not affected.
void SetUpClawMachineLayers() {
    NameClawMachineLayers();
    SetUpBattleSortingLayers();
    platform::PhysicsWorld::Main().IgnoreLayerCollision(platform::LayerMask::NameToLayer("ClawGhost"),
                                                        platform::LayerMask::NameToLayer("Item"), true);
}

// One material for all callers, made on the first call. Changing a property on it shows on every
// renderer that shares it.
platform::MaterialPtr SharedItemMaterial() {
    static const auto material = std::make_shared<platform::Material>("Items/Outline");
    return material;
}

// May be called repeatedly: MakeClawMachine reaches it twice, through the layer setup and through
// the reader registration, and the second call finds the names in place.
void NameClawMachineLayers() {
    EnsureLayer("Item", L::kItemLayer);
    EnsureLayer("Claw", L::kClawLayer);
    EnsureLayer("ClawGhost", L::kClawGhostLayer);
}

namespace {

// These components take their parts when made: each part is found at once, on a node built
// already, and absent it is the one on the entry's own node.
void FindCounterCollider(const platform::ComponentEntry& e, ItemCounter::Settings& s) {
    s.collider = ComponentAt<platform::Collider2D>(e, "collider");
}

void FindCollectorZone(const platform::ComponentEntry& e, ItemCollector::Settings& s) {
    s.zone = ComponentAt<platform::Collider2D>(e, "zone");
}

void FindWaterParts(const platform::ComponentEntry& e, WaterController::Settings& s) {
    s.buoyancyEffector = ComponentAt<platform::BuoyancyEffector2D>(e, "buoyancyEffector");
    s.spriteRenderer = ComponentAt<platform::SpriteRenderer>(e, "spriteRenderer");
}

// Holds the tag while the entry is read, because GrabberPart takes it as a constructor argument.
struct GrabberPartProps {
    std::string groundTag;
};
LAYOUT_FIELDS(GrabberPartProps, groundTag)

void ReadGrabberPart(const platform::ComponentEntry& e) {
    GrabberPartProps props;
    platform::ReadLayoutFields(e, props);
    e.node.AddComponent<GrabberPart>(std::move(props.groundTag));
}

// "material": "item" gives the renderer, and the body once found, the shared item outline.
struct GrabbableItemProps {
    std::string material;
};
LAYOUT_FIELDS(GrabbableItemProps, material)

void ReadGrabbableItem(const platform::ComponentEntry& e) {
    GrabbableItemProps props;
    platform::ReadLayoutFields(e, props);
    // Without a material the renderer keeps its own. Any other name fails the load, so a typing
    // error does not pass unnoticed.
    const bool itemMaterial = props.material == "item";
    if (!itemMaterial && !props.material.empty())
        e.Fail("unknown material \"" + props.material + "\" (only \"item\")");
    // The body and renderer listed before the view are bound at once, so the view wakes with
    // them (it reads the material's outline colour then); later ones once the tree is built.
    GrabbableItem::Settings found{e.node.GetComponent<platform::Rigidbody2D>(),
                                  e.node.GetComponent<platform::SpriteRenderer>()};
    // Must stay ahead of AddComponent below, or the view would wake with the renderer's former
    // material and read the wrong outline colour.
    if (itemMaterial && found.renderer) found.renderer->SetSharedMaterial(SharedItemMaterial());
    // A pointer into the component's own settings, not into the local copy, so that the resolver
    // below can still fill them in later.
    auto* settings = &e.node.AddComponent<GrabbableItem>(found)->editableSettings();
    platform::GameObject* node = &e.node;
    // Runs after this function has returned, so it captures plain pointers and no reference to a
    // local. The node and its view must still exist when the resolvers run.
    e.ctx.resolvers.push_back([settings, node, itemMaterial] {
        // Only gaps are filled: a body or renderer that was bound above is kept.
        if (!settings->rigidbody) settings->rigidbody = node->GetComponent<platform::Rigidbody2D>();
        if (!settings->renderer) settings->renderer = node->GetComponent<platform::SpriteRenderer>();
        // The "Body" child is optional. It is looked for here because the children of this node
        // may not exist yet when its components are read.
        if (platform::GameObject* body = node->FindChild("Body")) {
            settings->body = body->GetComponent<platform::SpriteRenderer>();
            if (settings->body && itemMaterial) settings->body->SetSharedMaterial(SharedItemMaterial());
        }
    });
}

}  // namespace

// These lists tie layout keys to settings members. A plain name serves as both; a group in
// brackets gives the member, its key and the type that converts it, so itemLayerMask is filled
// from the layer names under "itemLayers". LAYOUT_MORE adds a function that finds parts, with the
// keys that function reads. A renamed member changes its key, so the layouts must follow.
LAYOUT_EDITABLE_SETTINGS(Grabber, dock, anchor, normalClaw)
LAYOUT_EDITABLE_SETTINGS(NormalClaw, hingeLeft, hingeRight, speed, clawLeft, clawRight)
LAYOUT_EDITABLE_SETTINGS(ArrowClaw, left, right, angle)
LAYOUT_FIELDS(ItemCounter::Settings, itemTag, (itemLayerMask, "itemLayers", platform::LayerNames))
LAYOUT_MORE(ItemCounter::Settings, FindCounterCollider, "collider")
LAYOUT_FIELDS(ItemCollector::Settings, itemTag)
LAYOUT_MORE(ItemCollector::Settings, FindCollectorZone, "zone")
LAYOUT_FIELDS(WaterController::Settings)
LAYOUT_MORE(WaterController::Settings, FindWaterParts, "buoyancyEffector", "spriteRenderer")
LAYOUT_FIELDS(CraneSettings, manualMoveSpeedX, autoMoveSpeed, delayBeforeMovingUp, delayUntilReachBottom,
              grabberSpawnPosition, grabberReadyPosition, grabberLeavingPosition, grabberDespawnPosition,
              (enableCollisionLayers, "enableCollisionLayers", platform::LayerNames),
              (disableCollisionLayers, "disableCollisionLayers", platform::LayerNames),
              cameraOffsetFromGrabberLeavingPosX)

void RegisterClawMachineLayoutReaders() {
    using platform::LayoutLoader;
    using platform::ReadComponentFromSettings;
    platform::RegisterPhysicsLayoutReaders();
    CraneControls::RegisterLayoutReaders();
    NameClawMachineLayers();  // the templates name their layers
    platform::RegisterLayoutReaders<Grabber, NormalClaw, ArrowClaw>();
    // Read by hand, since its one property goes straight into the constructor.
    LayoutLoader::RegisterReader("GrabberPart", ReadGrabberPart);
    // This reader and the next three fill a settings object first and then make the component from
    // it, so the finder functions above have run by the time the component exists.
    LayoutLoader::RegisterReader("ItemCounter",
                                 ReadComponentFromSettings<ItemCounter, ItemCounter::Settings>);
    LayoutLoader::RegisterReader("ItemCollector",
                                 ReadComponentFromSettings<ItemCollector, ItemCollector::Settings>);
    LayoutLoader::RegisterReader("WaterController",
                                 ReadComponentFromSettings<WaterController, WaterController::Settings>);
    LayoutLoader::RegisterReader("Crane", ReadComponentFromSettings<Crane, CraneSettings>);
    LayoutLoader::RegisterReader("GrabbableItem", ReadGrabbableItem);
}

// Returns a component that belongs to the scene root created under parent; it lives as long as
// that root, and the caller does not delete it. The controllers in the map are passed as plain
// pointers, so they must outlive their use by the crane.
ClawMachine* MakeClawMachine(platform::GameObject& parent,
                             const std::map<ControlScheme, ICraneControlSchemeController*>& controls) {
    SetUpClawMachineLayers();
    RegisterClawMachineLayoutReaders();
    auto* root = platform::LayoutLoader::Instantiate(kClawMachineSceneAddress, &parent);
    auto* counter = Part<ItemCounter>(*root, "ItemCounter");
    auto* collector = Part<ItemCollector>(*root, "ItemCollector");
    auto* water = Part<WaterController>(*root, "Water");
    auto* crane = Part<Crane>(*root, "Crane");
    // Before the crane starts: it looks for the Joystick entry then.
    crane->settings().controlSchemeControllers = controls;

    ClawMachine::Settings settings;
    settings.crane = crane;
    settings.itemCollector = collector;
    settings.itemCounter = counter;
    settings.waterController = water;
    // The spawner gets a node of its own below the root. Its views lie one level deeper than the
    // machine's direct children, so the node is also passed as viewParent for ClearPoolAsync to
    // search.
    auto* spawnerNode = platform::GameObject::Create("ItemSpawner", root);
    settings.itemSpawner = ItemSpawner::AddTo(*spawnerNode);
    settings.viewParent = spawnerNode;
    // Without these bounds ReturnStrayItems does nothing.
    settings.bounds = ClawMachine::Bounds{L::kOuterMinX, L::kOuterMaxX, L::kOuterMinY, L::kOuterMaxY};
    // Strays come back around x = 0, 1.5 above the ready height. The first five in a step spread
    // from x = -2 to 2, and a sixth starts 2.5 higher, at kReadyY + 4.
    settings.returnPoint = {0, L::kReadyY + 1.5f};
    // Added last, when the settings are complete. It sits on the scene's root, so destroying that
    // root takes the machine and its parts together.
    return root->AddComponent<ClawMachine>(std::move(settings));
}

}  // namespace Game
