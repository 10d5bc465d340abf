#pragma once

#include <array>
#include <map>

#include "claw_machine/machine/crane_control_scheme_controller.h"
#include "platform/scene/material.h"

namespace platform {
class GameObject;
}

namespace Game {

class ClawMachine;

// The pool's geometry, shared by the scene builder, the tests and the tools.
// The machine is a closed box: the pool is wider than the claw can reach (steered to x ±4, its open
// arms reach ±5.4), so it never presses an item into a wall; the side walls rise to a lid above
// the spawn band; the only way out of the pool is the window over the low right wall into the
// chute, under a header that the carried items pass below.
struct ClawMachineLayout {
    static constexpr float kPoolMinX = -5.5f;
    static constexpr float kPoolMaxX = 5.5f;
    static constexpr float kWallTopY = 1.5f;  // the right wall, under the window to the chute
    static constexpr float kHeaderBottomY = 6.2f;
    static constexpr float kLidY = 12;
    static constexpr float kFloorTopY = -5.4f;
    static constexpr float kSpawnLineY = 3;
    static constexpr float kReadyY = 5;
    static constexpr float kSpawnY = 9;
    static constexpr float kDespawnX = 8;
    static constexpr float kLeavingX = 9;
    // The machine's outer faces: an item beyond them has left it.
    static constexpr float kOuterMinX = -7.5f;
    static constexpr float kOuterMaxX = 11.5f;
    static constexpr float kOuterMinY = -8.4f;
    static constexpr float kOuterMaxY = 13.5f;
    static constexpr float kWaterReferenceSurface = -2;
    // The screen areas a tutorial points at, in the machine's own units: the pool from its floor
    // to the top of its low wall, and the right part of its floor where the lesson's shields lie.
    static constexpr float kShieldAreaMinX = 2;
    static constexpr float kShieldAreaMaxX = 4.2f;
    static constexpr float kShieldAreaMaxY = -2.6f;
    static constexpr int kItemLayer = 8;
    static constexpr int kClawLayer = 9;
    static constexpr int kClawGhostLayer = 10;
};

// The battle's world sorting layers, bottom up: the board's background (its screen-camera
// canvas), the machine (walls, floor, chute, collector), the water, the items, the claw, then
// the enemy views' world canvases. The overlay canvases (combat view, effects, HUD, crane
// controls, popups, tooltips) draw over the whole world. "Default" stays below them all.
struct BattleSortingLayers {
    static constexpr const char* kBoard = "Board";
    static constexpr const char* kMachine = "Machine";
    static constexpr const char* kWater = "Water";
    static constexpr const char* kItems = "Items";
    static constexpr const char* kClaw = "Claw";
    static constexpr const char* kEnemyViews = "EnemyViews";
    static constexpr std::array<const char*, 6> kBottomUp{kBoard, kMachine, kWater,
                                                          kItems, kClaw,    kEnemyViews};
};
// Gives the world its battle sorting layers.
void SetUpBattleSortingLayers();

// Names the layers "Item", "Claw" and "ClawGhost" (the templates use them by name).
void NameClawMachineLayers();
// Names the layers, switches the non-colliding claw layer off against the items and sets the
// battle's sorting layers.
void SetUpClawMachineLayers();
// The one material every item view draws with; each view's own values go in its property block.
platform::MaterialPtr SharedItemMaterial();
// The component readers of the machine's templates (the scene's ItemCounter, ItemCollector,
// WaterController and Crane; Grabber, NormalClaw, ArrowClaw, GrabberPart; GrabbableItem, whose
// "material": "item" puts the view's renderer on the shared item material), and the layer names.
void RegisterClawMachineLayoutReaders();

// The catalogued scene of the machine: pool, walls, floor, chute with the counter and collector
// zones, water and crane.
inline constexpr const char* kClawMachineSceneAddress = "claw_machine";

// Instantiates the scene under `parent`, hands `controls` to its crane and adds the machine with
// its spawner. A scene missing one of its parts fails naming it.
ClawMachine* MakeClawMachine(platform::GameObject& parent,
                             const std::map<ControlScheme, ICraneControlSchemeController*>& controls);

}  // namespace Game
