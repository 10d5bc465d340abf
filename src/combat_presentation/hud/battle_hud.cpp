/*
 * Builds the battle HUD from its layout and collects pointers to the parts the battle needs, all
 * of them pointing into the instanced tree.
 */
#include "combat_presentation/hud/battle_hud.h"

#include "combat_presentation/hud/hud_layout_readers.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_presentation/hud/player.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/post_processing.h"
#include "platform/ui/canvas.h"

namespace Game::Hud {

// Defined here because converting to the interface needs the controller's full type, which the
// header only declares.
IIngameUIController* BattleHud::UIController() const noexcept {
    return controller;
}

BattleHud InstantiateBattleHud(platform::GameObject* parent) {
    RegisterHudLayoutReaders();
    BattleHud hud;
    hud.root = platform::LayoutLoader::Instantiate(kBattleHudLayout, parent);
    hud.canvas = hud.root->GetComponent<platform::Canvas>();
    hud.controller = hud.root->GetComponent<IngameUIController>();
    // The player is found through the controller and the volume through the player, so a missing
    // link leaves the later ones null.
    hud.player = hud.controller ? hud.controller->settings.playerInformation : nullptr;
    hud.volume = hud.player ? hud.player->settings.effectVolume : nullptr;
    return hud;
}

}  // namespace Game::Hud
