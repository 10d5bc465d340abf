#pragma once

#include "run/services/ports/popup_controller.h"

namespace Game {
class PlayerRecordController;
}  // namespace Game

namespace Game::GameSystem {

// The player-profile popup (PopupIndex::PlayerProfile): the run's record of the hero.
struct PlayerProfilePopupState : IPopupState {
    explicit PlayerProfilePopupState(PlayerRecordController* recordController)
        : RecordController(recordController) {}
    PlayerRecordController* RecordController = nullptr;
};

}  // namespace Game::GameSystem
