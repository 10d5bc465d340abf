#include "claw_machine/machine/claw_machine_content.h"

#include <memory>
#include <string>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "claw_machine/machine/grabber.h"
#include "claw_machine/machine/item_collector.h"
#include "claw_machine/machine/item_counter.h"
#include "claw_machine/machine/normal_claw.h"
#include "claw_machine/machine/position_item_spawner.h"
#include "claw_machine/machine/water_controller.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/buoyancy_effector_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_layout_readers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/scene/sprite_renderer.h"

namespace Game {

namespace {
using L = ClawMachineLayout;

int EnsureLayer(const char* name, int preferred) {
    const int existing = platform::LayerMask::NameToLayer(name);
    if (existing >= 0) return existing;
    platform::LayerMask::SetLayerName(preferred, name);
    return preferred;
}

platform::GameObject* Node(const std::string& name, platform::Vector2 at, platform::GameObject* parent) {
    auto* node = platform::GameObject::Create(name, parent);
    node->transform().SetLocalPosition({at.x, at.y, 0});
    return node;
}

platform::BoxCollider2D* Box(platform::GameObject* node, platform::Vector2 size, bool trigger = false) {
    platform::BoxCollider2DSettings s;
    s.size = size;
    s.collider.isTrigger = trigger;
    return node->AddComponent<platform::BoxCollider2D>(s);
}

// A static block from (x0, y0) to (x1, y1).
void Block(const std::string& name, float x0, float y0, float x1, float y1, platform::GameObject* parent) {
    Box(Node(name, {(x0 + x1) / 2, (y0 + y1) / 2}, parent), {x1 - x0, y1 - y0});
}

}  // namespace

void SetUpClawMachineLayers() {
    NameClawMachineLayers();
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
        e.ctx.resolvers.push_back([settings, node] {
            if (!settings->rigidbody) settings->rigidbody = node->GetComponent<platform::Rigidbody2D>();
            if (!settings->renderer) settings->renderer = node->GetComponent<platform::SpriteRenderer>();
        });
    });
}

ClawMachine* MakeClawMachine(platform::GameObject& parent,
                             const std::map<ControlScheme, ICraneControlSchemeController*>& controls) {
    SetUpClawMachineLayers();
    auto* root = platform::GameObject::Create("claw_machine", &parent);
    auto* geometry = platform::GameObject::Create("Geometry", root);
    Block("Floor", L::kPoolMinX - 1, L::kFloorTopY - 2, L::kPoolMaxX + 1, L::kFloorTopY, geometry);
    Block("LeftWall", L::kPoolMinX - 1, L::kFloorTopY, L::kPoolMinX, L::kWallTopY, geometry);
    Block("RightWall", L::kPoolMaxX, L::kFloorTopY, L::kPoolMaxX + 1, L::kWallTopY, geometry);
    // The chute right of the pool, under the release point.
    Block("ChuteFloor", L::kPoolMaxX + 1, L::kFloorTopY - 2, 10, L::kFloorTopY, geometry);
    Block("ChuteWall", 10, L::kFloorTopY - 2, 11, L::kWallTopY, geometry);

    auto* counterNode = Node("ItemCounter", {7.75f, 0}, root);
    auto* counterZone = Box(counterNode, {4.5f, 1.5f}, true);
    ItemCounter::Settings counterSettings;
    counterSettings.collider = counterZone;
    counterSettings.itemLayerMask = platform::LayerMask::Of(L::kItemLayer);
    auto* counter = counterNode->AddComponent<ItemCounter>(counterSettings);

    auto* collectorNode = Node("ItemCollector", {7.75f, -3.75f}, root);
    auto* collectorZone = Box(collectorNode, {4.5f, 1.5f}, true);
    auto* collector =
        collectorNode->AddComponent<ItemCollector>(ItemCollector::Settings{"Item", collectorZone});

    auto* waterNode = Node("Water", {0, 0}, root);
    Box(Node("Region", {0, (L::kFloorTopY + 2) / 2}, waterNode),
        {L::kPoolMaxX - L::kPoolMinX, 2 - L::kFloorTopY}, true);
    platform::BuoyancyEffector2DSettings waterSettings;
    waterSettings.surfaceLevel = L::kWaterReferenceSurface;
    waterSettings.density = 1;
    auto* effector = waterNode->AddComponent<platform::BuoyancyEffector2D>(waterSettings);
    effector->SetEnabled(false);  // no water until the level rises
    auto* waterPicture = Node("Picture", {0, L::kWaterReferenceSurface}, waterNode);
    waterPicture->transform().SetLocalScale({L::kPoolMaxX - L::kPoolMinX, 4, 1});
    auto* waterRenderer = waterPicture->AddComponent<platform::SpriteRenderer>();
    auto* water =
        waterNode->AddComponent<WaterController>(WaterController::Settings{effector, waterRenderer});

    CraneSettings craneSettings;
    craneSettings.grabberSpawnPosition = {0, L::kSpawnY};
    craneSettings.grabberReadyPosition = {0, L::kReadyY};
    craneSettings.grabberLeavingPosition = {L::kLeavingX, L::kReadyY};
    craneSettings.grabberDespawnPosition = {L::kDespawnX, L::kReadyY};
    craneSettings.enableCollisionLayers = platform::LayerMask::Of(L::kClawLayer);
    craneSettings.disableCollisionLayers = platform::LayerMask::Of(L::kClawGhostLayer);
    craneSettings.controlSchemeControllers = controls;
    auto* crane = platform::GameObject::Create("Crane", root)->AddComponent<Crane>(craneSettings);

    PositionItemSpawner::Settings spawnerSettings;
    spawnerSettings.parent = root;
    spawnerSettings.minX = L::kPoolMinX;
    spawnerSettings.maxX = L::kPoolMaxX;
    spawnerSettings.spawnLineY = L::kSpawnLineY;
    ClawMachine::Settings settings;
    settings.crane = crane;
    settings.itemCollector = collector;
    settings.itemCounter = counter;
    settings.waterController = water;
    settings.itemSpawner = std::make_shared<PositionItemSpawner>(spawnerSettings);
    return root->AddComponent<ClawMachine>(std::move(settings));
}

}  // namespace Game
