#pragma once

#include <functional>
#include <memory>

#include "combat_world/board.h"
#include "combat_world/claw_machine.h"
#include "combat_world/clip_handler.h"
#include "combat_world/combat_view.h"
#include "combat_world/combat_world_presentation.h"
#include "combat_world/ingame_ui_controller.h"
#include "combat_world/stage_event_screen.h"
#include "platform/math/vector.h"
#include "run/entities/item_entity.h"

namespace platform {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game {

class CanvasWiggle;

// The scene references of a combat world, wired by whoever builds the scene. The world does not
// own the referenced objects; it owns the two screens the factories make.
struct CombatWorldSettings {
    IClawMachine* ClawMachine = nullptr;
    IBoard* EnemyBoard = nullptr;
    // The camera anchor inside the safe-area layout.
    platform::RectTransform* rectSafeAreaCamera = nullptr;
    IIngameUIController* gameUIController = nullptr;
    // Where the two run screens are created.
    platform::GameObject* canvasScreenspace = nullptr;
    std::function<ICombatView*(platform::GameObject& parent)> combatViewFactory;
    std::function<IStageEventScreen*(platform::GameObject& parent)> stageEventViewFactory;
    std::shared_ptr<IClipHandler> clipHandler;
    // The safe area in pixels (width, height).
    platform::Vector2 safeAreaSize{1080, 2160};
    // Whether a collected item is shown in the combat screen's item queue: its record's
    // trigger-action key binds an item usage.
    std::function<bool(const ItemEntity&)> isUsableItem;
    // The canvas hits, numbers and trails are drawn on; null: no position, no trail.
    platform::Canvas* canvasEffects = nullptr;
    // Where an item being triggered is shown to stand (a trail from it starts here).
    platform::RectTransform* rectItemDropPos = nullptr;
    // The screen canvas that follows the camera shake; registered with the camera's shaker.
    CanvasWiggle* canvasWiggle = nullptr;
    // The drawing services; none draws nothing.
    std::shared_ptr<ICombatWorldPresentation> presentation;
};

}  // namespace Game
