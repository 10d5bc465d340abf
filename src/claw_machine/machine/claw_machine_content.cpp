#include "claw_machine/machine/claw_machine_content.h"

#include <memory>
#include <string>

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
        node = e.ctx.Resolve(e.props[field].get<std::string>());
    }
    T* found = node->GetComponent<T>();
    if (!found) e.Fail(std::string(field) + ": no such component at " + platform::ElementPath(*node, e.ctx));
    return found;
}

// A list of layer names; absent is `fallback`.
platform::LayerMask LayersOf(const platform::ComponentEntry& e, const char* field,
                             platform::LayerMask fallback) {
    if (!e.props.contains(field)) return fallback;
    if (!e.props[field].is_array()) e.Fail(std::string(field) + " is not a list of layer names");
    platform::LayerMask mask;
    for (const auto& name : e.props[field]) {
        const int layer = name.is_string() ? platform::LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) e.Fail(std::string(field) + ": unknown layer " + name.dump());
        mask.value |= platform::LayerMask::Of(layer).value;
    }
    return mask;
}

// One part of the instantiated scene, at its path below the scene's root.
template <class T>
T* Part(platform::GameObject& root, const char* path) {
    platform::GameObject* node = platform::FindByPath(&root, path);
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

void SetUpClawMachineLayers() {
    NameClawMachineLayers();
    SetUpBattleSortingLayers();
    platform::PhysicsWorld::Main().IgnoreLayerCollision(platform::LayerMask::NameToLayer("ClawGhost"),
                                                        platform::LayerMask::NameToLayer("Item"), true);
}

platform::MaterialPtr SharedItemMaterial() {
    static const auto material = std::make_shared<platform::Material>("Items/Outline");
    return material;
}

void NameClawMachineLayers() {
    EnsureLayer("Item", L::kItemLayer);
    EnsureLayer("Claw", L::kClawLayer);
    EnsureLayer("ClawGhost", L::kClawGhostLayer);
}

void RegisterClawMachineLayoutReaders() {
    platform::RegisterPhysicsLayoutReaders();
    CraneControls::RegisterLayoutReaders();
    NameClawMachineLayers();  // the templates name their layers
    platform::LayoutLoader::RegisterReader("Grabber", [](const platform::ComponentEntry& e) {
        auto* grabber = e.node.AddComponent<Grabber>();
        auto* settings = &grabber->editableSettings();
        e.Reference("dock", [settings](platform::GameObject* n) {
            settings->dock = n->GetComponent<platform::Rigidbody2D>();
        });
        e.Reference("anchor", [settings](platform::GameObject* n) {
            settings->anchor = n->GetComponent<platform::Rigidbody2D>();
        });
        e.Reference("normalClaw", [settings](platform::GameObject* n) {
            settings->normalClaw = n->GetComponent<NormalClaw>();
        });
    });
    platform::LayoutLoader::RegisterReader("NormalClaw", [](const platform::ComponentEntry& e) {
        NormalClaw::Settings s;
        s.speed = e.Float("speed", s.speed);
        auto* claw = e.node.AddComponent<NormalClaw>(s);
        auto* settings = &claw->editableSettings();
        e.Reference("hingeLeft", [settings](platform::GameObject* n) {
            settings->hingeLeft = n->GetComponent<platform::HingeJoint2D>();
        });
        e.Reference("hingeRight", [settings](platform::GameObject* n) {
            settings->hingeRight = n->GetComponent<platform::HingeJoint2D>();
        });
        e.Reference("clawLeft", [settings](platform::GameObject* n) { settings->clawLeft = n; });
        e.Reference("clawRight", [settings](platform::GameObject* n) { settings->clawRight = n; });
    });
    platform::LayoutLoader::RegisterReader("ArrowClaw", [](const platform::ComponentEntry& e) {
        ArrowClaw::Settings s;
        s.angle = e.Float("angle", s.angle);
        auto* settings = &e.node.AddComponent<ArrowClaw>(s)->editableSettings();
        e.Reference("left", [settings](platform::GameObject* n) { settings->left = n; });
        e.Reference("right", [settings](platform::GameObject* n) { settings->right = n; });
    });
    platform::LayoutLoader::RegisterReader("GrabberPart", [](const platform::ComponentEntry& e) {
        e.node.AddComponent<GrabberPart>(e.props.value("groundTag", std::string()));
    });
    platform::LayoutLoader::RegisterReader("ItemCounter", [](const platform::ComponentEntry& e) {
        ItemCounter::Settings s;
        s.itemTag = e.props.value("itemTag", s.itemTag);
        s.itemLayerMask = LayersOf(e, "itemLayers", s.itemLayerMask);
        s.collider = ComponentAt<platform::Collider2D>(e, "collider");
        e.node.AddComponent<ItemCounter>(s);
    });
    platform::LayoutLoader::RegisterReader("ItemCollector", [](const platform::ComponentEntry& e) {
        ItemCollector::Settings s;
        s.itemTag = e.props.value("itemTag", s.itemTag);
        s.zone = ComponentAt<platform::Collider2D>(e, "zone");
        e.node.AddComponent<ItemCollector>(s);
    });
    platform::LayoutLoader::RegisterReader("WaterController", [](const platform::ComponentEntry& e) {
        e.node.AddComponent<WaterController>(
            WaterController::Settings{ComponentAt<platform::BuoyancyEffector2D>(e, "buoyancyEffector"),
                                      ComponentAt<platform::SpriteRenderer>(e, "spriteRenderer")});
    });
    platform::LayoutLoader::RegisterReader("Crane", [](const platform::ComponentEntry& e) {
        CraneSettings s;
        s.manualMoveSpeedX = e.Float("manualMoveSpeedX", s.manualMoveSpeedX);
        s.autoMoveSpeed = e.Vec2("autoMoveSpeed", s.autoMoveSpeed);
        s.delayBeforeMovingUp = e.Float("delayBeforeMovingUp", s.delayBeforeMovingUp);
        s.delayUntilReachBottom = e.Float("delayUntilReachBottom", s.delayUntilReachBottom);
        s.grabberSpawnPosition = e.Vec2("grabberSpawnPosition", s.grabberSpawnPosition);
        s.grabberReadyPosition = e.Vec2("grabberReadyPosition", s.grabberReadyPosition);
        s.grabberLeavingPosition = e.Vec2("grabberLeavingPosition", s.grabberLeavingPosition);
        s.grabberDespawnPosition = e.Vec2("grabberDespawnPosition", s.grabberDespawnPosition);
        s.enableCollisionLayers = LayersOf(e, "enableCollisionLayers", s.enableCollisionLayers);
        s.disableCollisionLayers = LayersOf(e, "disableCollisionLayers", s.disableCollisionLayers);
        s.cameraOffsetFromGrabberLeavingPosX =
            e.Float("cameraOffsetFromGrabberLeavingPosX", s.cameraOffsetFromGrabberLeavingPosX);
        e.node.AddComponent<Crane>(s);
    });
    platform::LayoutLoader::RegisterReader("GrabbableItem", [](const platform::ComponentEntry& e) {
        // The body and renderer listed before the view are bound at once, so the view wakes with
        // them (it reads the material's outline colour then); later ones once the tree is built.
        GrabbableItem::Settings found{e.node.GetComponent<platform::Rigidbody2D>(),
                                      e.node.GetComponent<platform::SpriteRenderer>()};
        const std::string material = e.props.value("material", std::string());
        if (material == "item") {
            if (found.renderer) found.renderer->SetSharedMaterial(SharedItemMaterial());
        } else if (!material.empty()) {
            e.Fail("unknown material \"" + material + "\" (only \"item\")");
        }
        auto* item = e.node.AddComponent<GrabbableItem>(found);
        auto* settings = &item->editableSettings();
        platform::GameObject* node = &e.node;
        const bool itemMaterial = material == "item";
        e.ctx.resolvers.push_back([settings, node, itemMaterial] {
            if (!settings->rigidbody) settings->rigidbody = node->GetComponent<platform::Rigidbody2D>();
            if (!settings->renderer) settings->renderer = node->GetComponent<platform::SpriteRenderer>();
            if (platform::GameObject* body = node->FindChild("Body")) {
                settings->body = body->GetComponent<platform::SpriteRenderer>();
                if (settings->body && itemMaterial) settings->body->SetSharedMaterial(SharedItemMaterial());
            }
        });
    });
}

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
    auto* spawnerNode = platform::GameObject::Create("ItemSpawner", root);
    settings.itemSpawner = ItemSpawner::AddTo(*spawnerNode);
    settings.viewParent = spawnerNode;
    settings.bounds = ClawMachine::Bounds{L::kOuterMinX, L::kOuterMaxX, L::kOuterMinY, L::kOuterMaxY};
    settings.returnPoint = {0, L::kReadyY + 1.5f};
    return root->AddComponent<ClawMachine>(std::move(settings));
}

}  // namespace Game
