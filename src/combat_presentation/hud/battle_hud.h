#pragma once

#include "combat_world/ingame_ui_controller.h"

namespace platform {
class Canvas;
class GameObject;
class PostProcessVolume;
}  // namespace platform

namespace Game::Hud {

class IngameUIController;
class Player;

// The catalogued layout of the whole battle HUD: the controller over every panel, on a canvas of
// its own, with the post-processing volume the hero's flashes drive.
inline constexpr const char* kBattleHudLayout = "layouts/battle_hud";

// One instanced battle HUD: what the battle scene hands the combat world, and the parts it may
// want beside it.
struct BattleHud {
    platform::GameObject* root = nullptr;
    platform::Canvas* canvas = nullptr;
    IngameUIController* controller = nullptr;
    Player* player = nullptr;
    platform::PostProcessVolume* volume = nullptr;

    // The combat world's `gameUIController`.
    IIngameUIController* UIController() const noexcept;
};

// Instances the battle HUD under `parent` (the scene's root when null), registering the HUD's
// readers first. A layout that does not build throws as the layout loader does and leaves
// nothing behind.
BattleHud InstantiateBattleHud(platform::GameObject* parent);

}  // namespace Game::Hud
